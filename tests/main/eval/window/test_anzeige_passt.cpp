// The evaluation window reads as a finished program: a long chart title whole in the exported
// picture, count axes in whole steps, the saved evaluation's number beside its name, the statistics
// captions whole, and picture formats named as written.
#include "auswertfixture.h"

#include "common/settings/settings.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/zrteeexport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

const QString kTitel = QStringLiteral("Wie zufrieden sind Sie insgesamt mit unserem Service im letzten Jahr?!");

} // namespace

class AnzeigePasst : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        // The window at the program's default size.
        Settings().userwidth = 1024;
        Settings().userheight = 768;
    }
    // A single choice with the long title and a scale of five steps, with a few answers each.
    void umfrageMitLangemTitel() {
        qdf = path(QStringLiteral("umfrage.qdf"));
        TestFrage a;
        a.typ = QLatin1Char('a');
        a.items = 3;
        a.itemsText = QStringLiteral("gut\r\nmittel\r\nschlecht");
        a.frage = kTitel;
        TestFrage s;
        s.typ = QLatin1Char('s');
        s.items = 5;
        s.frage = QStringLiteral("Wie oft?");
        sb->create(qdf, {a, s});
        sb->createAnswers();
        for (const auto& [x, y] : {std::pair{1, 1}, {2, 2}, {2, 4}, {4, 3}, {1, 5}, {4, 2}})
            sb->addRecord({x, y});
    }
};

TEST_F(AnzeigePasst, ALongTitleIsWholeInTheExportedPicture) {
    ASSERT_EQ(kTitel.size(), 70);
    umfrageMitLangemTitel();
    TAuswertform& w = fenster(4);
    w.BarBtn->click();
    ereignisse();
    ASSERT_EQ(w.AktiverChart()->chart().title.text(), kTitel);
    TzrTeeExportForm dlg(&w);
    dlg.Chart = w.AktiverChart();
    dlg.ExportSeiteZeigen(false);
    dlg.SetPictureFormat(TzrTeeExportForm::BildPng);
    for (int groesse = 0; groesse < 8; ++groesse) {
        dlg.SetSizeItem(groesse);
        const QString png = path(QStringLiteral("titel%1.png").arg(groesse));
        QString fehler;
        ASSERT_TRUE(dlg.ExportChartToFile(png, &fehler)) << fehler.toStdString();
        const QImage bild(png);
        const TChartLayout& l = w.AktiverChart()->chart().layout();
        ASSERT_EQ(bild.size(), TzrTeeExportForm::SizeOfItem(groesse));
        // Every word drawn, each line within the title's box inside the picture.
        EXPECT_EQ(l.titleLines.join(QLatin1Char(' ')), kTitel) << groesse;
        const QFontMetrics fm(l.titleFont);
        for (const QString& zeile : l.titleLines)
            EXPECT_LE(fm.horizontalAdvance(zeile), l.title.width()) << groesse << " " << zeile.toStdString();
        EXPECT_TRUE(QRect(QPoint(0, 0), bild.size()).contains(l.title)) << groesse;
        // The title's text pixels keep clear of the picture's edges.
        int links = bild.width(), rechts = -1;
        for (int y = l.title.top(); y <= l.title.bottom(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (qGray(bild.pixel(x, y)) < 90) {
                    links = std::min(links, x);
                    rechts = std::max(rechts, x);
                }
        ASSERT_GE(rechts, 0) << groesse;
        EXPECT_GT(links, 2) << groesse;
        EXPECT_LT(rechts, bild.width() - 3) << groesse;
    }
}

TEST_F(AnzeigePasst, ACountAxisStepsInWholeNumbers) {
    umfrageMitLangemTitel();
    TAuswertform& w = fenster(4);
    w.BarBtn->click();
    ereignisse();
    const TChartLayout& l = w.AktiverChart()->chart().layout();
    ASSERT_FALSE(l.leftLabels.isEmpty());
    EXPECT_GE(l.leftScale.increment, 1);
    EXPECT_EQ(l.leftScale.increment, std::floor(l.leftScale.increment));
    for (const QString& t : l.leftLabels)
        EXPECT_FALSE(t.contains(QLatin1Char(','))) << t.toStdString();
}

TEST_F(AnzeigePasst, TheEvaluationNumberStandsBesideTheName) {
    umfrageMitLangemTitel();
    TAuswertform& w = fenster(4);
    w.BarBtn->click();
    w.SetAuswertNr(1);
    // The default size, a narrow window, and the bubbles' colour strip that narrows the panel.
    for (const auto& [breite, element] : {std::pair{w.width(), 4}, {860, 4}, {900, 9}}) {
        w.resize(breite, w.height());
        w.ElementWaehlen(element);
        ereignisse();
        const QRect name = w.AuswertungenCombo->geometry();
        const QRect nummer = w.AuswertNrLbl->geometry();
        EXPECT_LT(name.right(), nummer.left()) << breite;
        EXPECT_GE(nummer.width(), w.AuswertNrLbl->fontMetrics().horizontalAdvance(w.AuswertNrLbl->text())) << breite;
        EXPECT_TRUE(w.AuswertSteuerung->rect().contains(w.SpinButtonAb->geometry())) << breite;
    }
}

TEST_F(AnzeigePasst, TheStatisticsCaptionsAreWhole) {
    umfrageMitLangemTitel();
    TAuswertform& w = fenster(4);
    w.StatistikBtn->setChecked(true);
    w.MM1SpinEd->setValue(2);
    ereignisse();
    ASSERT_TRUE(w.StatistikPnlA->isVisible());
    for (QLabel* l : w.StatistikPnlA->findChildren<QLabel*>()) {
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        EXPECT_TRUE(w.StatistikPnlA->rect().contains(l->geometry())) << l->text().toStdString();
    }
    EXPECT_EQ(w.MittelWertLblA->text().trimmed().count(QLatin1Char(',')), 1);
}

TEST_F(AnzeigePasst, PictureFormatsAreNamedAsWritten) {
    umfrageMitLangemTitel();
    TAuswertform& w = fenster(4);
    w.BarBtn->click();
    TzrTeeExportForm dlg(&w);
    dlg.Chart = w.AktiverChart();
    dlg.ExportSeiteZeigen(false);
    dlg.SetSizeItem(0);
    // The chart pack's four in their order (-1 to -4 name them too), then SVG and PNG; each file
    // starts as its format does.
    struct Format {
        const char* name;
        QByteArray anfang;
        int ort; // where in the file the mark stands
    };
    const Format formate[] = {{"Bitmap", "BM", 0},       {"Metafile", " EMF", 40}, {"PCX", "\x0a\x05\x01", 0},
                              {"JPEG", "\xff\xd8", 0},   {"SVG", "<svg", -1},      {"PNG", "\x89PNG", 0}};
    ASSERT_EQ(dlg.FormatGruppe->buttons().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const Format& f = formate[i];
        EXPECT_EQ(dlg.FormatGruppe->button(i)->text().remove(QLatin1Char('&')),
                  QStringLiteral("als ") + QString::fromLatin1(f.name));
        dlg.SetPictureFormat(i);
        if (i < 4) {
            dlg.SetPictureFormat(0);
            dlg.SetPictureFormat(-i - 1);
            EXPECT_EQ(dlg.PictureFormat(), i) << f.name;
        }
        const QString datei = path(QStringLiteral("bild%1.dat").arg(i));
        QString fehler;
        ASSERT_TRUE(dlg.ExportChartToFile(datei, &fehler)) << fehler.toStdString();
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::ReadOnly));
        const QByteArray inhalt = d.readAll();
        if (f.ort < 0)
            EXPECT_TRUE(inhalt.contains(f.anfang)) << f.name;
        else
            EXPECT_EQ(inhalt.mid(f.ort, f.anfang.size()), f.anfang) << f.name;
    }
}
