// Free texts: the record text exchange, the .fre and .ans listings (checked against golden files),
// orphan removal, the answer sheet with the scanner position list, and reported write failures.
#include "surveydbtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// A fixture that can't be opened gives an empty array, so a missing golden file shows up as a
// failed comparison and not as a crash. ORV_SOURCE_DIR has to be a string literal, because it is
// joined to the path at compile time.
QByteArray golden(const QString& name) {
    QFile f(QStringLiteral(ORV_SOURCE_DIR "/tests/fixtures/surveydata/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Four records for three free-text questions, one for each case a listing must handle: brackets in
// the text, a record without texts that still takes a number, a text ending in a line break, a
// text of two quote characters, and a marked record. Changing a text here changes the golden files
// and the expected strings below.
class FreeTextTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        makeSurvey(QStringLiteral("fff"));
        const qint64 r1 = addRecord({QVariant(), QVariant(), QVariant()});
        addRecord({QVariant(), QVariant(), QVariant()});
        const qint64 r3 = addRecord({QVariant(), QVariant(), QVariant()});
        const qint64 r4 = addRecord({QVariant(), QVariant(), QVariant()}, -2);
        // Question 3 is stored before question 1, so a listing that puts [1] first must sort by
        // question and can't rely on the order of insertion.
        addText(r1, 3, QStringLiteral("Zweite Antwort"));
        addText(r1, 1, QStringLiteral("Erste [Antwort]"));
        addText(r3, 1, QStringLiteral("Zeile eins\r\nZeile zwei\r\n"));
        // SaveFreie2Fre leaves this text of two quote characters out, while HoleFreieAntworten
        // prints it.
        addText(r3, 2, QStringLiteral("\"\""));
        addText(r4, 2, QStringLiteral("gefiltert"));
    }
};

TEST_F(FreeTextTest, ListingsMatchTheGoldenFiles) {
    bool ok = false;
    // One call writes both the .fre and the .ans file. They are compared byte by byte, so line
    // ends and encoding count too.
    tf.SaveFreie2FreSorted(true, false, true, &ok);
    EXPECT_TRUE(ok) << tf.LastError().toStdString();
    EXPECT_EQ(readFile(tf.SurveyFile(QStringLiteral("fre"))), golden(QStringLiteral("umfrage.fre")));
    EXPECT_EQ(readFile(tf.SurveyFile(QStringLiteral("ans"))), golden(QStringLiteral("umfrage.ans")));
}

TEST_F(FreeTextTest, FilteredListingCountsEveryRecordButSkipsMarkedOnes) {
    // The first argument decides whether the file is written, the third whether marked records are
    // skipped. The headings run from Nr 1 to Nr 3 because the empty second record is counted
    // though not printed. Square brackets inside a text become {* and *}, which keeps them apart
    // from the [n] marks.
    const QString fre = tf.SaveFreie2Fre(false, false, true);
    EXPECT_EQ(fre, QStringLiteral("--- Nr 1 ---\r\n[1] Erste {*Antwort*}\r\n[3] Zweite Antwort\r\n--- Nr 3 ---\r\n"
                                  "[1] Zeile eins\r\nZeile zwei\r\n"));
    EXPECT_FALSE(QFileInfo::exists(tf.SurveyFile(QStringLiteral("fre"))));
    // Here [n] is the record's number, not the question's. The blank line at the end comes from
    // the text of record 3, which brings its own line break before the listing adds one.
    EXPECT_EQ(tf.HoleFreieAntworten(1, true, false),
              QStringLiteral("[1]\r\nErste {*Antwort*}\r\n[3]\r\nZeile eins\r\nZeile zwei\r\n\r\n"));
}

// A record's number is its place among the records there are, also after records were deleted
// in the middle (a gap in the references) or at the start.
TEST_F(FreeTextTest, NumbersArePlacesAmongTheRecordsLeft) {
    // Places count from 1, so place 2 becomes OFFSET 1 in the order of the references. A failed
    // ASSERT leaves only this lambda, and the test then goes on.
    auto loeschen = [&](int platz) {
        const QVariant r = a(QStringLiteral("SELECT RefNrA FROM answers ORDER BY RefNrA LIMIT 1 OFFSET ?"), {platz - 1});
        ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("DELETE FROM answers WHERE RefNrA = ?"), {r}));
    };
    loeschen(2);
    EXPECT_EQ(tf.HoleFreieAntworten(1, true, false),
              QStringLiteral("[1]\r\nErste {*Antwort*}\r\n[2]\r\nZeile eins\r\nZeile zwei\r\n\r\n"));
    EXPECT_EQ(tf.HoleFreieAntworten(2, true, false), QStringLiteral("[2]\r\n\"\"\r\n[3]\r\ngefiltert\r\n"));
    // Without the filter the marked record is listed as well. It was the fourth and is now Nr 3,
    // since the second record is gone.
    EXPECT_EQ(tf.SaveFreie2Fre(false, false, false),
              QStringLiteral("--- Nr 1 ---\r\n[1] Erste {*Antwort*}\r\n[3] Zweite Antwort\r\n--- Nr 2 ---\r\n"
                             "[1] Zeile eins\r\nZeile zwei\r\n--- Nr 3 ---\r\n[2] gefiltert\r\n"));
    loeschen(1);
    EXPECT_EQ(tf.HoleFreieAntworten(2, true, false), QStringLiteral("[1]\r\n\"\"\r\n[2]\r\ngefiltert\r\n"));
    // With false as second argument each text gets a plain >> in place of the line with the
    // record's number.
    EXPECT_EQ(tf.HoleFreieAntworten(2, false, false), QStringLiteral(">> \"\"\r\n>> gefiltert\r\n"));
}

TEST_F(FreeTextTest, WriteFailuresAreReported) {
    // A folder can't be opened as a file even by root, so this failure doesn't depend on the
    // user's rights.
    QDir().mkpath(tf.SurveyFile(QStringLiteral("fre"))); // a folder where the file should go
    bool ok = true;
    tf.SaveFreie2Fre(true, false, false, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(tf.LastError().isEmpty());

    // SchreibFreiAntwort is given no record: it writes to the one TableA stands on, so the table
    // must be open first. The query below finds the text by that record's reference.
    ASSERT_TRUE(tf.TableA.open());
    EXPECT_FALSE(tf.SchreibFreiAntwort(QStringLiteral("R999"), QStringLiteral("x")));
    EXPECT_FALSE(tf.LastError().isEmpty());
    // The text is stored with its square brackets as typed; the {* *} form belongs to the
    // listings.
    EXPECT_TRUE(tf.SchreibFreiAntwort(feld(2), QStringLiteral("neu [x]")));
    EXPECT_EQ(a(QStringLiteral("SELECT %1 FROM openanswers WHERE AntRef = ?").arg(feld(2)), {tf.TableA.value("RefNrA")}).toString(),
              QStringLiteral("neu [x]"));
}

TEST_F(DataTest, RecordTextRoundTripWithDropDownPositions) {
    makeSurvey(QStringLiteral("aff"));
    // Each line holds a code and a label. Positions count from 0 with the prompt line as 0, so x1
    // is 1 and x2 is 2.
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Dropdown = 1, Dropdowntext = ? WHERE Nr = 3"),
                       {QStringLiteral("0;bitte wählen\r\nx1;Bus\r\nx2;Bahn\r\n")});
    // Question 3 starts with 5, a position the list doesn't have, so the 2 expected below can't be
    // a leftover.
    const qint64 r = addRecord({1, QVariant(), 5});
    QStringList lines{QStringLiteral("[2]"), QStringLiteral("Ja {*sicher*}"), QStringLiteral("[3]"), QStringLiteral("x2")};
    ASSERT_TRUE(tf.SchreibSatzFreiantworten(static_cast<int>(r), lines)) << tf.LastError().toStdString();
    // For a plain free text the answers table holds just a 1, while a drop-down answer is stored
    // there as its position.
    EXPECT_EQ(a(QStringLiteral("SELECT %1 FROM answers").arg(feld(2))).toInt(), 1);
    EXPECT_EQ(a(QStringLiteral("SELECT %1 FROM answers").arg(feld(3))).toInt(), 2);
    QStringList back;
    tf.LiesSatzFreiantworten(static_cast<int>(r), back);
    EXPECT_EQ(back, (QStringList{QStringLiteral("[2]"), QStringLiteral("Ja {*sicher*}"), QStringLiteral("[3]"), QStringLiteral("x2")}));

    // A value the drop-down list does not hold empties the answer; an empty text too.
    lines = QStringList{QStringLiteral("[3]"), QStringLiteral("x9"), QStringLiteral("[2]"), QString()};
    // Question 3 now comes before question 2: the [n] line assigns the text, not the order of the
    // lines.
    ASSERT_TRUE(tf.SchreibSatzFreiantworten(static_cast<int>(r), lines));
    EXPECT_TRUE(a(QStringLiteral("SELECT %1 FROM answers").arg(feld(3))).isNull());
    EXPECT_TRUE(a(QStringLiteral("SELECT %1 FROM answers").arg(feld(2))).isNull());
    EXPECT_TRUE(a(QStringLiteral("SELECT %1 FROM openanswers").arg(feld(3))).isNull());
}

TEST_F(DataTest, OrphanedTextsAreRemovedOnceAndLogged) {
    makeSurvey(QStringLiteral("f"));
    addRecord({1});
    // There is no record 17, which makes this text an orphan.
    addText(17, 1, QStringLiteral("verwaist"), false);
    tf.SetOACleared(false);
    tf.FreieBereinigen();
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM openanswers")).toInt(), 0);
    EXPECT_TRUE(tf.isOACleared());
    EXPECT_TRUE(readFile(tf.SurveyFile(QStringLiteral("log"))).trimmed().endsWith("  freie gelöscht: 17"));
    // The flag is set by now, so the second call does nothing and the new orphan stays. Only
    // SetOACleared(false) makes FreieBereinigen look again.
    addText(18, 1, QStringLiteral("später"), false);
    tf.FreieBereinigen();
    EXPECT_EQ(a(QStringLiteral("SELECT count(*) FROM openanswers")).toInt(), 1);
}

TEST_F(DataTest, AnswerSheetFillsPositionsWithoutTouchingTheFreeTextListing) {
    makeSurvey(QStringLiteral("awsf"), 5);
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET descending = 1 WHERE Nr = 3"));
    const qint64 r = addRecord({4, 5, 4, 1});
    addText(r, 4, QStringLiteral("Hallo\r\nWelt"));
    // The values of a and w are bit sums: 4 is box 3, and 5 = 1 + 4 is boxes 1 and 3. The scale
    // stores the point itself, and the 1 at the end of its line marks it as descending. Line
    // breaks are written as <CR><LF> so that each question stays on one line.
    EXPECT_EQ(tf.HoleAntwortbogen(static_cast<int>(r)),
              QStringLiteral("a;5;False;4;\r\nw;5;False;5;\r\ns;5;False;4;1\r\nf;1;False;1;Hallo<CR><LF>Welt\r\n"));

    tf.SaveFreie2FreSorted(true, false, false);
    const QByteArray ans = readFile(tf.SurveyFile(QStringLiteral("ans")));
    // Two empty files would also be equal, so the comparison at the end proves something only if
    // the listing has content.
    ASSERT_FALSE(ans.isEmpty());

    const QString pos = QStringLiteral(
        "kopf\r\n"
        "f;1;1;0;1;0;0;0;0;0;a\r\n"
        "k;1;1;0;1;3;0;0;0;0;a\r\n"
        "k;1;1;0;1;2;0;0;0;0;a\r\n"
        "k;1;1;0;2;1;0;0;0;0;w\r\n"
        "k;1;1;0;2;3;0;0;0;0;w\r\n"
        "k;1;1;0;3;2;0;0;0;0;s\r\n"
        "f;1;1;0;4;0;0;0;0;0;f\r\n"
        "t;1;1;0;0;1;0;0;0;0;f\r\n");
    writeFile(QStringLiteral("positions.txt"), pos.toUtf8());
    ASSERT_TRUE(tf.erweiterePosListUmAntworten(static_cast<int>(r))) << tf.LastError().toStdString();
    // Ticked boxes get ;1 appended. Question 3 is descending with 5 points, so value 4 lies in box
    // 5 + 1 - 4 = 2. The t line, which came without a question number, receives question 4 and the
    // text; the heading and the f lines stay as they were.
    EXPECT_EQ(QString::fromUtf8(readFile(path(QStringLiteral("positions.txt")))),
              QStringLiteral("kopf\r\n"
                             "f;1;1;0;1;0;0;0;0;0;a\r\n"
                             "k;1;1;0;1;3;0;0;0;0;a;1\r\n"
                             "k;1;1;0;1;2;0;0;0;0;a\r\n"
                             "k;1;1;0;2;1;0;0;0;0;w;1\r\n"
                             "k;1;1;0;2;3;0;0;0;0;w;1\r\n"
                             "k;1;1;0;3;2;0;0;0;0;s;1\r\n"
                             "f;1;1;0;4;0;0;0;0;0;f\r\n"
                             "t;1;1;0;4;4;0;0;0;0;f;Hallo<CR><LF>Welt\r\n"));
    EXPECT_EQ(readFile(tf.SurveyFile(QStringLiteral("ans"))), ans);
    EXPECT_TRUE(QFileInfo::exists(tf.AntwortbogenDateiName()));
}

TEST_F(DataTest, NumbersInReadOutsCarryNoGroupSeparators) {
    makeSurvey(QStringLiteral("m"));
    const qint64 r = addRecord({1234.5});
    addRecord({1234567});
    // A default-constructed QLocale is a copy of the current default. That default holds for the
    // whole process, so it is put back before the checks to keep later tests unaffected.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString bogen = tf.HoleAntwortbogen(static_cast<int>(r));
    const QString liste = tf.HoleAntwortenliste(1);
    QLocale::setDefault(vorher);
    // German number format would group these as 1.234,5 and 1.234.567. Only the decimal comma may
    // remain.
    EXPECT_EQ(bogen, QStringLiteral("m;1;False;1234,5;\r\n"));
    EXPECT_EQ(liste, QStringLiteral("1234,5\r\n1234567\r\n"));
}
