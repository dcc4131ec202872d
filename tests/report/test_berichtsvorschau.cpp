// The report preview shown at its own size: the zoom (100 % at start, the steps, page width and
// whole page), the page navigator and what each page shows, the exports (the export menu asks for
// a file, the quick export writes beside the survey and asks before it replaces a file there) and
// the tools' text search.
#include "common/controls/zrmsgdlg.h"
#include "platform/ui/dokumentoeffnen.h"
#include "platform/ui/modalresponder.h"
#include "report/windows/berichtsblatt.h"
#include "report/windows/berichtssuchdlg.h"
#include "report/windows/berichtsvorschau.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Three pages, each filled with its own colour and naming itself.
const QList<QColor> kFarben = {QColor(200, 40, 40), QColor(40, 160, 40), QColor(40, 40, 200)};

TPreparedReport dreiSeiten() {
    TPreparedReport r;
    for (int i = 0; i < 3; ++i) {
        TPreparedPage p;
        TPageItem fuellung;
        fuellung.kind = TPageItem::Kind::Fill;
        fuellung.rect = QRectF(20, 20, 170, 100);
        fuellung.color = kFarben.at(i);
        p.items << fuellung;
        TPageItem text;
        text.rect = QRectF(20, 130, 170, 10);
        text.text = QStringLiteral("Seite %1 des Berichts").arg(i + 1);
        text.fontFamily = QStringLiteral("DejaVu Sans");
        p.items << text;
        r.pages << p;
    }
    return r;
}

// The colour in the middle of the filled area of the page shown.
QColor mitte(TBerichtsBlatt* blatt) {
    const QImage bild = blatt->grab().toImage();
    return bild.pixelColor(bild.width() / 2, int(bild.height() * 70.0 / 297.0));
}

} // namespace

class BerichtsVorschau : public TempDirTest {
protected:
    void SetUp() override {
        SetDokumentOeffner([this](const QString& p, QString*) {
            geoeffnet << p;
            return true;
        });
    }
    void TearDown() override { SetDokumentOeffner({}); }
    QStringList geoeffnet;
};

TEST_F(BerichtsVorschau, ZoomStartsAtRealSizeAndStepsAndFits) {
    TBerichtsVorschau v(dreiSeiten(), path(QStringLiteral("Umfrage.qdf")));
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    // 100 %: the A4 page at its real size on the screen.
    EXPECT_EQ(v.ZoomCbx->currentText(), QStringLiteral("100 %"));
    const double proMm = v.Blatt->logicalDpiX() / 25.4;
    EXPECT_EQ(v.Blatt->width(), std::lround(210 * proMm));
    EXPECT_EQ(v.Blatt->height(), std::lround(297 * proMm));

    v.ZoomPlusBtn->click();
    EXPECT_EQ(v.ZoomCbx->currentText(), QStringLiteral("125 %"));
    EXPECT_EQ(v.Blatt->width(), std::lround(210 * proMm * 1.25));
    v.ZoomMinusBtn->click();
    v.ZoomMinusBtn->click();
    EXPECT_EQ(v.ZoomCbx->currentText(), QStringLiteral("75 %"));
    EXPECT_EQ(v.Blatt->width(), std::lround(210 * proMm * 0.75));

    // Chosen in the box: the whole page fits the visible area, page width fills its width.
    v.ZoomCbx->setCurrentIndex(v.ZoomCbx->findText(QStringLiteral("Ganze Seite")));
    emit v.ZoomCbx->activated(v.ZoomCbx->currentIndex());
    QCoreApplication::processEvents(); // the scroll bars follow the new size
    const QSize sicht = v.Rollbereich->viewport()->size();
    EXPECT_LE(v.Blatt->height(), sicht.height());
    EXPECT_LE(v.Blatt->width(), sicht.width());
    EXPECT_EQ(v.ZoomCbx->currentText(), QStringLiteral("Ganze Seite"));
    v.ZoomCbx->setCurrentIndex(v.ZoomCbx->findText(QStringLiteral("Seitenbreite")));
    emit v.ZoomCbx->activated(v.ZoomCbx->currentIndex());
    QCoreApplication::processEvents();
    EXPECT_LE(v.Blatt->width(), v.Rollbereich->viewport()->width());
    EXPECT_GT(v.Blatt->width(), v.Rollbereich->viewport()->width() - 40);
    // The smallest and largest steps end the buttons.
    for (int i = 0; i < 12; ++i)
        v.ZoomMinusBtn->click();
    EXPECT_EQ(v.ZoomCbx->currentText(), QStringLiteral("25 %"));
    EXPECT_FALSE(v.ZoomMinusBtn->isEnabled());
    v.ZoomSetzen(400);
    EXPECT_FALSE(v.ZoomPlusBtn->isEnabled());
}

TEST_F(BerichtsVorschau, TheNavigatorShowsEachPage) {
    TBerichtsVorschau v(dreiSeiten(), path(QStringLiteral("Umfrage.qdf")));
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_EQ(v.SeitenLbl->text(), QStringLiteral("von 3"));
    EXPECT_EQ(v.SeiteEd->value(), 1);
    EXPECT_FALSE(v.ErsteBtn->isEnabled());
    EXPECT_FALSE(v.ZurueckBtn->isEnabled());
    EXPECT_EQ(mitte(v.Blatt), kFarben.at(0));

    v.VorBtn->click();
    EXPECT_EQ(v.Seite(), 1);
    EXPECT_EQ(v.SeiteEd->value(), 2);
    EXPECT_EQ(mitte(v.Blatt), kFarben.at(1));
    v.LetzteBtn->click();
    EXPECT_EQ(v.Seite(), 2);
    EXPECT_FALSE(v.VorBtn->isEnabled());
    EXPECT_FALSE(v.LetzteBtn->isEnabled());
    EXPECT_EQ(mitte(v.Blatt), kFarben.at(2));

    // A page number typed into the navigator, and one beyond the report.
    v.SeiteEd->selectAll();
    QTest::keyClicks(v.SeiteEd, QStringLiteral("1"));
    QTest::keyClick(v.SeiteEd, Qt::Key_Return);
    EXPECT_EQ(v.Seite(), 0);
    EXPECT_EQ(mitte(v.Blatt), kFarben.at(0));
    v.SeiteZeigen(7);
    EXPECT_EQ(v.Seite(), 2);
    v.ErsteBtn->click();
    EXPECT_EQ(v.Seite(), 0);
    // The zoom keeps the page.
    v.VorBtn->click();
    v.ZoomPlusBtn->click();
    EXPECT_EQ(v.Seite(), 1);
    EXPECT_EQ(mitte(v.Blatt), kFarben.at(1));
}

TEST_F(BerichtsVorschau, QuickExportWritesBesideTheSurveyAndTheMenuAsks) {
    const QString qdf = path(QStringLiteral("Meine Umfrage.qdf"));
    TBerichtsVorschau v(dreiSeiten(), qdf);
    v.show();
    QStringList meldungen;
    const QString gewaehlt = path(QStringLiteral("anders/bericht.pdf"));
    QDir().mkpath(path(QStringLiteral("anders")));
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* fd = qobject_cast<QFileDialog*>(d)) {
            fd->selectFile(gewaehlt);
            return 1;
        }
        if (auto* box = qobject_cast<TZRMsgDlg*>(d))
            meldungen << box->MessageLines();
        return 1;
    });

    // The quick export: PDF at first, without a file dialog, and it says where the file went.
    v.SchnellexportBtn->click();
    const QString pdf = path(QStringLiteral("Meine Umfrage.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(meldungen.join(u'\n').contains(QStringLiteral("Der Bericht wurde gespeichert:"))) << meldungen.join(u'\n').toStdString();
    EXPECT_TRUE(geoeffnet.isEmpty());
    if (toolAvailable(QStringLiteral("pdfinfo"))) {
        const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}).out);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3")))) << info.toStdString();
    }
    if (toolAvailable(QStringLiteral("pdftotext"))) {
        const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out);
        EXPECT_TRUE(text.contains(QStringLiteral("Seite 3 des Berichts"))) << text.toStdString();
    }
    // Chosen from its menu: RTF, which opens afterwards; the next click writes RTF again.
    const QList<QAction*> schnell = v.SchnellexportMenu->actions();
    ASSERT_EQ(schnell.size(), 4);
    schnell.at(1)->trigger();
    const QString rtf = path(QStringLiteral("Meine Umfrage.rtf"));
    EXPECT_TRUE(QFileInfo::exists(rtf));
    EXPECT_EQ(geoeffnet, QStringList{rtf});
    QFile::remove(rtf);
    v.SchnellexportBtn->click();
    EXPECT_TRUE(QFileInfo::exists(rtf));

    // The export menu asks for the file.
    const QList<QAction*> export_ = v.ExportMenu->actions();
    ASSERT_EQ(export_.size(), 4);
    export_.at(0)->trigger();
    EXPECT_TRUE(QFileInfo::exists(gewaehlt));
}

// A written file the desktop cannot open is named with the opener's reason; the file stays.
TEST_F(BerichtsVorschau, AnExportThatDoesNotOpenSaysWhereItWentAndWhy) {
    SetDokumentOeffner([](const QString&, QString* grund) {
        *grund = QStringLiteral("Kein Programm für RTF-Dateien");
        return false;
    });
    TBerichtsVorschau v(dreiSeiten(), path(QStringLiteral("Umfrage.qdf")));
    QStringList meldungen;
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* box = qobject_cast<TZRMsgDlg*>(d))
            meldungen << box->MessageLines();
        return 1;
    });
    const QString rtf = path(QStringLiteral("Umfrage.rtf"));
    ASSERT_TRUE(v.Exportieren(QStringLiteral("rtf"), rtf));
    EXPECT_TRUE(QFileInfo::exists(rtf));
    const QString text = meldungen.join(u'\n');
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(rtf))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Kein Programm für RTF-Dateien"))) << text.toStdString();
}

// The paper questionnaire bears the survey's name as well: a quick export over a file of that name
// asks first, in the save dialog, and says where the report went.
TEST_F(BerichtsVorschau, AQuickExportOverAnExistingFileAsksFirst) {
    const QString pdf = writeFile(QStringLiteral("Umfrage.pdf"), "%PDF-1.4 Fragebogen");
    TBerichtsVorschau v(dreiSeiten(), path(QStringLiteral("Umfrage.qdf")));
    int antwort = 2;
    QStringList vorgeschlagen, meldungen;
    ScopedModalResponder responder([&](QDialog* d) {
        if (auto* fd = qobject_cast<QFileDialog*>(d)) {
            vorgeschlagen << fd->selectedFiles().value(0);
            if (antwort == 1)
                fd->selectFile(pdf);
            return antwort;
        }
        if (auto* box = qobject_cast<TZRMsgDlg*>(d))
            meldungen << box->MessageLines();
        return 1;
    });
    // No: the questionnaire stays as it was, and nothing claims a report was saved.
    EXPECT_FALSE(v.Schnellexport());
    EXPECT_EQ(vorgeschlagen, QStringList{pdf});
    EXPECT_EQ(readFile(pdf), QByteArray("%PDF-1.4 Fragebogen"));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
    // Yes: replaced by the report.
    antwort = 1;
    EXPECT_TRUE(v.Schnellexport());
    EXPECT_NE(readFile(pdf), QByteArray("%PDF-1.4 Fragebogen"));
    if (toolAvailable(QStringLiteral("pdftotext"))) {
        const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out);
        EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 des Berichts"))) << text.toStdString();
    }
    EXPECT_TRUE(meldungen.join(u'\n').contains(QDir::toNativeSeparators(pdf))) << meldungen.join(u'\n').toStdString();
    // A kind that opens afterwards says where it went as well.
    meldungen.clear();
    EXPECT_TRUE(v.Schnellexport(QStringLiteral("html")));
    EXPECT_EQ(geoeffnet, QStringList{path(QStringLiteral("Umfrage.html"))});
    EXPECT_TRUE(meldungen.join(u'\n').contains(QStringLiteral("Umfrage.html"))) << meldungen.join(u'\n').toStdString();
}

// "Werkzeuge": the text is found page by page, in texts with tags too, its page shown and the
// place marked; behind the last place the first comes again.
TEST_F(BerichtsVorschau, TheToolsFindATextAndMarkEachPlace) {
    TPreparedReport bericht = dreiSeiten();
    TPageItem html;
    html.rect = QRectF(20, 150, 40, 20);
    html.html = true;
    html.text = QStringLiteral("<b>A</b>:ja |<b>B</b>:nein, auf keinen Fall");
    html.fontFamily = QStringLiteral("DejaVu Sans");
    bericht.pages[1].items << html;
    TBerichtsVorschau v(std::move(bericht), path(QStringLiteral("Umfrage.qdf")));
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    QStringList meldungen;
    ScopedModalResponder responder([&](QDialog* d) {
        if (auto* s = qobject_cast<TBerichtsSuchDlg*>(d)) {
            s->SuchEd->setText(QStringLiteral("des berichts"));
            return 1;
        }
        if (auto* box = qobject_cast<TZRMsgDlg*>(d))
            meldungen << box->MessageLines();
        return 1;
    });
    EXPECT_FALSE(v.WeitersuchenAktion->isEnabled());
    ASSERT_TRUE(v.WerkzeugMenu->actions().contains(v.SuchenAktion));
    v.SuchenAktion->trigger();
    EXPECT_EQ(v.Fundstelle().seite, 0);
    EXPECT_EQ(v.Fundstelle().pos, 8);
    EXPECT_EQ(v.Fundstelle().laenge, 12);
    // The mark covers the words behind "Seite 1 " on their line, and shows on the sheet.
    ASSERT_EQ(v.Blatt->Markierung().size(), 1);
    const QRectF mm = v.Blatt->Markierung().first();
    EXPECT_GT(mm.left(), 25);
    EXPECT_LT(mm.right(), 80);
    EXPECT_GE(mm.top(), 130);
    EXPECT_LE(mm.bottom(), 140.5);
    const QImage bild = v.Blatt->grab().toImage();
    const QRect r = v.Blatt->AufBlatt(mm).toAlignedRect();
    int gelb = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            gelb += c.red() > 220 && c.green() > 200 && c.blue() < 200;
        }
    EXPECT_GT(gelb, r.width() * r.height() / 3);

    v.WeitersuchenAktion->trigger();
    EXPECT_EQ(v.Seite(), 1);
    EXPECT_EQ(mitte(v.Blatt), kFarben.at(1));
    v.Weitersuchen();
    EXPECT_EQ(v.Seite(), 2);
    v.Weitersuchen();
    EXPECT_EQ(v.Seite(), 0);
    EXPECT_TRUE(meldungen.isEmpty());

    // Tags are not part of the text; a hit that wraps marks each of its lines.
    ASSERT_TRUE(v.Suchen(QStringLiteral("B:nein, auf keinen Fall")));
    EXPECT_EQ(v.Fundstelle().seite, 1);
    EXPECT_EQ(v.Fundstelle().element, 2);
    EXPECT_GE(v.Blatt->Markierung().size(), 2);
    // Upper and lower case when asked to; a text that is nowhere says so and marks nothing.
    EXPECT_FALSE(v.Suchen(QStringLiteral("des berichts"), true));
    EXPECT_TRUE(v.Blatt->Markierung().isEmpty());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen.first().contains(QStringLiteral("kommt im Bericht nicht vor")));
    EXPECT_TRUE(v.Suchen(QStringLiteral("Seite 3"), true));
    EXPECT_EQ(v.Seite(), 2);
}
