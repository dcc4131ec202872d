// Building reports without a window: the rows per kind and question type, their texts, the counts
// against SQL run by sqlite3, the record filter from the command line (the survey's marks and
// filter list untouched), the left/right list and the command line itself.
#include "common/counting/frabosform.h"
#include "common/surveydb/tableform.h"
#include "platform/report/reportexport.h"
#include "report/core/berichtsargument.h"
#include "report/core/berichtskern.h"
#include "report/core/berichtsvorlagen.h"
#include "report/core/minigraph.h"
#include "berichtsumfrage.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// An unreadable file gives an empty array instead of a test failure; otherwise the digest covers
// every byte, so two calls differ after any change to the content.
QByteArray pruefsumme(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Questions: 1 a (3 items), 2 w (4 items), 3 s from -2 to 2, 4 m, 5 f, 6 a (25 items).
class BerichtsKernTest : public TempDirTest {
protected:
    // The steps build on each other: the survey must be on disk before the core loads it, and the
    // core is made with a reference to the counting form, which therefore comes first. A failed
    // ASSERT here makes gtest skip the test body, but TearDown still runs. The German locale goes
    // with the decimal commas in the expected texts.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        qdf = path(QStringLiteral("Umfrage.qdf"));
        BerichtsUmfrageAnlegen(qdf);
        qda = path(QStringLiteral("Umfrage.qda"));
        frabos = std::make_unique<TfrabosForm>();
        kern = std::make_unique<TBerichtsKern>(*frabos);
        QString err;
        ASSERT_TRUE(kern->FragebogenLaden(qdf, &err)) << err.toStdString();
        ASSERT_TRUE(kern->HatAntworten());
        ASSERT_TRUE(db.OpenBerichtsDB(TBerichtsDB::DateiName(qdf), &err)) << err.toStdString();
    }
    // The core goes before the form it was given by reference. The default locale holds for the
    // whole process, so it is put back for tests that follow.
    void TearDown() override {
        db.Schliessen();
        kern.reset();
        frabos.reset();
        QLocale::setDefault(QLocale::c());
    }
    // Builds the name of the answer column from the question's reference number. Questions count
    // from 1 and Zeilen from 0, so the questionnaire must be loaded when this is called.
    QString feld(int nr) { return QStringLiteral("R") + kern->Zeilen.at(nr - 1).refNr; }
    // Runs the report into the report database and reads the stored rows back, so the tests see
    // what was written there. A failed run is recorded by EXPECT only, and the rows are returned
    // all the same. Several runs in one test each expect just their own rows, not those of the run
    // before.
    QList<TBerichtsDB::Zeile> bauen(int art, TBerichtsOptionen opt = {}) {
        QString err;
        EXPECT_TRUE(kern->FillAuswertungen(art, db, graph, opt, &err)) << err.toStdString();
        return db.Auswertungen();
    }
    QString qdf, qda;
    // Declared before the core, so that the core is also destroyed first when the members go in
    // reverse order.
    std::unique_ptr<TfrabosForm> frabos;
    std::unique_ptr<TBerichtsKern> kern;
    TBerichtsDB db;
    TMiniGraph graph;
};

TEST_F(BerichtsKernTest, ColumnReportGivesOneRowPerCountableQuestionWithItsTexts) {
    EXPECT_TRUE(bauen(Saeulen).isEmpty()); // nothing chosen
    kern->AuswahlSetzen(1);
    const auto rows = bauen(Saeulen);
    ASSERT_EQ(rows.size(), 5); // the free text is skipped
    for (int i = 0; i < rows.size(); ++i) {
        // The number counts the rows written, not the questions: with question 5 skipped, the row
        // of question 6 carries 5.
        EXPECT_EQ(rows[i].awRefNr, i + 1);
        // The picture is stored as encoded image data; a null image would mean that it cannot be
        // decoded.
        EXPECT_FALSE(QImage::fromData(rows[i].Grafik).isNull());
    }
    EXPECT_EQ(rows[0].Titel, QStringLiteral("Gefällt es?"));
    EXPECT_EQ(rows[0].Items, QStringLiteral("[N=12] \r\n<b>a</b>:ja |<b>b</b>:nein |<b>c</b>:weiß nicht "));
    EXPECT_TRUE(rows[1].Items.startsWith(QStringLiteral("[N=12] \r\n<b>A</b>:rot |<b>B</b>:grün |")));
    // -2..2, every answer in item 3: mean and median 0.
    EXPECT_EQ(rows[2].Items, QStringLiteral("[N=12]   MW: 0,000000  Median: 0,000000\r\n-2 sehr schlecht .. 2 sehr gut\r\n"));
    // N and the mean of the number question as SQL counts them.
    const QString n = sqlite(qda, QStringLiteral("SELECT count(%1) FROM answers").arg(feld(4)));
    // SQL's count(column) and avg both pass over NULL, so N and the mean cover only the records
    // that have a value in this question.
    const double mw = sqlite(qda, QStringLiteral("SELECT avg(%1) FROM answers").arg(feld(4))).toDouble();
    EXPECT_TRUE(rows[3].Items.startsWith(QStringLiteral("[N=%1]   MW: %2  Median: ").arg(n, BerichtsZahl(mw))))
        << rows[3].Items.toStdString();
    EXPECT_TRUE(rows[3].Items.contains(QStringLiteral("\r\n2 .. 10"))) << rows[3].Items.toStdString();
    // 25 items: letters only.
    EXPECT_TRUE(rows[4].Items.startsWith(QStringLiteral("[N=12] \r\n<b>a</b>;<b>b</b>;<b>c</b>;")));
    EXPECT_FALSE(rows[4].Items.contains(QStringLiteral("Wahl")));
}

// Selecting by type letter instead of by question picks questions 3 and 4 here, hence two rows per
// report. As every answer to question 3 is the same item, its deviation is 0.
TEST_F(BerichtsKernTest, MeanAndBoxReportsWriteTheirStatistics) {
    kern->TypAuswaehlen(QLatin1Char('s'), true);
    kern->TypAuswaehlen(QLatin1Char('m'), true);
    auto rows = bauen(Mittelwerte);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Items, QStringLiteral("[N=12]   MW: 0,000000  Abw.: 0,000000\r\n-2 sehr schlecht .. 2 sehr gut\r\n"));
    rows = bauen(Boxplots);
    ASSERT_EQ(rows.size(), 2);
    // Compared in full: unlike the mean report, the box report puts no line break behind the scale
    // line.
    EXPECT_EQ(rows[0].Items, QStringLiteral("[N=12] Median: 0,000000\r\n-2 sehr schlecht .. 2 sehr gut"));
    EXPECT_TRUE(rows[1].Items.startsWith(QStringLiteral("[N=12] Median: 5,000000\r\n2 .. 10")));
}

TEST_F(BerichtsKernTest, CommandLineFiltersCountWhatSqlSelectsAndLeaveTheSurveyAlone) {
    // Taken before the first filter is set, to be compared after the core has closed.
    const QByteArray qdaVorher = pruefsumme(qda);
    const QString marksVorher = sqlite(qda, QStringLiteral("SELECT group_concat(MX) FROM answers"));
    kern->AuswahlSetzen(1);
    struct Fall {
        int frage;
        QString wert;
        QString where; // the same selection in SQL, %1 = the question's field
        QString zeile; // the start of the foreword's filter line
    };
    // Choices are stored as bits, the first item being 1: B is the second item and so bit 2, C the
    // third and so bit 4. The number range takes in fractions of its upper end, so 7.5 still
    // belongs to 3..7 while 8 does not.
    const QList<Fall> faelle{
        {1, QStringLiteral("B"), QStringLiteral("%1 & 2"), QStringLiteral("Filter:  1 -(B)nein")},
        {4, QStringLiteral("3..7"), QStringLiteral("%1 >= 3 AND %1 < 8"), QStringLiteral("Filter:  3..7")},
        {2, QStringLiteral("C"), QStringLiteral("%1 & 4"), QStringLiteral("Filter:  2 -(c)blau")},
    };
    // The filters follow each other without a reset, and each count must match its own condition
    // alone: a new filter replaces the last one and does not narrow it further.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert.toStdString());
        QString err;
        ASSERT_TRUE(kern->AussenfilterSetzen(f.frage, f.wert, &err)) << err.toStdString();
        const QString n = sqlite(qda, QStringLiteral("SELECT count(*) FROM answers WHERE ") + f.where.arg(feld(f.frage)));
        EXPECT_EQ(QString::number(kern->GezaehlteSaetze()), n);
        const auto rows = bauen(Saeulen);
        ASSERT_FALSE(rows.isEmpty());
        // The N in the row text must follow the filter too, not only the core's own record count.
        EXPECT_TRUE(rows[0].Items.startsWith(QStringLiteral("[N=%1] ").arg(n))) << rows[0].Items.toStdString();
        EXPECT_TRUE(kern->FilterZeile().startsWith(f.zeile)) << kern->FilterZeile().toStdString();
    }
    // Free text: the records whose text holds the word.
    ASSERT_TRUE(kern->AussenfilterSetzen(5, QStringLiteral("Hund")));
    EXPECT_EQ(kern->GezaehlteSaetze(), 3);

    // Refused, with the question named, and the report then covers every record.
    QString err;
    EXPECT_FALSE(kern->AussenfilterSetzen(99, QStringLiteral("A"), &err));
    EXPECT_TRUE(err.contains(QStringLiteral("99"))) << err.toStdString();
    EXPECT_FALSE(kern->AussenfilterSetzen(4, QStringLiteral("drei"), &err));
    EXPECT_TRUE(err.contains(QStringLiteral("Frage 4"))) << err.toStdString();
    // The free text filter before had left 3 records. All 12 count again, so a refused filter also
    // drops the one that was in force.
    EXPECT_EQ(kern->GezaehlteSaetze(), 12);
    EXPECT_TRUE(kern->FilterZeile().isEmpty());

    // Closed before comparing, so that anything written on closing would show up in the marks and
    // the checksum.
    kern->Schliessen();
    EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT group_concat(MX) FROM answers")), marksVorher);
    EXPECT_EQ(pruefsumme(qda), qdaVorher);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Umfrage.flt"))));
}

// The list reuses the question rows: typ takes the whole part of the answer and items the digit
// behind the point. No question is selected here, yet the report has a row for every entry.
TEST_F(BerichtsKernTest, LeftRightListReadsTheFirstRecordByReferenceField) {
    QString err;
    ASSERT_TRUE(kern->LinksRechtsListeBilden(&err)) << err.toStdString();
    // Question 4 holds 3.4 in the first record: value 3, deviation 4.
    EXPECT_EQ(kern->Zeilen.at(3).typ, QStringLiteral("3"));
    EXPECT_EQ(kern->Zeilen.at(3).items, QStringLiteral("4"));
    const auto rows = bauen(LinksRechts);
    EXPECT_EQ(rows.size(), kern->Zeilen.size());
}

TEST_F(BerichtsKernTest, PdfOfAColumnReportShowsTextsAndCharts) {
    if (!toolAvailable(QStringLiteral("pdftotext")) || !toolAvailable(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "poppler-utils missing";
    kern->AuswahlSetzen(1);
    const auto rows = bauen(Saeulen);
    TReportTemplate t;
    QString err;
    ASSERT_TRUE(BerichtsVorlageLaden(false, false, t, &err)) << err.toStdString();
    BerichtsTexteSetzen(t, QStringLiteral("Teil 1;Teil 2"), QString(), QStringLiteral("Hinweise:"),
                        QStringLiteral("Zusammenfassung: gut"), qdf);
    TReportRows data(QStringLiteral("test1"));
    // The keys are the field names under which the report rows hand over title, text and picture.
    for (const auto& r : rows)
        data.append({{QStringLiteral("Titel"), r.Titel}, {QStringLiteral("Items"), r.Items}, {QStringLiteral("Grafik"), r.Grafik}});
    const QString pdf = path(QStringLiteral("b.pdf"));
    ASSERT_TRUE(SaveReportPdf(TReportEngine::prepare(t, {&data}), pdf, &err)) << err.toStdString();
    // The dash as output name makes pdftotext write to standard output, where runTool picks the
    // text up.
    const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).out);
    for (const QString& s : {QStringLiteral("Teil 1"), QStringLiteral("Teil 2"), QStringLiteral("Gefällt es?"),
                             QStringLiteral("[N=12]"), QStringLiteral("MW: 0,000000"), QStringLiteral("Zusammenfassung: gut"),
                             QStringLiteral("Umfrage.qdf")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString();
    // Page 1 alone is drawn, at 50 dpi to keep the pixel loop short. The tool appends the page
    // number to the given name, hence seite-1.png below.
    ASSERT_TRUE(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QStringLiteral("1"),
                                                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf,
                                                     path(QStringLiteral("seite"))}).ok());
    const QImage seite(path(QStringLiteral("seite-1.png")));
    ASSERT_FALSE(seite.isNull());
    // The light blue of the columns stands in the right half, where the pictures are.
    int blau = 0;
    for (int y = 0; y < seite.height(); ++y)
        for (int x = seite.width() / 2; x < seite.width(); ++x) {
            const QColor c = seite.pixelColor(x, y);
            // Each comparison gives 0 or 1, so the sum counts matching pixels. The target is red
            // 150, green 187, blue 250, and each channel may be off by up to 11; red, for
            // instance, passes from 139 to 161.
            blau += std::abs(c.red() - 0x96) < 12 && std::abs(c.green() - 0xBB) < 12 && std::abs(c.blue() - 0xFA) < 12;
        }
    EXPECT_GT(blau, 50);
}

// The lookup is a set of names, so no files are needed. An & or | that belongs to an existing path
// stays in it, as in /d/a&b/x.qdf. Behind the path, a start code is split off only if it stands
// before the filter: |9&filter=2:B gives both parts, while in &filter=2:B|9 the |9 stays in the
// filter value.
TEST(BerichtsArgument, FilterAndStartCodeAreTakenOnlyWhereThePathEnds) {
    const QSet<QString> dateien{QStringLiteral("/d/a&b/x.qdf"), QStringLiteral("/d/x|y.qdf"), QStringLiteral("/d/x.qdf")};
    auto existiert = [&](const QString& p) { return dateien.contains(p); };
    struct Fall {
        QString arg, pfad, filter, code;
    };
    for (const Fall& f : QList<Fall>{
             {QStringLiteral("/d/x.qdf"), QStringLiteral("/d/x.qdf"), {}, {}},
             {QStringLiteral("/d/x.qdf&filter=3:A"), QStringLiteral("/d/x.qdf"), QStringLiteral("filter=3:A"), {}},
             {QStringLiteral("/d/x.qdf&FILTER=3:a:b"), QStringLiteral("/d/x.qdf"), QStringLiteral("FILTER=3:a:b"), {}},
             {QStringLiteral("/d/a&b/x.qdf"), QStringLiteral("/d/a&b/x.qdf"), {}, {}},
             {QStringLiteral("/d/x|y.qdf"), QStringLiteral("/d/x|y.qdf"), {}, {}},
             {QStringLiteral("/d/x.qdf|1"), QStringLiteral("/d/x.qdf"), {}, QStringLiteral("1")},
             {QStringLiteral("/d/x.qdf&filter=2:B|9"), QStringLiteral("/d/x.qdf"), QStringLiteral("filter=2:B|9"), {}},
             {QStringLiteral("/d/x.qdf|9&filter=2:B"), QStringLiteral("/d/x.qdf"), QStringLiteral("filter=2:B"), QStringLiteral("9")},
         }) {
        const TBerichtsArgument a = BerichtsArgumentZerlegen(f.arg, existiert);
        EXPECT_EQ(a.pfad, f.pfad) << f.arg.toStdString();
        EXPECT_EQ(a.filter, f.filter) << f.arg.toStdString();
        EXPECT_EQ(a.startcode, f.code) << f.arg.toStdString();
    }
    int frage = 0;
    QString wert, err;
    // Only the first colon separates question and value, so further colons stay in the value. The
    // keyword is accepted in any case.
    EXPECT_TRUE(AussenfilterLesen(QStringLiteral("Filter=3:A:B"), frage, wert));
    EXPECT_EQ(frage, 3);
    EXPECT_EQ(wert, QStringLiteral("A:B"));
    EXPECT_FALSE(AussenfilterLesen(QStringLiteral("filter=x:A"), frage, wert, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("\"x\""))) << err.toStdString();
}

TEST_F(BerichtsKernTest, ADateFilterOnADateFieldKeepsTheRecordsOfItsRange) {
    // Fetched while the survey is still loaded, because feld reads the core's rows.
    const QString f5 = feld(5);
    // The core lets go of the survey before sqlite3 changes both files from outside; loading it
    // again below brings in the new date flag.
    kern->Schliessen();
    // Question 5 becomes a date field; its texts are the days 1 to 9 of May 2024.
    sqlite(qdf, QStringLiteral("UPDATE questions SET Datumsfeld = 1 WHERE Nr = 5"));
    // The remainder plus 1 stays between 1 and 9, so one digit always fits behind the fixed zero:
    // rowid 1 becomes 2024-05-02, rowid 9 becomes 2024-05-01.
    sqlite(qda, QStringLiteral("UPDATE openanswers SET %1 = '2024-05-0' || (rowid % 9 + 1)").arg(f5));
    ASSERT_TRUE(kern->FragebogenLaden(qdf));
    QString err;
    ASSERT_TRUE(kern->AussenfilterSetzen(5, QStringLiteral("02.05.2024 - 04.05.2024"), &err)) << err.toStdString();
    // Both ends of the range count. Dates written year first sort as text in calendar order, which
    // lets BETWEEN work on the strings.
    const QString n = sqlite(qda, QStringLiteral("SELECT count(*) FROM answers a JOIN openanswers o ON o.AntRef = a.RefNrA "
                                                 "WHERE o.%1 BETWEEN '2024-05-02' AND '2024-05-04'").arg(f5));
    EXPECT_EQ(QString::number(kern->GezaehlteSaetze()), n);
    // Keeps the comparison above from passing with nothing selected on either side.
    EXPECT_NE(n, QStringLiteral("0"));
}

// Has the temporary directory only; the test makes its own survey without answers.
class BerichtsKernLeer : public TempDirTest {};

TEST_F(BerichtsKernLeer, ASurveyWithoutRecordsGivesTheMessageAndNoLeftRightReport) {
    const QString qdf = path(QStringLiteral("leer.qdf"));
    {
        // The inner block destroys the table form before the core opens the file it created.
        TTableForm tf;
        SurveyBuilder(tf).createTyped(qdf, QStringLiteral("asm"));
    }
    TfrabosForm frabos;
    TBerichtsKern kern(frabos);
    // Loading succeeds without any records; the lack of answers is reported by HatAntworten and by
    // the left/right list.
    ASSERT_TRUE(kern.FragebogenLaden(qdf));
    EXPECT_FALSE(kern.HatAntworten());
    QString err;
    EXPECT_FALSE(kern.LinksRechtsListeBilden(&err));
    EXPECT_EQ(err, QStringLiteral("Die Befragung enthält noch keine Antworten!"));
    TBerichtsDB db;
    ASSERT_TRUE(db.OpenBerichtsDB(TBerichtsDB::DateiName(qdf)));
    TMiniGraph graph;
    // The report is refused as well, and the opened report database stays without rows.
    EXPECT_FALSE(kern.FillAuswertungen(LinksRechts, db, graph, {}, &err));
    EXPECT_TRUE(db.Auswertungen().isEmpty());
}
