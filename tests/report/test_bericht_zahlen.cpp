// The report's numbers and choices: statistics written in fixed point with six decimals, a free
// question with a term list never counted, a number offered as a list counted as a number, and a
// report asked for without a countable question comes out with its texts and no rows.
#include "common/counting/frabosform.h"
#include "platform/ui/modalresponder.h"
#include "report/core/berichtskern.h"
#include "report/windows/berichtsvorschau.h"
#include "report/windows/ovreportform.h"
#include "reportfenster.h"
#include "surveybuilder.h"
#include "testprompt.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(BerichtsZahlen, SixDecimalsInFixedPoint) {
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        double wert;
        const char* text;
    } faelle[] = {{3, "3,000000"},         {0, "0,000000"},           {2.5, "2,500000"},
                  {1.0 / 3, "0,333333"},   {-2.125, "-2,125000"},     {12345.6789, "12345,678900"},
                  {5.0000004, "5,000000"}, {2.0000005001, "2,000001"}};
    for (const auto& f : faelle)
        EXPECT_EQ(BerichtsZahl(f.wert), QString::fromLatin1(f.text)) << f.wert;
    QLocale::setDefault(vorher);
}

using BerichtWahlTest = ReportFenster;

TEST_F(BerichtWahlTest, TheStatisticsLinesOfARealReportHaveSixDecimals) {
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), qdf});
    f.Kern().TypAuswaehlen(QLatin1Char('s'), true);
    texteMerken(f);
    ScopedModalResponder antwort([](QDialog*) { return 1; });
    ASSERT_TRUE(f.BerichtBtnClick(Saeulen));
    // The scale from -2 to 2 whose answers all lie in its middle: mean and median 0.
    EXPECT_TRUE(texte.contains(QStringLiteral("MW: 0,000000  Median: 0,000000"))) << texte.toStdString();
    ASSERT_TRUE(f.BerichtBtnClick(Mittelwerte));
    EXPECT_TRUE(texte.contains(QStringLiteral("MW: 0,000000  Abw.: 0,000000"))) << texte.toStdString();
}

TEST_F(BerichtWahlTest, NothingCountableChosenGivesTheReportWithItsTextsAndNoRows) {
    TestPrompt prompt(true);
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), qdf});
    f.HeaderEd->setText(QStringLiteral("Kopf des Berichts"));
    f.VorwortMemo->setPlainText(QStringLiteral("Ein Vorwort"));
    f.conclusionMemo->setPlainText(QStringLiteral("Ein Schluss"));
    int gezeigt = 0;
    texteMerken(f);
    ScopedModalResponder antwort([&](QDialog*) {
        ++gezeigt;
        return 1;
    });
    // Nothing chosen, then only the free question (number 5).
    for (bool nurFrei : {false, true}) {
        SCOPED_TRACE(nurFrei);
        f.Kern().AuswahlSetzen(2);
        if (nurFrei)
            f.Kern().AuswahlUmschalten(4);
        for (int art : {Saeulen, Mittelwerte, Boxplots}) {
            SCOPED_TRACE(art);
            gezeigt = 0;
            texte.clear();
            EXPECT_TRUE(f.BerichtBtnClick(art));
            EXPECT_EQ(gezeigt, 1);
            for (const char* t : {"Kopf des Berichts", "Ein Vorwort", "Ein Schluss", "Meine Umfrage.qdf"})
                EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t << "\n" << texte.toStdString();
            EXPECT_FALSE(texte.contains(QStringLiteral("[N="))) << texte.toStdString();
        }
    }
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join(QLatin1Char('\n')).toStdString();
}

// A free text with a term list stores its texts; the report never counts it, chosen or not.
TEST_F(BerichtWahlTest, AFreeQuestionWithATermListIsNeverCounted) {
    const QString liste = path(QStringLiteral("liste.qdf"));
    {
        TTableForm tf;
        SurveyBuilder b(tf);
        b.create(liste, {TestFrage{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")},
                         ListenFrage(QLatin1Char('F'), {QStringLiteral("5;Chor"), QStringLiteral("6;Theater")})});
        b.createAnswers();
        for (int i = 0; i < 4; ++i) {
            const qint64 ref = b.addRecord({1 + i % 2, 1});
            b.addText(ref, 2, i % 2 ? QStringLiteral("Chor") : QStringLiteral("Theater"));
        }
    }
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), liste});
    ASSERT_EQ(f.Kern().Zeilen.size(), 2);
    f.AlleBtn->click();
    texteMerken(f);
    ScopedModalResponder antwort([](QDialog*) { return 1; });
    ASSERT_TRUE(f.BerichtBtnClick(Saeulen));
    // One row: the single choice; the list question's texts counted nowhere.
    EXPECT_TRUE(texte.contains(QStringLiteral("[N=4]"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("Chor"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("Theater"))) << texte.toStdString();
}

// A number offered as a list ("M") stores numbers as a number question ("m") does: the report lists,
// chooses and counts it as one, with the same figures as the same answers stored as "m".
TEST_F(BerichtWahlTest, ANumberOfferedAsAListIsCountedAsANumber) {
    const QString zahlen = path(QStringLiteral("zahlen.qdf"));
    {
        TTableForm tf;
        SurveyBuilder b(tf);
        TestFrage zahl{QLatin1Char('m'), 1, QStringLiteral("Jahre")};
        zahl.frage = QStringLiteral("Alter");
        zahl.maxWert = 20;
        TestFrage liste = ListenFrage(QLatin1Char('M'), {QStringLiteral("5;5"), QStringLiteral("10;10")},
                                      QStringLiteral("Jahre"));
        liste.frage = zahl.frage;
        liste.maxWert = zahl.maxWert;
        b.create(zahlen, {TestFrage{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}, liste, zahl});
        b.createAnswers();
        const QList<QVariant> werte = {5, 10, 10, QVariant(), 15, 5, 20};
        for (int i = 0; i < werte.size(); ++i)
            b.addRecord({1 + i % 2, werte.at(i), werte.at(i)});
    }
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), zahlen});
    ASSERT_EQ(f.Kern().Zeilen.size(), 3);
    const TFrageZeile& listeZeile = f.Kern().Zeilen.at(1);
    const TFrageZeile& zahlZeile = f.Kern().Zeilen.at(2);
    EXPECT_EQ(listeZeile.typ, zahlZeile.typ);
    EXPECT_EQ(listeZeile.items, zahlZeile.items);
    EXPECT_TRUE(TBerichtsKern::Auswertbar(listeZeile));
    // The button of the number questions chooses both.
    f.Kern().AuswahlSetzen(2);
    f.Kern().TypAuswaehlen(QLatin1Char('m'), true);
    EXPECT_TRUE(listeZeile.gewaehlt);
    EXPECT_TRUE(zahlZeile.gewaehlt);
    texteMerken(f);
    ScopedModalResponder antwort([](QDialog*) { return 1; });
    for (int art : {Saeulen, Mittelwerte, Boxplots}) {
        SCOPED_TRACE(art);
        QString bericht[2];
        for (int i : {0, 1}) {
            f.Kern().AuswahlSetzen(2);
            f.Kern().AuswahlUmschalten(1 + i);
            ASSERT_TRUE(f.BerichtBtnClick(art));
            bericht[i] = texte;
        }
        EXPECT_EQ(bericht[0], bericht[1]);
        EXPECT_TRUE(bericht[1].contains(QStringLiteral("N=6"))) << bericht[1].toStdString();
    }
}
