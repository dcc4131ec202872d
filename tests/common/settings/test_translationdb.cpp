// The interface text database: the file per language, the switch, and unusable files.
#include "common/settings/translationdb.h"
#include "platform/sql/sqldatabase.h"
#include "tempdir.h"

// Checks which file the interface text database opens for a language and how it reports a file it
// can't use. Each test first puts files into a temporary folder, real databases through makeTextDb
// or plain text through writeFile, and then points a TTranslationDB at that folder.
class TranslationDBTest : public TempDirTest {
protected:
    void makeTextDb(const QString& name) {
        SqlDatabase db;
        ASSERT_TRUE(db.open(path(name)));
        ASSERT_TRUE(db.createTable("Begriffe", {{"id", "INTEGER"}, {"translation", "TEXT"}}));
    }
};

TEST_F(TranslationDBTest, SwitchOpensTheFileOfTheLanguage) {
    makeTextDb("orvanto4-deu.abs");
    makeTextDb("orvanto4-eng.abs");
    TTranslationDB t(path());
    EXPECT_FALSE(t.isOpen());
    EXPECT_EQ(t.language(), "deu");
    ASSERT_TRUE(t.SwitchLanguage("eng"));
    EXPECT_EQ(t.fileName(), path("orvanto4-eng.abs"));
    EXPECT_EQ(t.fieldName(), "translation");
    // There is no Italian file, so the switch succeeds by falling back to the German one.
    ASSERT_TRUE(t.SwitchLanguage("ita"));
    EXPECT_EQ(t.fileName(), path("orvanto4-deu.abs"));
    t.CloseTranslationDB();
    // A second close in a row must do no harm.
    t.CloseTranslationDB();
    EXPECT_FALSE(t.isOpen());
}

TEST_F(TranslationDBTest, MissingOrCorruptFileFailsWithItsFullPath) {
    writeFile("orvanto4-deu.abs", "this is no database at all, just some text of some length");
    TTranslationDB t(path());
    QString error;
    // No English file was written, so this is the missing case; the German file below is the
    // corrupt one.
    EXPECT_FALSE(t.OpenTranslationDB("eng", &error));
    EXPECT_EQ(error, "Translation database\r\n\r\n" + path("orvanto4-eng.abs") +
                         "\r\n\r\nmissing or corrupt!\r\nCannot run Application!");
    EXPECT_FALSE(t.OpenTranslationDB("deu", &error));
    EXPECT_TRUE(error.contains(path("orvanto4-deu.abs")));
    EXPECT_FALSE(t.isOpen()); // a failed attempt never counts as open
    EXPECT_FALSE(t.CheckTranslationDB(path("orvanto4-deu.abs"), "Begriffe", "translation"));
}
