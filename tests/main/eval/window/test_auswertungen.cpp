// Saved evaluations in the window: the window's state written as a line and applied back, hostile
// lines that change nothing, the list file and its memo, the header checks with their results, an
// unfitting list kept as a copy, stepping through the list, the bubble geometry of old lists.
#include "auswertfixture.h"

#include "common/base/textfile.h"
#include "main/eval/charts/auswertliste.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/saveauswertdlg.h"
#include "main/eval/charts/zrteeexport.h"
#include "platform/ui/modalresponder.h"
#include "main/eval/core/gridmodell.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// A file that cannot be opened reads as an empty string, so a missing list shows up as a failed
// comparison in the calling test.
QString lesen(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The file is opened without text mode, so the "\r\n" in the text reaches the disk unchanged. A
// failed ASSERT here leaves only this helper; the calling test runs on.
void schreiben(const QString& datei, const QString& text) {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

} // namespace

// Each test gets its own small survey and drives one window through bereit(). Most of them turn
// the window's state into a line with AuswertungZuText, change the window or the line, and apply
// it with AuswertungAusText.
class AuswertungenTest : public AuswertTest {
protected:
    // Questions: 1 a, 2 s, 3 w, 4 m.
    void SetUp() override {
        AuswertTest::SetUp();
        umfrage(QStringLiteral("aswm"), 4);
        // One value per question in the order of the letters. The third is a bit mask: 3 in the
        // second record names items 1 and 2.
        const QList<QList<QVariant>> saetze = {{1, 2, 1, 10.5}, {2, 3, 3, 20}, {1, 4, 2, 30}, {3, 1, 1, 15}};
        for (const auto& s : saetze)
            sb->addRecord(s);
    }
    // The chart kind is part of a saved line, so the tests start from a chosen one, the bars.
    TAuswertform& bereit() {
        TAuswertform& w = fenster(4);
        w.BarBtn->click();
        return w;
    }
    // The first line of a list file: the survey's structure signature, "~" and the version the
    // window writes. Loading compares both before it looks at any evaluation.
    QString kopf() { return tf.GetStrukturString() + QStringLiteral("~v2007.11"); }
    // The list is kept twice, as the .qal file and in this column of the survey's database; the
    // tests check that the two agree.
    QString memo() { return sqlite(tf.GetAntDateiName(), QStringLiteral("SELECT fm_qal FROM evalists LIMIT 1")); }
};

TEST_F(AuswertungenTest, WindowStateRoundTrip) {
    TAuswertform& w = bereit();
    // A state away from the defaults: two features, percent, 3D, a hidden legend, bubble A.
    w.merkmal2Btn->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand; without it the button
    // would look pressed but the window would not follow.
    w.merkmal2BtnClick();
    w.MM2SpinEd->setValue(3);
    w.ProzentChk->click();
    w.dreiDBtn->click();
    w.HorBarBtn->click();
    w.LegendeZeigen(false);
    w.AktiverChart()->GetKommentar1()->Visible = true;
    // ";" separates the fields of a saved line, so this text comes back whole only if it is
    // escaped on writing.
    w.AktiverChart()->GetKommentar1()->SetLines({QStringLiteral("Bemerkung; mit #")});
    // The numbers are ten-thousandths of the drawing area: 2000 is 20 % of its width, 2100 is 21 %
    // of its height.
    w.AktiverChart()->GetKommentar1()->SetPositionProzent(2000, 2100, 3000, 2500);
    const QString zeile = w.AuswertungZuText(QStringLiteral("Zwei Merkmale"));
    // Features are stored by their field names, not their question numbers; the second field is
    // feature A, the third feature B.
    EXPECT_TRUE(zeile.startsWith(QStringLiteral("Zwei Merkmale;%1;%2;w;2;w;").arg(sb->feld(1), sb->feld(3))));

    // Elsewhere, then back.
    w.merkmal2Btn->setChecked(false);
    w.merkmal2BtnClick();
    w.MM1SpinEd->setValue(2);
    w.ProzentChk->click();
    w.dreiDBtn->click();
    w.PieBtn->click();
    w.LegendeZeigen(true);
    w.AktiverChart()->GetKommentar1()->Visible = false;
    // Makes sure the detour really changed the state. Otherwise the comparisons below would pass
    // even if applying the line did nothing.
    ASSERT_NE(w.AuswertungZuText(QStringLiteral("Zwei Merkmale")), zeile);

    ASSERT_TRUE(w.AuswertungAusText(zeile));
    EXPECT_EQ(w.MM1SpinEd->value(), 1);
    EXPECT_EQ(w.MM2SpinEd->value(), 3);
    EXPECT_TRUE(w.ZweiMerkmale());
    EXPECT_TRUE(w.ProzentChk->isChecked());
    EXPECT_EQ(w.AktuelleArt(), int(TAuswertform::ArtBalken));
    EXPECT_FALSE(w.AktiverChart()->chart().legend.visible);
    EXPECT_EQ(w.AktiverChart()->GetKommentar1()->Lines, QStringList{QStringLiteral("Bemerkung; mit #")});
    // Writing the state again must give the same text, which also covers the saved settings that
    // have no check of their own above.
    EXPECT_EQ(w.AuswertungZuText(QStringLiteral("Zwei Merkmale")), zeile);
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join(QLatin1Char('|')).toStdString();
}

TEST_F(AuswertungenTest, HostileLinesLeaveTheWindowAsItWas) {
    TAuswertform& w = bereit();
    w.MM1SpinEd->setValue(2);
    const QString vorher = w.AuswertungZuText(QStringLiteral("X"));
    QStringList f = vorher.split(QLatin1Char(';'));
    // The feature stands before the broken fields. A reader that applied fields as it went would
    // already have switched to question 3 when it met the error, so the whole line has to be
    // checked first.
    f[1] = sb->feld(3); // another feature first: it must not be chosen
    QStringList text = f, riesig = f;
    text[10] = QStringLiteral("viele");   // group rows of A
    riesig[10] = QStringLiteral("999999");
    // Ends the line inside the ";MX;" marker, so that all later fields are missing. The position
    // is found in the unchanged line and fits the changed one as long as both field names are
    // equally long.
    const QString geschnitten = f.join(QLatin1Char(';')).left(vorher.indexOf(QStringLiteral(";MX;")) + 2);
    for (const QString& zeile : {text.join(QLatin1Char(';')), riesig.join(QLatin1Char(';')), geschnitten}) {
        // The prompt collects its messages, so it is emptied for each line to prove exactly one
        // message per refusal.
        prompt.asked.clear();
        EXPECT_FALSE(w.AuswertungAusText(zeile));
        ASSERT_EQ(prompt.asked.size(), 1);
        EXPECT_TRUE(prompt.asked.first().contains(QStringLiteral("Die gespeicherte Auswertung kann nicht gelesen werden")));
        EXPECT_EQ(w.AuswertungZuText(QStringLiteral("X")), vorher);
    }
}

TEST_F(AuswertungenTest, ListFileMemoNamesAndStepping) {
    TAuswertform& w = bereit();
    const QString datei = w.GetAuswertListeName();
    EXPECT_TRUE(datei.endsWith(QStringLiteral("umfrage.qal")));
    QStringList zeilen;
    for (int nr : {1, 2, 3}) {
        w.MM1SpinEd->setValue(nr);
        zeilen << w.AuswertungZuText(QStringLiteral("Frage %1").arg(nr));
    }
    // AuswertListe holds the evaluation lines only; saving puts the header in front of them.
    w.AuswertListe = zeilen;
    ASSERT_TRUE(w.AuswertListeSpeichern(datei));
    const QString text = lesen(datei);
    EXPECT_EQ(text, kopf() + QStringLiteral("\r\n") + zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The memo holds the same text as the file, without the line end at its close.
    EXPECT_EQ(memo(), text.trimmed());
    EXPECT_EQ(w.AuswertungenCombo->count(), 3);
    EXPECT_EQ(w.AuswertungenCombo->itemText(2), QStringLiteral("Frage 3"));

    // Loading by name; the number and stepping around both ends.
    EXPECT_EQ(w.AuswertungLaden(datei, QStringLiteral("Frage 2")), 0);
    EXPECT_EQ(w.MM1SpinEd->value(), 2);
    // An unknown name also returns 0 and leaves the window as it is, so 0 tells that the list
    // could be read, not that the evaluation was found.
    EXPECT_EQ(w.AuswertungLaden(datei, QStringLiteral("gibt es nicht")), 0);
    EXPECT_EQ(w.MM1SpinEd->value(), 2);
    w.SetAuswertNr(3);
    EXPECT_EQ(w.AuswertNrLbl->text(), QStringLiteral("003"));
    // Up from the last entry wraps to 1 and down from 1 wraps to 3. Each step also applies the
    // evaluation, seen in the question number, which equals the entry number here.
    w.SpinButton1UpClick();
    EXPECT_EQ(w.AuswertNr(), 1);
    EXPECT_EQ(w.MM1SpinEd->value(), 1);
    w.SpinButton1DownClick();
    EXPECT_EQ(w.AuswertNr(), 3);
    EXPECT_EQ(w.MM1SpinEd->value(), 3);
    EXPECT_EQ(w.AuswertungenCombo->currentIndex(), 2);
    // The label pads to three digits but does not cut longer numbers.
    w.SetAuswertNr(1234);
    EXPECT_EQ(w.AuswertNrLbl->text(), QStringLiteral("1234"));

    // Reopened: the names come from the file.
    w.AuswertListe.clear();
    w.AuswertNamenLaden();
    EXPECT_EQ(w.AuswertungenCombo->count(), 3);
    EXPECT_TRUE(prompt.asked.isEmpty());
}

TEST_F(AuswertungenTest, HeaderResultsAndTheUnfittingListKept) {
    TAuswertform& w = bereit();
    const QString datei = w.GetAuswertListeName();
    // No list has been saved yet, which gives 1001. A header with an unknown version or with none
    // gives 1002, and a signature that does not fit the survey gives 1003.
    EXPECT_EQ(w.AuswertungLaden(datei, QStringLiteral("A")), 1001);
    const QString zeile = w.AuswertungZuText(QStringLiteral("A"));
    for (const QString& k : {tf.GetStrukturString() + QStringLiteral("~v2009.01"), tf.GetStrukturString()}) {
        schreiben(datei, k + QStringLiteral("\r\n") + zeile + QStringLiteral("\r\n"));
        EXPECT_EQ(w.AuswertungLaden(datei, QStringLiteral("A")), 1002) << k.toStdString();
    }
    // Questions added at the end keep the list fitting; upper-case letters fit.
    const QString sig = tf.GetStrukturString();
    // Only the start of the signature is kept, as in a list written when the survey was shorter.
    // The older version v2004.09 is accepted too.
    schreiben(datei, sig.left(2).toUpper() + QStringLiteral("~v2004.09\r\n") + zeile + QStringLiteral("\r\n"));
    EXPECT_EQ(w.AuswertungLaden(datei, QStringLiteral("A")), 0);

    // A changed item count: nothing is deleted, the old list is kept beside the survey.
    QString anders = sig;
    // This change lies inside the part that both signatures share, so unlike questions added at
    // the end it makes the list unfit.
    anders[1] = QLatin1Char('9');
    const QString alt = anders + QStringLiteral("~v2007.11\r\n") + zeile + QStringLiteral("\r\n");
    schreiben(datei, alt);
    EXPECT_EQ(w.AuswertungLaden(datei, QStringLiteral("A")), 1003);
    ASSERT_FALSE(w.AufbewahrteListe.isEmpty());
    EXPECT_EQ(QFileInfo(w.AufbewahrteListe).absolutePath(), QFileInfo(datei).absolutePath());
    // The copy has the old text unchanged, while the list file itself starts afresh with just a
    // valid header, and the memo with it.
    EXPECT_EQ(lesen(w.AufbewahrteListe), alt);
    EXPECT_EQ(lesen(datei), kopf() + QStringLiteral("\r\n"));
    EXPECT_EQ(memo(), kopf());
    w.AuswertFehler(1003);
    ASSERT_FALSE(prompt.asked.isEmpty());
    EXPECT_TRUE(prompt.asked.last().contains(w.AufbewahrteListe));
    EXPECT_FALSE(prompt.asked.last().contains(QStringLiteral("gelöscht")));
}

TEST_F(AuswertungenTest, IndexLayoutLineIsRewrittenOnceThenStable) {
    TAuswertform& w = bereit();
    const QString ref = w.AuswertungZuText(QStringLiteral("Index"));
    // The same evaluation in the older layout: questions by number, 51 head fields, three filter
    // fields per entry.
    QStringList f = ref.split(QLatin1Char(';'));
    QStringList idx = f.mid(0, 51);
    idx[1] = QStringLiteral("3");
    idx[2] = QStringLiteral("0");
    // The current head has 56 fields. The last five, 51 to 55, are absent from the older layout;
    // field 51 gives the number of filter entries that follow.
    QStringList rest = f.mid(56);
    const int eintraege = f.at(51).toInt();
    QStringList filter;
    // An entry now has four fields, of which the older layout lacks the first. For i = 1 the
    // fields 5, 6 and 7 of the rest are taken and 4 is dropped.
    for (int i = 0; i < eintraege; ++i)
        filter << rest.at(i * 4 + 1) << rest.at(i * 4 + 2) << rest.at(i * 4 + 3);
    rest = rest.mid(eintraege * 4);
    const QString alt = (idx + filter + rest).join(QLatin1Char(';'));
    ASSERT_TRUE(w.AuswertungAusText(alt));
    EXPECT_EQ(w.MM1SpinEd->value(), 3);
    const QString neu = w.AuswertungZuText(QStringLiteral("Index"));
    // The question was read by its number 3 and is written back by its field name, so a second
    // round has nothing left to convert.
    EXPECT_TRUE(neu.startsWith(QStringLiteral("Index;") + sb->feld(3) + QLatin1Char(';')));
    ASSERT_TRUE(w.AuswertungAusText(neu));
    EXPECT_EQ(w.AuswertungZuText(QStringLiteral("Index")), neu);
}

TEST_F(AuswertungenTest, BubbleGeometryByListVersion) {
    TAuswertform& w = bereit();
    // Painted first, so that the plot rectangle read next belongs to a chart that has been drawn.
    w.AktiverChart()->repaint();
    const QRect plot = w.AktiverChart()->chart().layout().plot;
    // The bubble reaches to pixel 150 further down, so the plot must be wider than that.
    ASSERT_GT(plot.width(), 200);
    TZrShape* k = w.AktiverChart()->GetKommentar1();
    k->Visible = true;
    k->SetPositionProzent(40, 40, 150, 100); // out of range for relative geometry
    const QString zeile = w.AuswertungZuText(QStringLiteral("Blase"));
    k->Visible = false;
    ASSERT_TRUE(w.AuswertungAusText(zeile));
    EXPECT_TRUE(k->Visible);
    // Numbers that cannot be relative positions are replaced by a default place instead of giving
    // a tiny bubble in the corner.
    EXPECT_EQ(k->GetPositionProzent(), (std::array<int, 4>{1000, 1000, 2000, 1600}));

    // In a "v2001.52" list the same numbers are pixels of the drawing area and fit.
    w.AuswertVersion = QStringLiteral("v2001.52");
    ASSERT_TRUE(w.AuswertungAusText(zeile));
    const auto p = k->GetPositionProzent();
    // With a plot 800 pixels wide, 40 becomes 500 and 150 becomes 1875. The tolerance of 1 allows
    // for rounding.
    EXPECT_NEAR(p[0], 40 * 10000 / plot.width(), 1);
    EXPECT_NEAR(p[2], 150 * 10000 / plot.width(), 1);
    EXPECT_NEAR(p[3], 100 * 10000 / plot.height(), 1);
}

TEST_F(AuswertungenTest, SaveDialogAddsReplacesAndReorders) {
    TAuswertform& w = bereit();
    const QString datei = w.GetAuswertListeName();
    QStringList namen;
    // First save: a new name, the proposal from the feature; then the same name again replaces it.
    for (int runde = 0; runde < 3; ++runde) {
        w.MM1SpinEd->setValue(runde == 2 ? 2 : 1);
        // GrafikSichern opens a modal dialog and returns only after it closes, so the responder
        // that answers it must be in place beforehand.
        ScopedModalResponder r([&](QDialog* d) {
            auto* dlg = qobject_cast<TzrTeeExportForm*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return 2;
            dlg->Edit1->setText(runde == 2 ? QStringLiteral("Zweite; Frage") : QStringLiteral("Erste"));
            dlg->Hinzufuegen();
            // Taken while the dialog still exists; the last round's list is the one checked after
            // the loop.
            namen = dlg->Names();
            dlg->OKBtn->click();
            return 1;
        });
        w.GrafikSichern(false, 1);
    }
    // The name loses its ";" (names are stored unescaped).
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Erste"), QStringLiteral("Zweite, Frage")}));
    QStringList zeilen;
    ASSERT_TRUE(ReadTextLines(datei, zeilen));
    ASSERT_GE(zeilen.size(), 3);
    EXPECT_EQ(zeilen.at(0), kopf());
    // Two rounds saved under "Erste" but left one line, so "Zweite, Frage" follows directly.
    EXPECT_TRUE(zeilen.at(1).startsWith(QStringLiteral("Erste;") + sb->feld(1)));
    EXPECT_TRUE(zeilen.at(2).startsWith(QStringLiteral("Zweite, Frage;") + sb->feld(2)));

    // "Auswertungen bearbeiten": the second moved up and opened.
    {
        ScopedModalResponder r([&](QDialog* d) {
            auto* dlg = qobject_cast<TSaveAuswertDlg*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return 2;
            // Entries count from 0 here, so 1 picks the second; AuswertNr below counts from 1.
            dlg->EintragKlick(1);
            dlg->Liste->ObenBtn->click();
            dlg->OKBtn->click();
            return 1;
        });
        w.AuswertungenBearbeiten();
    }
    ASSERT_TRUE(ReadTextLines(datei, zeilen));
    EXPECT_TRUE(zeilen.at(1).startsWith(QStringLiteral("Zweite, Frage;")));
    EXPECT_EQ(w.AuswertNr(), 1);
    EXPECT_EQ(w.MM1SpinEd->value(), 2);
    EXPECT_EQ(memo(), lesen(datei).trimmed());
}

TEST_F(AuswertungenTest, ExportPageWritesPictureAndData) {
    TAuswertform& w = bereit();
    TzrTeeExportForm dlg(&w);
    dlg.Chart = w.AktiverChart();
    dlg.ExportSeiteZeigen(false);
    dlg.SetSizeItem(1);
    dlg.SetPictureFormat(TzrTeeExportForm::BildPng);
    const QString png = path(QStringLiteral("grafik.png"));
    QString fehler;
    ASSERT_TRUE(dlg.ExportChartToFile(png, &fehler)) << fehler.toStdString();
    // The picture has the size of the chosen item, whatever the size of the chart in the window.
    EXPECT_EQ(QImage(png).size(), TzrTeeExportForm::SizeOfItem(1));
    // Zoom is the chart's width over 800, for example 0.5 at 400 pixels. Drawing at the export
    // size must not leave its own zoom on the visible chart.
    EXPECT_DOUBLE_EQ(w.AktiverChart()->Zoom, w.AktiverChart()->width() / 800.0);

    dlg.ExportSeiteZeigen(true);
    dlg.SetTextFormat(0);
    dlg.CBDelim->setCurrentIndex(3); // ";"
    const QString txt = path(QStringLiteral("daten.txt"));
    ASSERT_TRUE(dlg.ExportDataToFile(txt, dlg.TabellenFilterIndex(), &fehler)) << fehler.toStdString();
    const QString daten = lesen(txt);
    EXPECT_TRUE(daten.contains(QStringLiteral("Antwort 1"))) << daten.toStdString();
    EXPECT_TRUE(daten.contains(QLatin1Char(';')));
    // The workbook goes through the suite's spreadsheet writer (read back by LibreOffice in its own tests).
    const QString xlsx = path(QStringLiteral("daten.xlsx"));
    ASSERT_TRUE(dlg.ExportDataToFile(xlsx, 7, &fehler)) << fehler.toStdString();
    // An .xlsx workbook is a ZIP archive, and those begin with the letters "PK".
    EXPECT_TRUE(lesen(xlsx).startsWith(QStringLiteral("PK")));
}

TEST_F(AuswertungenTest, FiltersOfALineSurviveTheFilterPass) {
    TAuswertform& w = bereit();
    const QString ohne = w.AuswertungZuText(QStringLiteral("ohne"));
    tf.Fragenliste()[1]->Filter = QStringLiteral("1");
    tf.Fragenliste()[1]->FilterAn = true;
    // The filter was written straight into the question list, so the window has to be told before
    // its state is saved.
    w.FilterGeaendert();
    const QString mit = w.AuswertungZuText(QStringLiteral("mit"));
    // The count of filter passes so far; the checks below measure against it.
    const qint64 laeufe = w.FilterLaeufe;
    // The line without a filter: the filter list file must not bring the old filter back.
    ASSERT_TRUE(w.AuswertungAusText(ohne));
    w.CountBtnClick();
    EXPECT_TRUE(tf.Fragenliste()[1]->Filter.isEmpty());
    EXPECT_EQ(w.TabelleA->Cell(2, 1).isEmpty(), false);
    // Applying the line and counting afterwards cost one filter pass together, not one each.
    EXPECT_EQ(w.FilterLaeufe, laeufe + 1);
    // The same filters again: no filter pass.
    ASSERT_TRUE(w.AuswertungAusText(ohne));
    EXPECT_EQ(w.FilterLaeufe, laeufe + 1);
    ASSERT_TRUE(w.AuswertungAusText(mit));
    EXPECT_EQ(tf.Fragenliste()[1]->Filter, QStringLiteral("1"));
    // This line brings the filter back, so the set of filters differs again and one more pass is
    // due.
    EXPECT_EQ(w.FilterLaeufe, laeufe + 2);
}
