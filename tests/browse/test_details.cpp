// What the questionnaire browser reads of a questionnaire: the detail rows and their error rows,
// the question list, the TAN view and the details table's filters; nothing it reads changes.
#include "browse/core/fragebogendetails.h"
#include "tests/fixtures/dsp/dspsurveyfiles.h"
#include "tests/support/surveybuilder.h"
#include "tests/support/tempdir.h"

#include "platform/sql/sqldatabase.h"

#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Builds small surveys on disk, reads them through the functions behind the browser and compares
// the rows they give. A survey is the .qdf with its neighbours of the same base name, and the
// tests add, damage or delete these one at a time to see which row changes. The filter test at the
// end needs no files: it feeds hand-made value lists, laid out like the seventeen detail rows, to
// the row filter.
class DetailsTest : public TempDirTest {
protected:
    // A survey of three questions with `datensaetze` answer records.
    QString umfrage(const QString& rel, int datensaetze = 2) {
        const QString qdf = path(rel);
        QDir().mkpath(QFileInfo(qdf).absolutePath());
        TTableForm tf;
        SurveyBuilder b(tf);
        // Five steps in descending order, which the question list must show as "5 .. 1".
        TestFrage skala{'s', 5};
        skala.descending = true;
        TestFrage frei{'f', 3};
        frei.maxWert = 250;
        // The semicolon and the line break are there on purpose: the question list must give them
        // back as ",." and "<br>".
        frei.frage = QStringLiteral("Was noch; und\r\nwarum?");
        // Five questions in all, so the row "Fragen" must say 5. The list question has two entries
        // of the form number;text.
        b.create(qdf, {TestFrage{'a', 4}, skala, frei, ListenFrage('F', {"1;eins", "2;zwei"}), TestFrage{'m', 1, "kg"}});
        b.createAnswers();
        for (int i = 0; i < datensaetze; ++i)
            b.addRecord({1, 2});
        // The tables are deactivated so that the reader, and the test that drops a table, meet
        // files no longer in use here.
        tf.SetAllActive(false);
        return qdf;
    }
    // Writes the .edq beside the survey: chopped(4) takes off ".qdf", so "t.qdf" leads to "t.edq".
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    static void edq(const QString& qdf, const QString& text) {
        QFile f(qdf.chopped(4) + ".edq");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // The row captions in order, so that a missing or displaced row shows up in one comparison.
    static QStringList items(const TFragebogenDetails& d) {
        QStringList i;
        for (const TDetailZeile& z : d.zeilen)
            i << z.item;
        return i;
    }
};

TEST_F(DetailsTest, AFullSurveyShowsItsSeventeenRowsAndStaysAsItWas) {
    const QString qdf = umfrage("Kunden/Kunden Umfrage.qdf", 3);
    edq(qdf, "[DSPInfo]\r\nServerName=Testpunkt\r\nDSPFbgname=kunden7\r\nDSPediturl=https://dsp.example/edit/k7\r\n"
             "Vorname=Anna\r\nName=Muster\r\nfbgregistered=1\r\n[Form]\r\nclassicandmobile=1\r\n"
             "[Security]\r\nTAN=1\r\nusePin=1\r\nPINtext=Geheimwort ä\r\n");
    writeFile("Kunden/Kunden Umfrage.htm", "<html></html>");
    writeFile("Kunden/positions/positions1.txt", "1");
    writeFile("Kunden/positions/positions2.txt", "2");
    writeFile("Kunden/positions/andere.txt", "3");
    // Taken after the last file is written, so a difference at the end can only come from the
    // reading.
    const auto vorher = FolderHashes(path());

    const TFragebogenDetails d = ReadQuestionnaireDetails(qdf);
    EXPECT_EQ(items(d), (QStringList{"Fragebogen", "Datei", "Fragen", "Datum", "Antworten", "Scans", "DSP",
                                     "Name auf DSP", "URL", "Anmelder", "angemeldet", "Classic", "Mobile", "Cla&Mob",
                                     "TAN", "usePin", "PINtext"}));
    // Three answer records give "3". The scans are "2" because andere.txt lies in the same folder
    // but does not count. The blank in " ja" of usePin belongs to the value, and the PIN filter
    // below is tested with the same text.
    EXPECT_EQ(d.werte(), (QStringList{qdf, "Kunden Umfrage.qdf", "5", QDate::currentDate().toString("yyyy.MM.dd"), "3",
                                      "2", "Testpunkt", "kunden7", "https://dsp.example/edit/k7", "Anna Muster", "ja",
                                      "ja", "nein", "ja", "ja", " ja", "Geheimwort ä"}));
    EXPECT_EQ(d.zeilen[0].aktion, QStringLiteral("Windows Explorer"));
    EXPECT_EQ(d.zeilen[5].aktion, QStringLiteral("Druckbogen zeigen"));
    EXPECT_EQ(d.zeilen[8].aktion, QStringLiteral("Webseite zeigen"));
    // Indexes start at 0, so 11 is "Classic" and 12 is "Mobile". The first says "ja" and offers an
    // action, the second says "nein" and offers none.
    EXPECT_EQ(d.zeilen[11].aktion, QStringLiteral("Classicform zeigen"));
    EXPECT_EQ(d.zeilen[12].aktion, QString());

    QList<QStringList> fragen;
    ASSERT_TRUE(FragenListe(qdf, fragen));
    // The size means something different for each type: items for a choice, steps for a scale,
    // lines for free text, whose 250 characters come from maxWert.
    EXPECT_EQ(fragen, (QList<QStringList>{{"1) Frage", "Einfachwahl", "4 Items"},
                                          {"2) Frage", "Skala", "5 .. 1"},
                                          {"3) Was noch,. und<br>warum?", "frei", "3 Zeilen, 250 Zeichen"},
                                          {"4) Frage", "frei", "Liste: 2 Elemente"},
                                          {"5) Frage", "Maßzahl", "kg"}}));
    EXPECT_EQ(FolderHashes(path()), vorher);
}

TEST_F(DetailsTest, ErrorRowsTakeThePlaceOfWhatCannotBeRead) {
    // a text file named .qdf: row 1 names the damage and keeps the path for its action
    const QString text = writeFile("kaputt/text.qdf", "kein Fragebogen");
    TFragebogenDetails d = ReadQuestionnaireDetails(text);
    ASSERT_EQ(d.zeilen.size(), 6);
    EXPECT_EQ(d.zeilen[0].item, QStringLiteral("Fehler: "));
    EXPECT_EQ(d.zeilen[0].wert, QStringLiteral("qdf-Datei beschädigt"));
    EXPECT_EQ(d.zeilen[0].aktion, text);
    EXPECT_EQ(items(d).mid(1), (QStringList{"Datei", "Fragen", "Datum", "Antworten", "Scans"}));
    // The joined text is empty only if each of the five remaining values is empty.
    EXPECT_TRUE(d.werte().mid(1).join("").isEmpty());

    // a .qda without the table answers: row 5 says so and row 6 still counts the scans
    const QString qdf = umfrage("ohne/ohne.qdf");
    {
        // The inner block closes the database before the survey is read again.
        SqlDatabase db;
        ASSERT_TRUE(db.open(path("ohne/ohne.qda")));
        ASSERT_TRUE(db.exec("DROP TABLE answers"));
    }
    QFile::remove(path("ohne/ohne.edq"));
    // Names without the ending .txt count as scans too.
    writeFile("ohne/positions/positions1", "1");
    writeFile("ohne/positions/positions2", "2");
    d = ReadQuestionnaireDetails(qdf);
    ASSERT_EQ(d.zeilen.size(), 6); // no .edq: rows 1 to 6
    EXPECT_EQ(d.zeilen[4].item, QStringLiteral("Fehler"));
    EXPECT_EQ(d.zeilen[4].wert, QStringLiteral("answers fehlt"));
    EXPECT_EQ(d.wert(dzScans), QStringLiteral("2"));

    // no .qda, and a damaged one: row 6 stays empty
    QFile::remove(path("ohne/ohne.qda"));
    d = ReadQuestionnaireDetails(qdf);
    EXPECT_EQ(d.wert(dzAntworten), QStringLiteral("- keine qda-Datei -"));
    // The two positions files are still there, so the empty value comes from the missing .qda and
    // not from missing scans.
    EXPECT_EQ(d.wert(dzScans), QString());
    writeFile("ohne/ohne.qda", "kaputt");
    EXPECT_EQ(ReadQuestionnaireDetails(qdf).wert(dzAntworten), QStringLiteral("qda-Datei beschädigt"));
}

TEST_F(DetailsTest, TheTanViewMarksTheUsedTans) {
    const QString qdf = umfrage("t/t.qdf");
    // ta0 holds all ten issued TANs, tan only those still unused. Every third is left out, so
    // TAN3, TAN6 and TAN9 are the used ones and seven remain.
    QByteArray ta0;
    QByteArray tan;
    for (int i = 1; i <= 10; ++i) {
        ta0 += "TAN" + QByteArray::number(i) + "\r\n";
        if (i % 3 != 0)
            tan += "TAN" + QByteArray::number(i) + "\r\n";
    }
    writeFile("t/t.tan", tan);
    QList<QStringList> zeilen;
    ASSERT_TRUE(TanAnsicht(qdf, zeilen));
    EXPECT_EQ(zeilen.size(), 7); // without the issued list: the working list alone
    writeFile("t/t.ta0", ta0);
    ASSERT_TRUE(TanAnsicht(qdf, zeilen));
    ASSERT_EQ(zeilen.size(), 10);
    // A TAN counts as used if it was issued but is gone from the working list: 10 - 7 = 3.
    EXPECT_EQ(std::count_if(zeilen.cbegin(), zeilen.cend(), [](const QStringList& z) { return z[1] == "ja"; }), 3);
    EXPECT_EQ(zeilen[2], (QStringList{"TAN3", "ja"}));
    QFile::remove(path("t/t.tan"));
    // The issued list alone is not enough: without the .tan there is no view, though the .ta0
    // still exists.
    EXPECT_FALSE(TanAnsicht(qdf, zeilen));
}

TEST_F(DetailsTest, TheFirstScanPictureIsTheFirstByName) {
    const QString qdf = umfrage("s/s.qdf");
    EXPECT_EQ(ErsteScanDatei(qdf), QString());
    // b is written before a, so the order of creation cannot pass for the order of names. 0.png
    // would sort first but must not be taken.
    writeFile("s/scan/OK/b.tif", "b");
    writeFile("s/scan/OK/a.tif", "a");
    writeFile("s/scan/OK/0.png", "p");
    EXPECT_EQ(ErsteScanDatei(qdf), path("s/scan/OK/a.tif"));
}

TEST(DetailFilterTest, FiltersAdmitRowsByTheirValues) {
    auto zeile = [](QString fragen, QString antworten, QString scans, QString url, QString angemeldet, QString tan,
                    QString pin) {
        // The places match the seventeen detail rows counted from 0: questions 2, answers 4, scans
        // 5, address 8, registration 10, TAN 14 and PIN 15. If a row moves, this list has to move
        // with it.
        return QStringList{"p", "d", fragen, "2024.01.01", antworten, scans, "S", "n", url, "A", angemeldet,
                           "ja", "nein", "nein", tan, pin, ""};
    };
    const QString url = "https://dsp.example/e";
    struct Fall {
        QStringList werte;
        TDetailFilter filter;
        bool zugelassen;
    };
    // Most filters come as a pair, one row admitted and one refused. Angemeldet needs both the
    // "ja" and a usable address, so "kurz" fails in spite of the "ja". Aus and AlleFehlerhaften
    // give opposite answers for the same two rows.
    const QList<Fall> faelle = {
        {zeile("5", "3", "", "", "", "", ""), TDetailFilter::Aus, true}, // no address needed
        {zeile("5", "qda-Datei beschädigt", "", "", "", "", ""), TDetailFilter::Aus, false},
        {zeile("5", "qda-Datei beschädigt", "", "", "", "", ""), TDetailFilter::AlleFehlerhaften, true},
        {zeile("5", "3", "", "", "", "", ""), TDetailFilter::AlleFehlerhaften, false},
        {zeile("5", "3", "", url, "ja", "", ""), TDetailFilter::Angemeldet, true},
        {zeile("5", "3", "", "kurz", "ja", "", ""), TDetailFilter::Angemeldet, false},
        {zeile("5", "3", "", url, "nein", "", ""), TDetailFilter::Angemeldet, false},
        {zeile("5", "3", "2", "", "", "", ""), TDetailFilter::Scan, true},
        {zeile("5", "3", "", "", "", "", ""), TDetailFilter::Scan, false},
        {zeile("5", "3", "", "", "", "ja", ""), TDetailFilter::TANs, true},
        {zeile("5", "3", "", "", "", "nein", ""), TDetailFilter::TANs, false},
        {zeile("5", "3", "", "", "", "", " ja"), TDetailFilter::PIN, true},
        {zeile("5", "3", "", "", "", "", "nein"), TDetailFilter::PIN, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DetailZeileZulassen(f.werte, f.filter), f.zugelassen) << f.werte.join('|').toStdString();
    // Thousands point and decimal comma are accepted, while an empty text is no number.
    EXPECT_TRUE(IstZahlText("1.000,5"));
    EXPECT_FALSE(IstZahlText(""));
    EXPECT_FALSE(IstZahlText("answers fehlt"));
}

} // namespace
