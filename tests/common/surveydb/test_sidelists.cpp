// Side lists between memo fields and files, saved-evaluation checks and clean-up, and the text tags
// of stored texts.
#include "common/surveydb/texttags.h"
#include "surveydbtest.h"

#include <QFileInfo>

namespace {

// Drives export of the evalists and props memos to files beside the survey, and import back from
// them. The fixture builds listen.qdf and its answers database before each test; a memo fm_qau
// then pairs with the file listen.qau, and so on for the other endings. The evalists table lives
// in the answers database and props in the questions database, so the tests query AntwortenDB() or
// FragenDB() to match. The flag of the import calls says whether the file is removed once its text
// is stored. The text tag test at the end uses no survey.
QString memo(TTableForm& tf, const QString& field) {
    // A NULL memo and an empty one both come back as an empty string, so callers cannot tell them
    // apart.
    return tf.AntwortenDB().scalar(QStringLiteral("SELECT %1 FROM evalists").arg(field)).toString();
}

} // namespace

class ListsTest : public SurveyTest {
protected:
    void SetUp() override {
        SurveyTest::SetUp();
        qdf = makeSurvey(tf, QStringLiteral("listen.qdf"), {{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}, {QLatin1Char('m'), 0}});
        // The evalists table is in the answers database, so this must run before setMemo or memo
        // is used.
        tf.MakeAntDatei(qdf, 2);
    }
    void setMemo(const QString& field, const QString& text) {
        // The column name goes in as text because SQL cannot bind names; the value is bound, so
        // line breaks and quotes need no escaping. A failed ASSERT leaves this helper, not the
        // calling test.
        ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("UPDATE evalists SET %1 = ?").arg(field), {text}));
    }
    TTableForm tf;
    QString qdf;
};

TEST_F(ListsTest, UmlautsSurviveExtractAndImport) {
    const QString text = QStringLiteral("Größe|R1|Äpfel\r\nÜbersicht ß €\r\n");
    setMemo(QStringLiteral("fm_qau"), text);
    tf.ExtractEvaLists();
    const QString file = path(QStringLiteral("listen.qau"));
    // The comparison is by bytes: UTF-8 without a byte order mark, with the CR LF pairs unchanged.
    EXPECT_EQ(readFile(file), text.toUtf8());
    // Emptied first, so that the text found afterwards can only have come from the file.
    setMemo(QStringLiteral("fm_qau"), QString());
    tf.ImportEvaLists(true);
    EXPECT_EQ(memo(tf, QStringLiteral("fm_qau")), text);
    EXPECT_FALSE(QFileInfo::exists(file));

    // A file written by an older program in Windows-1252 is read as such.
    writeFile(QStringLiteral("listen.flt"), QByteArray("Gr\xF6\xDF" "e;1\r\n"));
    // F6 cannot occur in valid UTF-8, so these bytes must be read as ö and ß. With false the file
    // stays after the import.
    tf.ImportList(QStringLiteral("evalists"), QStringLiteral("flt"), false);
    EXPECT_EQ(memo(tf, QStringLiteral("fm_flt")), QStringLiteral("Größe;1\r\n"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("listen.flt"))));
}

TEST_F(ListsTest, EmptyMemoWritesNoFileAndKeepsAnOlderOne) {
    writeFile(QStringLiteral("listen.qal"), "alt\r\n");
    // The memo is still empty here. Writing it out would replace the older file with nothing, so
    // no file is written at all.
    tf.ExtractList(QStringLiteral("evalists"), QStringLiteral("qal"));
    EXPECT_EQ(readFile(path(QStringLiteral("listen.qal"))), QByteArray("alt\r\n"));
    tf.ExtractPropsLists();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("listen.cfg"))));
}

// Triggers on both INSERT and UPDATE block the two ways a list can be stored, adding the first
// record or changing an existing one, so the test does not depend on which one the import takes.
TEST_F(ListsTest, ListWhoseStoreFailsKeepsItsFile) {
    // The questions database refuses every change of props (as a full or locked database would).
    for (const char* wann : {"INSERT", "UPDATE"})
        ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("CREATE TRIGGER nein_%1 BEFORE %1 ON props BEGIN SELECT "
                                                      "RAISE(ABORT, 'gesperrt'); END")
                                           .arg(QString::fromLatin1(wann))));
    writeFile(QStringLiteral("listen.cfg"), "[formoptions]\r\nx=1\r\n");
    // Removal is requested, but the file may go only after a successful store; otherwise the text
    // would be lost.
    tf.ImportPropsLists(true);
    EXPECT_EQ(readFile(path(QStringLiteral("listen.cfg"))), "[formoptions]\r\nx=1\r\n");
    EXPECT_TRUE(prompt.asked.contains(QStringLiteral("Fehler in der Tabelle props")));
    EXPECT_TRUE(tf.LastError().contains(QStringLiteral("gesperrt"))) << tf.LastError().toStdString();
}

TEST_F(ListsTest, ImportAddsMissingMemoAndFirstRecord) {
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("ALTER TABLE evalists DROP COLUMN fm_qsz")));
    writeFile(QStringLiteral("listen.qsz"), "Steuerung\r\n");
    tf.ImportList(QStringLiteral("evalists"), QStringLiteral("qsz"), true);
    // SQLite appends an added column at the end, so last() is the field the import has just
    // created.
    EXPECT_EQ(tf.AntwortenDB().fields(QStringLiteral("evalists")).last().type, QStringLiteral("VARCHAR(254)"));
    EXPECT_EQ(memo(tf, QStringLiteral("fm_qsz")), QStringLiteral("Steuerung\r\n"));

    // props: an empty table gets a record without Ref, the next import sets Ref to 1.
    writeFile(QStringLiteral("listen.cfg"), "[a]\r\nb=1\r\n");
    // false keeps listen.cfg, which the second import needs as its source.
    tf.ImportPropsLists(false);
    EXPECT_TRUE(tf.FragenDB().scalar(QStringLiteral("SELECT Ref FROM props")).isNull());
    tf.ImportPropsLists(true);
    EXPECT_EQ(tf.FragenDB().scalar(QStringLiteral("SELECT Ref FROM props")).toInt(), 1);
    // Still one record: the second import changed the existing one instead of adding another.
    EXPECT_EQ(tf.FragenDB().recordCount(QStringLiteral("props")), 1);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("listen.cfg"))));
}

TEST_F(ListsTest, SavedEvaluationsAreFoundAdaptedAndDeleted) {
    // The first line is a header and does not count as a saved evaluation.
    setMemo(QStringLiteral("fm_qal"), QStringLiteral("alt~v3\r\n"));
    EXPECT_FALSE(tf.AuswertungenDa());
    EXPECT_EQ(tf.NurAuswertungDa(qdf), 1);
    // -1 sets a survey file that does not exist apart from the other results.
    EXPECT_EQ(tf.NurAuswertungDa(path(QStringLiteral("fehlt.qdf"))), -1);

    setMemo(QStringLiteral("fm_qal"), QStringLiteral("alt~v3\r\n1;R12;x\r\n2;R120;y\r\n3;R15;z\r\n"));
    setMemo(QStringLiteral("fm_qau"), QStringLiteral("R12|a\r\nR120|b\r\n"));
    setMemo(QStringLiteral("fm_qsz"), QStringLiteral("automat\r\n"));
    EXPECT_TRUE(tf.AuswertungenDa());
    EXPECT_EQ(tf.AuswertungDa(qdf), 2); // saved evaluations, no answers

    // Lines naming R12 or R15 go, while R120 stays although it begins with R12: names are compared
    // whole. The header gets the present structure, so alt~v3 becomes a2m0~v3, and the remaining
    // line keeps its number 2.
    tf.AuswertungenAnpassen(QStringLiteral("R12;R15;"));
    EXPECT_EQ(memo(tf, QStringLiteral("fm_qal")), QStringLiteral("a2m0~v3\r\n2;R120;y\r\n"));
    EXPECT_EQ(memo(tf, QStringLiteral("fm_qau")), QStringLiteral("R120|b\r\n"));

    writeFile(QStringLiteral("listen.qau"), "x");
    // Clears the evaluation memos and a file left over from them, but leaves fm_qsz as it is.
    tf.AuswertungenLoeschen();
    EXPECT_TRUE(memo(tf, QStringLiteral("fm_qal")).isEmpty());
    EXPECT_EQ(memo(tf, QStringLiteral("fm_qsz")), QStringLiteral("automat\r\n"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("listen.qau"))));
}

TEST(TextTags, LineBreakTagsAndBrackets) {
    // Tags count when written all in capitals or all in small letters; the mixed <Crlf> in the
    // next check stays plain text.
    EXPECT_EQ(TagToCrLf(QStringLiteral("a<crlf>b<CRLF>c<CR><LF>d[CR][LF]e")), QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"));
    EXPECT_EQ(TagToCrLf(QStringLiteral("a<Crlf>b")), QStringLiteral("a<Crlf>b"));
    EXPECT_EQ(CrLfToCrLfTag(QStringLiteral("a\r\nb")), QStringLiteral("a<CR><LF>b"));
    EXPECT_EQ(CrLfToTag(QStringLiteral("a\r\nb")), QStringLiteral("a<CRLF>b"));
    // Takes off one CR LF pair per call, and a lone LF is not touched.
    EXPECT_EQ(CrLfAmEndeEntfernen(QStringLiteral("a\r\n\r\n")), QStringLiteral("a\r\n"));
    EXPECT_EQ(CrLfAmEndeEntfernen(QStringLiteral("a\n")), QStringLiteral("a\n"));
    EXPECT_EQ(UnescapeBrackets(EscapeBrackets(QStringLiteral("[1] x]"))), QStringLiteral("[1] x]"));
    // Text that already holds {* and *} does not survive the round trip: it comes back with square
    // brackets.
    EXPECT_EQ(UnescapeBrackets(EscapeBrackets(QStringLiteral("{*a*}"))), QStringLiteral("[a]"));
    // Splits at CR LF and at a bare LF, and a closing line break adds no empty last entry.
    EXPECT_EQ(MemoLines(QStringLiteral("a\r\nb\nc\r\n")), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(TTableForm::ItemTextBereinigen(QStringLiteral(" ja --> 5##")), QStringLiteral("ja"));
}
