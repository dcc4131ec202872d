// The report database beside a survey, read back with sqlite3: both tables and one Texte record,
// texts that survive reopening, and files of another layout kept aside with their texts.
#include "platform/sql/sqldatabase.h"
#include "report/core/berichtsdb.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QFile>
#include <gtest/gtest.h>

class BerichtsDBTest : public TempDirTest {};

// The inner block closes the database before sqlite3 reads the file and before it is opened a
// second time, so the later checks see what was really stored.
TEST_F(BerichtsDBTest, ANewFileHoldsBothTablesAndKeepsItsTextsAcrossRuns) {
    const QString qdr = TBerichtsDB::DateiName(path(QStringLiteral("Meine Umfrage.qdf")));
    EXPECT_EQ(qdr, path(QStringLiteral("Meine Umfrage.qdr")));
    {
        TBerichtsDB db;
        QString err;
        ASSERT_TRUE(db.OpenBerichtsDB(qdr, &err)) << err.toStdString();
        // A new file already has its one Texte record, but with empty texts.
        EXPECT_EQ(db.TexteLaden(), TBerichtsTexte{});
        ASSERT_TRUE(db.TexteSpeichern({QStringLiteral("Kopf"), QStringLiteral("Vor"), QStringLiteral("Zus")}));
        // The 3000 characters are counted again below, which shows that long item lists are not
        // cut.
        ASSERT_TRUE(db.AppendAuswertung(1, QStringLiteral("Titel"), QString(1000, QLatin1Char('x')).repeated(3)));
        // The length is given explicitly; the bytes only have to be stored and need not form a
        // complete picture.
        ASSERT_TRUE(db.StoreMiniGraph(1, QByteArray("\x89PNG", 4)));
        // A row that is not there is no silent success.
        EXPECT_FALSE(db.StoreMiniGraph(7, QByteArray("x")));
        EXPECT_FALSE(db.AuswertungFeldSetzen(7, QStringLiteral("items"), QStringLiteral("x"), &err));
        EXPECT_FALSE(err.isEmpty());
        // Row number 1 is taken, so a second one is refused. The length query below returning a
        // single line confirms that only one row exists.
        EXPECT_FALSE(db.AppendAuswertung(1, QStringLiteral("doppelt"), QString()));
    }
    const QString schema = sqlite(qdr, QStringLiteral(".schema"));
    EXPECT_TRUE(schema.contains(QStringLiteral("CREATE TABLE Texte"))) << schema.toStdString();
    EXPECT_TRUE(schema.contains(QStringLiteral("CREATE TABLE auswertungen"))) << schema.toStdString();
    EXPECT_EQ(sqlite(qdr, QStringLiteral("SELECT count(*) FROM Texte")), QStringLiteral("1"));
    EXPECT_EQ(sqlite(qdr, QStringLiteral("SELECT length(Items) FROM auswertungen")), QStringLiteral("3000"));
    // Reopening keeps the texts but empties the result rows.
    TBerichtsDB db;
    ASSERT_TRUE(db.OpenBerichtsDB(qdr));
    EXPECT_EQ(db.TexteLaden().Ueberschrift, QStringLiteral("Kopf"));
    EXPECT_EQ(db.TexteLaden().Zusammenfassung, QStringLiteral("Zus"));
    // The rows are rebuilt for every report.
    EXPECT_TRUE(db.Auswertungen().isEmpty());
}

// The old layout is written through a plain connection, which the block closes before the report
// database opens the same path.
TEST_F(BerichtsDBTest, AnOldOrUnreadableFileIsKeptAsideNeverDeleted) {
    const QString alt = path(QStringLiteral("alt.qdr"));
    {
        SqlDatabase db;
        ASSERT_TRUE(db.open(alt));
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Texte (awTRefNr INTEGER, ueberschrift TEXT, vorwort TEXT, zusammenfassung TEXT)")));
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE auswertungen (awRefNr INTEGER, Titel TEXT)")));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Texte VALUES (0, 'Alte Überschrift', 'Altes Vorwort', 'Alte Zus')")));
    }
    TBerichtsDB db;
    QString beiseite;
    // The old file is moved to the name with ".alt" added, and a new one takes its place with the
    // three texts carried over.
    ASSERT_TRUE(db.OpenBerichtsDB(alt, nullptr, &beiseite));
    EXPECT_EQ(beiseite, alt + QStringLiteral(".alt"));
    EXPECT_TRUE(QFile::exists(beiseite));
    EXPECT_EQ(db.TexteLaden(), (TBerichtsTexte{QStringLiteral("Alte Überschrift"), QStringLiteral("Altes Vorwort"),
                                               QStringLiteral("Alte Zus")}));
    db.Schliessen();

    // The length is needed because the content has a zero byte in the middle; 26 counts 22 letters
    // and spaces, three control bytes and the literal's closing zero.
    const QString kaputt = writeFile(QStringLiteral("kaputt.qdr"), QByteArray("ABSOLUTE DATABASE FILE\0\1\2", 26));
    ASSERT_TRUE(db.OpenBerichtsDB(kaputt, nullptr, &beiseite));
    EXPECT_EQ(readFile(beiseite), QByteArray("ABSOLUTE DATABASE FILE\0\1\2", 26));
    // Nothing can be read from such a file, so the texts start empty, yet the new file still has
    // its one record.
    EXPECT_EQ(db.TexteLaden(), TBerichtsTexte{});
    EXPECT_EQ(sqlite(kaputt, QStringLiteral("SELECT count(*) FROM Texte")), QStringLiteral("1"));
}
