// Answer marks and deletion: only records selected for deletion go, deletion by source restores the
// TAN list and leaves a sound database, the random removal can draw every record, the date filter
// leaves undated records and deletion marks alone.
#include "common/base/progress.h"
#include "surveydbtest.h"

#include <QLocale>

#include "platform/sql/sqlquery.h"

#include <QFile>

namespace {

// Runs the module's operations on answer records and reads the tables back with plain SQL. The
// mark MX ties the tests together: 0 or NULL is a counted record, 1 one left out by a filter, a
// negative value one chosen for deletion, with -2 for a random draw. Each test builds its survey,
// adds records with the marks it needs, calls the operation and compares marks, keys or texts. The
// keys come back sorted, so they can be compared with a list in order of insertion.
QList<qint64> refs(SqlDatabase& db, const QString& where = QStringLiteral("1")) {
    QList<qint64> out;
    SqlQuery q(db, QStringLiteral("SELECT RefNrA FROM answers WHERE %1 ORDER BY RefNrA").arg(where));
    if (q.exec())
        while (q.next())
            out << q.intValue(0);
    return out;
}

} // namespace

// One record for each kind of mark, each with a free text, shows that just the two negative marks
// are deleted and that the texts go with their records.
TEST_F(DataTest, DeletingMarkedRecordsSparesFilteredAndEmptyMarks) {
    makeSurvey(QStringLiteral("af"));
    const qint64 gezaehlt = addRecord({1, 1}, 0);
    const qint64 weg1 = addRecord({1, 1}, -1);
    const qint64 filter = addRecord({1, 1}, 1);
    const qint64 weg2 = addRecord({1, 1}, -2);
    const qint64 leer = addRecord({1, 1}, QVariant());
    for (qint64 r : {gezaehlt, weg1, filter, weg2, leer})
        addText(r, 2, QStringLiteral("t%1").arg(r));

    ASSERT_TRUE(tf.DeleteMarkierteDaten()) << tf.LastError().toStdString();
    EXPECT_EQ(refs(tf.AntwortenDB()), (QList<qint64>{gezaehlt, filter, leer}));
    // The inner SELECT sorts the keys before they are joined, so the text can be compared as a
    // whole.
    EXPECT_EQ(a(QStringLiteral("SELECT group_concat(AntRef) FROM (SELECT AntRef FROM openanswers ORDER BY AntRef)")).toString(),
              QStringLiteral("%1,%2,%3").arg(gezaehlt).arg(filter).arg(leer));

    ASSERT_TRUE(tf.ResetMarkierung());
    // NULL is tested separately because MX <> 0 is not true for it; an unmarked record must end up
    // with a real 0.
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM answers WHERE MX IS NULL OR MX <> 0")).toInt(), 0);

    // Named features also take the records without an answer to them, with their texts.
    const qint64 ohneA = addRecord({QVariant(), 1});
    addText(ohneA, 2, QStringLiteral("ohne"));
    const qint64 nochWeg = addRecord({1, 1}, -2);
    // Two records go for different reasons: ohneA has mark 0 but no answer to question 1, nochWeg
    // has an answer but the mark -2.
    ASSERT_TRUE(tf.DeleteMarkierteDaten(1)) << tf.LastError().toStdString();
    EXPECT_EQ(refs(tf.AntwortenDB()), (QList<qint64>{gezaehlt, filter, leer}));
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM openanswers WHERE AntRef IN (?, ?)"), {ohneA, nochWeg}).toInt(), 0);
    // The survey has two questions, so feature 9 doesn't exist and the call must fail.
    EXPECT_FALSE(tf.DeleteMarkierteDaten(9));
}

TEST_F(DataTest, DeletingDrawnKeysLeavesTheSameFileAsDeletingDrawMarks) {
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    // Records drawn and kept, with and without free texts, one without an answer to B, one chosen
    // for deletion, a free text of no record, a saved evaluation.
    makeSurvey(QStringLiteral("asf"));
    QList<qint64> alle;
    for (int i = 0; i < 12; ++i) {
        // A runs through 1, 2, 4 and B through 1, 2: record i = 5 gets A = 4 and B = 2. The third
        // question stays empty until addText fills it.
        alle << addRecord({1 << (i % 3), 1 + i % 2, QVariant()});
        if (i % 2 == 0)
            addText(alle.last(), 3, QStringLiteral("Text %1").arg(i));
    }
    const qint64 ohneB = addRecord({1, QVariant(), QVariant()});
    addText(ohneB, 3, QStringLiteral("ohne B"));
    addRecord({2, 1, QVariant()}, -1);
    // No record has the key 999, so the answer field isn't set; the text row itself must outlive
    // both deletions.
    addText(999, 3, QStringLiteral("zu keinem Datensatz"), false);
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("INSERT INTO evalists (Ref, fm_qal) VALUES (1, 'gespeichert')")));
    // Records 0 and 4 have a free text, 3 and 9 have none, so both kinds are drawn.
    const std::vector<qint64> gezogen{alle[0], alle[3], alle[4], alle[9]};
    // Closed before copying, so that both copies start from the same finished state on disk.
    tf.BefragungSchliessen();
    const QString zwilling = path(QStringLiteral("zwilling.qdf"));
    ASSERT_TRUE(QFile::copy(qdf, zwilling));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("umfrage.qda")), path(QStringLiteral("zwilling.qda"))));

    // Once through the draw marks, once through the keys.
    ASSERT_TRUE(tf.BefragungOeffnen(zwilling));
    // Only the twin gets draw marks. The original keeps its marks and is handed the keys instead.
    for (qint64 r : gezogen)
        ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET MX = -2 WHERE RefNrA = ?"), {r}));
    ASSERT_TRUE(tf.DeleteMarkierteDaten(1, 2)) << tf.LastError().toStdString();
    tf.BefragungSchliessen();
    ASSERT_TRUE(tf.BefragungOeffnen(qdf));
    ASSERT_TRUE(tf.DeleteMarkierteDaten(1, 2, &gezogen)) << tf.LastError().toStdString();
    // Of 14 records, the 4 drawn ones, the one without B and the one marked -1 are gone.
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM answers")).toInt(), 8);
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM openanswers")).toInt(), 5); // 2, 6, 8, 10 and no record's
    // No free pages may remain, so the space of the deleted rows has been given back.
    EXPECT_EQ(a(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
    tf.BefragungSchliessen();
    const QString schluessel = sqlite(path(QStringLiteral("umfrage.qda")), QStringLiteral(".dump"));
    EXPECT_TRUE(schluessel.contains(QStringLiteral("zu keinem Datensatz")));
    EXPECT_TRUE(schluessel.contains(QStringLiteral("gespeichert")));
    EXPECT_FALSE(schluessel.contains(QStringLiteral("ohne B")));
    // The dumps compare schema and rows as SQL text, so any difference between the two ways shows
    // up.
    EXPECT_EQ(schluessel, sqlite(path(QStringLiteral("zwilling.qda")), QStringLiteral(".dump")));
}

TEST_F(DataTest, DeletingWebAndInterviewRecordsRestoresTheTanList) {
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    makeSurvey(QStringLiteral("af"));
    const qint64 web = addRecord({1, 1}, 0, 1);
    const qint64 interview = addRecord({2, 1}, 0, 4);
    const qint64 liste = addRecord({4, 1}, 0, 8);
    const qint64 vorgemerkt = addRecord({4, 1}, -1, 8); // marked earlier, another source
    for (qint64 r : {web, interview, liste, vorgemerkt})
        addText(r, 2, QStringLiteral("t"));
    writeFile(QStringLiteral("umfrage.ta0"), "AAAA\r\nBBBB\r\nCCCC\r\n");
    writeFile(QStringLiteral("umfrage.tan"), "CCCC\r\n");

    // The sources are bits that can be added: 5 is 1 + 4, web and interview. The record marked -1
    // has source 8 and must stay despite its mark.
    ASSERT_TRUE(tf.SelektivAntwortenLoeschen(true, 5)) << tf.LastError().toStdString();
    EXPECT_EQ(refs(tf.AntwortenDB()), (QList<qint64>{liste, vorgemerkt}));
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM openanswers")).toInt(), 2);
    // The list had shrunk to CCCC; after the deletion it holds all three codes of the .ta0 file
    // again.
    EXPECT_EQ(readFile(path(QStringLiteral("umfrage.tan"))), QByteArray("AAAA\r\nBBBB\r\nCCCC\r\n"));
    const QString qda = tf.GetAntDateiName();
    // Disconnected first, so the outside tool checks a file the module no longer has open.
    tf.AntwortenDBDisconnect();
    EXPECT_EQ(sqlite(qda, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

TEST_F(DataTest, DeletingBySourceZeroOrAnAbsentSourceChangesNothing) {
    makeSurvey(QStringLiteral("a"));
    addRecord({1}, 0, 1);
    addRecord({1}, -1, 8);
    tf.SetLastScanNr(50123);
    // 0 selects no source, and 2 is a source without a record here. Both calls succeed, yet the
    // earlier mark and the scan counter must stay as they were.
    ASSERT_TRUE(tf.SelektivAntwortenLoeschen(true, 0));
    ASSERT_TRUE(tf.SelektivAntwortenLoeschen(true, 2));
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM answers")).toInt(), 2);
    EXPECT_EQ(a(QStringLiteral("SELECT MX FROM answers WHERE quelle = 8")).toInt(), -1);
    EXPECT_EQ(tf.LastScanNr(), 50123);
}

TEST_F(DataTest, DeletingScannedRecordsResetsTheScanCounterAndAllSourcesEmptiesBothTables) {
    makeSurvey(QStringLiteral("af"));
    addRecord({1, 1}, 0, 2);
    const qint64 liste = addRecord({1, 1}, 0, 8);
    addText(liste, 2, QStringLiteral("x"));
    writeFile(QStringLiteral("umfrage.edq"), "[DSPInfo]\r\nlastdata=2026/12/01\r\n");
    tf.SetLastScanNr(50017);
    // Source 2 stands for scanned records. Deleting them sets the counter back to 50000, the value
    // a new survey starts with, and clears the date in the .edq file.
    ASSERT_TRUE(tf.SelektivAntwortenLoeschen(true, 2));
    EXPECT_EQ(tf.LastScanNr(), 50000);
    EXPECT_FALSE(readFile(path(QStringLiteral("umfrage.edq"))).contains("2026"));
    // 15 is 1 + 2 + 4 + 8, every source used in these tests.
    ASSERT_TRUE(tf.SelektivAntwortenLoeschen(true, 15));
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM answers")).toInt(), 0);
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM openanswers")).toInt(), 0);
}

TEST_F(DataTest, ScanNumbersAboveNinetyNineThousandAreKept) {
    makeSurvey(QStringLiteral("a"));
    EXPECT_EQ(tf.LastScanNr(), 50000);
    tf.SetLastScanNr(99500);
    EXPECT_EQ(tf.LastScanNr(), 99500);
}

TEST_F(DataTest, RandomRemovalCanDrawEveryRecordAndGivesUpWhenTooFewAreLeft) {
    makeSurvey(QStringLiteral("aa"));
    addRecord({1, 2});
    addRecord({1, 2});
    addRecord({1, 4}); // other value of B
    addRecord({2, 2}); // other value of A
    // Both records of the cell (A = 1, B = 2) go, the last one of the selection included.
    EXPECT_EQ(tf.randomraus(1, 2, 1, 2, 2), 0);
    // The marks are stored as floating point numbers, hence -2.0 in the joined text.
    EXPECT_EQ(a(QStringLiteral("SELECT group_concat(MX) FROM (SELECT MX FROM answers ORDER BY RefNrA)")).toString(),
              QStringLiteral("-2.0,-2.0,0.0,0.0"));
    EXPECT_FALSE(tf.wichtAbbruch);

    // Question 0 means there is no second condition. Only record 3 is still counted and has A = 1,
    // so a request for two runs short and returns 2.
    EXPECT_EQ(tf.randomraus(1, 0, 1, 0, 2), 2);
    EXPECT_TRUE(tf.wichtAbbruch);
    // The draw made before the shortage keeps its mark.
    EXPECT_EQ(a(QStringLiteral("SELECT MX FROM answers WHERE RefNrA = 3")).toInt(), -2);
    // The flag is still set from the call before, and the result is 1 here, not 2.
    EXPECT_EQ(tf.randomraus(1, 0, 1, 0, 1), 1); // the flag stays set until the caller clears it
}

TEST_F(DataTest, RandomRemovalOfSeveralCellsDrawsEachCellFromOnePass) {
    makeSurvey(QStringLiteral("aa"));
    for (int i = 0; i < 6; ++i) {
        addRecord({1, 2});
        addRecord({1, 4});
        addRecord({2, 4});
    }
    const qint64 filter = addRecord({1, 2}, 1); // left out by a filter: never drawn
    addRecord({1, QVariant()});                  // no answer to B: in no cell
    std::vector<size_t> gesehen;
    // Each entry holds the value of A, the value of B and the number to draw. The first asks for
    // all 6 records of its cell, the second for none; the callback gets the index of each cell,
    // the empty request included.
    EXPECT_EQ(tf.randomrausZellen(1, 2, {{1, 2, 6}, {1, 4, 0}, {2, 4, 4}},
                                  [&](size_t i) { gesehen.push_back(i); }),
              0);
    EXPECT_EQ(gesehen, (std::vector<size_t>{0, 1, 2}));
    EXPECT_FALSE(tf.wichtAbbruch);
    auto gezogen = [&](int wertA, int wertB) {
        // The field list is indexed by question number here, so 1 and 2 are the columns of A and
        // B.
        return a(QStringLiteral("SELECT count(*) FROM answers WHERE MX = -2 AND %1 = ? AND %2 = ?")
                     .arg(tf.AntFelder().at(1), tf.AntFelder().at(2)),
                 {wertA, wertB})
            .toInt();
    };
    EXPECT_EQ(gezogen(1, 2), 6);
    EXPECT_EQ(gezogen(1, 4), 0);
    EXPECT_EQ(gezogen(2, 4), 4);
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM answers WHERE MX = -2")).toInt(), 10);
    EXPECT_EQ(a(QStringLiteral("SELECT MX FROM answers WHERE RefNrA = ?"), {filter}).toInt(), 1);

    // A cell asking for more than it holds ends the run there; the draws made so far are marked.
    ASSERT_TRUE(tf.ResetMarkierung());
    gesehen.clear();
    // Cell 1 holds 6 records but asks for 7: all 6 are marked, then the run ends with 2 and cell 2
    // is never started.
    EXPECT_EQ(tf.randomrausZellen(1, 2, {{2, 4, 2}, {1, 4, 7}, {1, 2, 1}},
                                  [&](size_t i) { gesehen.push_back(i); }),
              2);
    EXPECT_TRUE(tf.wichtAbbruch);
    EXPECT_EQ(gesehen, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(gezogen(2, 4), 2);
    EXPECT_EQ(gezogen(1, 4), 6);
    EXPECT_EQ(gezogen(1, 2), 0);
}

TEST_F(DataTest, RandomRemovalStopsWhenItsProgressIsCancelled) {
    makeSurvey(QStringLiteral("a"));
    // One transaction around the 400 inserts spares a separate commit for each of them.
    tf.AntwortenDB().exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 400; ++i)
        addRecord({1});
    tf.AntwortenDB().exec(QStringLiteral("COMMIT"));
    struct Abbrechen : TProgress {
        int schritte = 0;
        void begin(const QString&, qint64) override {}
        void step(qint64, const QString&) override { ++schritte; }
        void end() override {}
        // Becomes true with the first step reported, so the run is cancelled while it is under
        // way.
        bool cancelled() const override { return schritte > 0; }
    } progress;
    SetProgress(&progress);
    // A cancelled run returns 1 and leaves no marks at all, unlike a run that ends for lack of
    // records.
    EXPECT_EQ(tf.randomraus(1, 0, 1, 0, 399), 1);
    // The progress object lives on this test's stack, so the global pointer must be cleared before
    // the test ends.
    SetProgress(nullptr);
    EXPECT_TRUE(tf.wichtAbbruch);
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM answers WHERE MX <> 0")).toInt(), 0);
}

TEST_F(DataTest, DateFilterMarksOnlyDatedRecordsOutsideTheRange) {
    makeSurvey(QStringLiteral("a"));
    const qint64 drin = addRecord({1}, 0, 8, QStringLiteral("2026-03-15 10:00:00"));
    // Midnight of April 1 is the first moment after the range, which tests its upper edge.
    const qint64 april = addRecord({1}, 0, 8, QStringLiteral("2026-04-01 00:00:00"));
    const qint64 ohne = addRecord({1}, 0, 8);
    // Also outside the range, but its deletion mark must not be replaced by the filter's 1.
    const qint64 weg = addRecord({1}, -1, 8, QStringLiteral("2026-02-01 08:00:00"));
    ASSERT_TRUE(tf.DatumsFilterSetzen(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    auto mark = [&](qint64 r) { return a(QStringLiteral("SELECT MX FROM answers WHERE RefNrA = ?"), {r}).toInt(); };
    EXPECT_EQ(mark(drin), 0);
    EXPECT_EQ(mark(april), 1);
    EXPECT_EQ(mark(ohne), 0);
    EXPECT_EQ(mark(weg), -1);
    const QLocale vorher;
    // The expected text has German dates, so the default locale is changed for the call and put
    // back right after it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString bereich = tf.DatumsLesen();
    QLocale::setDefault(vorher);
    // The span covers records with any mark: it starts with the February record marked -1. The
    // undated one is counted at the end.
    EXPECT_EQ(bereich, QStringLiteral("01.02.2026 - 01.04.2026 - 1 ohne"));
}

TEST_F(DataTest, SortedSelectionsReadOnlyCountedRecords) {
    makeSurvey(QStringLiteral("aaa"));
    addRecord({2, 3, 1});
    addRecord({1, 1, 1}, 1);
    addRecord({1, 2, 3});
    addRecord({4, 0, 2}, QVariant()); // written without a mark: counted as mark 0
    // Question numbers separated by semicolons; the first one named also sets the sort order.
    ASSERT_TRUE(tf.macheSQLTabelle(QStringLiteral("3;1")));
    EXPECT_EQ(tf.SQLEdit,
              QStringLiteral("SELECT MX ,%1 ,%2 FROM \"answers\" WHERE ifnull(MX,0)=0 ORDER BY %1").arg(feld(3), feld(1)));
    QStringList rows;
    // Column 0 is the mark, so the values start at 1. Sorted by question 3, records 1, 4 and 3
    // give 1/2, 2/4 and 3/1; record 2 is filtered out.
    while (tf.Query1->next())
        rows << QStringLiteral("%1/%2").arg(tf.Query1->intValue(1)).arg(tf.Query1->intValue(2));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1/2"), QStringLiteral("2/4"), QStringLiteral("3/1")}));

    // Every record has an answer to question 1, so nothing may be marked. Only after B of record 3
    // is set to NULL does the next call find one.
    ASSERT_TRUE(tf.MarkiereOhneAntwort(1, 0));
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM answers WHERE MX = -1")).toInt(), 0);
    tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET %1 = NULL WHERE RefNrA = 3").arg(feld(2)));
    ASSERT_TRUE(tf.MarkiereOhneAntwort(1, 2));
    EXPECT_EQ(a(QStringLiteral("SELECT RefNrA FROM answers WHERE MX = -1")).toInt(), 3);
}

TEST_F(DataTest, ImportedLinesFillAnswersAndFreeTexts) {
    makeSurvey(QStringLiteral("aff"));
    // The first line is a heading and makes no record. The empty second field becomes NULL, while
    // the free text goes to openanswers with 1 in its answer field and {*1*} turned into [1].
    ASSERT_TRUE(tf.Antwortenimportieren({QStringLiteral("Kopf"), QStringLiteral("1;;text {*1*}")}, QStringLiteral("aff")))
        << tf.LastError().toStdString();
    // quote() keeps the NULL visible; joined directly, it would make the whole result NULL.
    EXPECT_EQ(a(QStringLiteral("SELECT %1 || '|' || quote(%2) || '|' || %3 FROM answers").arg(feld(1), feld(2), feld(3))).toString(),
              QStringLiteral("1.0|NULL|1.0"));
    EXPECT_EQ(a(QStringLiteral("SELECT %1 FROM openanswers").arg(feld(3))).toString(), QStringLiteral("text [1]"));
    EXPECT_EQ(a(QStringLiteral("SELECT quote(MX) FROM answers")).toString(), QStringLiteral("0.0")); // counted
    // "x" is no valid answer to the choice question, so the import fails, but the line before it
    // has already been stored.
    EXPECT_FALSE(tf.Antwortenimportieren({QStringLiteral("Kopf"), QStringLiteral("2;;"), QStringLiteral("x;;")},
                                         QStringLiteral("aff")));
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM answers")).toInt(), 2); // the good line stays
}

TEST_F(DataTest, ImportedNumbersAreNeverReadWithGroupSeparators) {
    makeSurvey(QStringLiteral("mm"));
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // In a German locale the point separates groups and 1.500 could be read as 1500. Point and
    // comma must both count as the decimal sign.
    const bool ok = tf.Antwortenimportieren({QStringLiteral("Kopf"), QStringLiteral("1.500;2,5")}, QStringLiteral("mm"));
    // Restored before the ASSERT, which would otherwise leave the test with the German locale
    // still set.
    QLocale::setDefault(vorher);
    ASSERT_TRUE(ok) << tf.LastError().toStdString();
    EXPECT_EQ(a(QStringLiteral("SELECT %1 || '|' || %2 FROM answers").arg(feld(1), feld(2))).toString(), QStringLiteral("1.5|2.5"));
}
