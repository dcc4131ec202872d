// The evaluation window's ways to save and copy: "Grafik kopieren (direkt)" copies the chart and
// shows nothing, the JPEG button writes temp.jpg of 1024 x 768 into the data folder without a
// dialog, every other way opens "Auswertung speichern oder exportieren" on its save page;
// "Auswertungen bearbeiten" without a list, on an empty one and after the last was deleted. The
// documentation steps' help and the page preview of the text step; the class grids' colour.
#include "auswertfixture.h"
#include "browserumgebung.h"

#include "common/controls/tabsetx.h"
#include "main/eval/charts/auswertliste.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/saveauswertdlg.h"
#include "main/eval/charts/zrteeexport.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/doku/dokuseite.h"
#include "platform/browser/browserview.h"
#include "platform/chart/chartexport.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Fixture for the tests below. SetUp arranges the data folder, the survey and its answers before a
// window exists, since bereit() opens the window on them.
class SichernTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        datenOrdnerImTest();
        umfrage(QStringLiteral("ma"), 4);
        // The first answer takes 24 different values between 10 and 49, as 7 and 40 share no
        // factor: i = 5 gives 45, i = 6 gives 10 + 42 % 40 = 12. The second is a single bit, 1, 2,
        // 4 or 8 in turn, so each occurs six times.
        for (int i = 0; i < 24; ++i)
            sb->addRecord({10 + (i * 7) % 40, 1 << (i % 4)});
    }
    // Opens the window and presses the bar button, so that a chart is on show before a test saves
    // or copies it.
    TAuswertform& bereit() {
        TAuswertform& f = fenster(4);
        f.BarBtn->click();
        return f;
    }
    // Saves the evaluation on show under `name` through the save page.
    void speichern(TAuswertform& f, const QString& name) {
        // The responder must exist before the dialog is opened below, because it acts while that
        // call is still running. A dialog of another type is cancelled, so it cannot be taken for
        // the save page.
        ScopedModalResponder r([&](QDialog* d) {
            auto* dlg = qobject_cast<TzrTeeExportForm*>(d);
            if (!dlg)
                return int(mrCancel);
            dlg->Edit1->setText(name);
            dlg->OKBtn->click();
            return kDialogResult;
        });
        f.AuswertungSpeichernDialog(false);
    }
};

// Counts the dialogs shown while it lives and answers them with cancel.
struct DialogZaehler {
    QStringList titel;
    // The lambda keeps a pointer to this object, so a counter must stay where it was created.
    // titel is declared first and therefore outlives the responder that writes to it.
    ScopedModalResponder r{[this](QDialog* d) {
        titel << d->windowTitle();
        return int(mrCancel);
    }};
};

} // namespace

TEST_F(SichernTest, CopyingDirectPutsTheChartOnTheClipboardWithoutADialog) {
    TAuswertform& f = bereit();
    // Emptied first, so that an image found afterwards can only come from this copy.
    QGuiApplication::clipboard()->clear();
    DialogZaehler dialoge;
    f.Grafikkopieren1->trigger();
    EXPECT_TRUE(dialoge.titel.isEmpty()) << dialoge.titel.join(QLatin1Char('|')).toStdString();
    const QImage kopiert = QGuiApplication::clipboard()->image();
    const QSize groesse = TzrTeeExportForm::SizeOfItem(f.ExportGroesse);
    // Without an image the clipboard returns a null one of size 0 x 0, which stops the test here
    // before the pixels are compared.
    ASSERT_EQ(kopiert.size(), groesse);
    // QImage's comparison also looks at the pixel format, and the clipboard may hand back another
    // one than the chart's. Both sides are brought to RGB32 so that only the picture counts.
    EXPECT_EQ(kopiert.convertToFormat(QImage::Format_RGB32), f.GrafikAlsBild(groesse).convertToFormat(QImage::Format_RGB32));
}

TEST_F(SichernTest, TheJpegButtonWritesTempJpgOf1024x768IntoTheDataFolderWithoutADialog) {
    TAuswertform& f = bereit();
    const QString datei = path(QStringLiteral("daten/temp.jpg"));
    // A file left from before would let the checks below pass without the button having written
    // anything.
    ASSERT_FALSE(QFileInfo::exists(datei));
    DialogZaehler dialoge;
    f.SaveJpgBtn->click();
    EXPECT_TRUE(dialoge.titel.isEmpty()) << dialoge.titel.join(QLatin1Char('|')).toStdString();
    // A missing or unreadable file yields an empty format and an invalid size, so these two checks
    // also prove that the file was written.
    QImageReader leser(datei);
    EXPECT_EQ(leser.format(), QByteArray("jpeg"));
    EXPECT_EQ(leser.size(), QSize(1024, 768));
    // The choices are kept for the dialog's next use.
    EXPECT_EQ(TzrTeeExportForm::SizeOfItem(f.ExportGroesse), QSize(1024, 768));
}

TEST_F(SichernTest, EveryOtherWayOpensTheDialogOnItsSavePage) {
    TAuswertform& f = bereit();
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"&speichern", [&] { f.speichern1->trigger(); }},
        {"Grafik sichern", [&] { f.SaveOrvBtn->click(); }},
        {"&Grafik speichern/kopieren", [&] { f.Grafikspeichern1->trigger(); }},
    };
    for (const auto& [name, weg] : wege) {
        // Starts at -1 because 0 is the expected page: a way that opens no dialog, or another one,
        // then fails instead of passing by chance.
        int seite = -1;
        QString kopf;
        {
            ScopedModalResponder r([&](QDialog* d) {
                if (auto* dlg = qobject_cast<TzrTeeExportForm*>(d)) {
                    seite = dlg->Seiten->currentIndex();
                    kopf = dlg->KopfLbl->text();
                }
                // Cancelled each time, so that no way saves an evaluation before the next one is
                // tried.
                return int(mrCancel);
            });
            weg();
        }
        EXPECT_EQ(seite, 0) << name;
        EXPECT_EQ(kopf, QStringLiteral("Auswertung speichern")) << name;
    }
}

TEST_F(SichernTest, EditingTheSavedEvaluations) {
    TAuswertform& f = bereit();
    // No list yet: said so, no dialog.
    {
        DialogZaehler dialoge;
        // Earlier messages are dropped, as the comparison below expects exactly one entry.
        prompt.asked.clear();
        f.ffnen1->trigger();
        EXPECT_TRUE(dialoge.titel.isEmpty());
        EXPECT_EQ(prompt.asked, QStringList{QStringLiteral("Es wurden bisher keine Auswertungen gespeichert!")});
    }
    // An empty list: the dialog's own caption and "neu01" proposed.
    f.AuswertListeLeeren(f.GetAuswertListeName());
    // Both stay empty if the expected dialog does not appear, and the comparisons after the block
    // then fail.
    QString titel, vorschlag;
    {
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* dlg = qobject_cast<TSaveAuswertDlg*>(d)) {
                titel = dlg->windowTitle();
                vorschlag = dlg->Edit1->text();
            }
            return int(mrCancel);
        });
        f.ffnen1->trigger();
    }
    EXPECT_EQ(titel, QStringLiteral("Auswertungen bearbeiten"));
    EXPECT_EQ(vorschlag, QStringLiteral("neu01"));
    // The only evaluation deleted: none is on show any more.
    speichern(f, QStringLiteral("Einzige"));
    ASSERT_EQ(f.AuswertNr(), 1);
    {
        ScopedModalResponder r([](QDialog* d) {
            auto* dlg = qobject_cast<TSaveAuswertDlg*>(d);
            if (!dlg)
                return int(mrCancel);
            // Entries count from 0 here, while AuswertNr() gives the same evaluation as 1. It is
            // chosen first, then deleted, then the dialog is confirmed.
            dlg->EintragKlick(0);
            dlg->Liste->LoeschenBtn->click();
            dlg->OKBtn->click();
            return kDialogResult;
        });
        f.ffnen1->trigger();
    }
    // One line remains although no evaluation is left: the list carries a line of its own ahead of
    // the evaluations. The number therefore falls to 0 while the size stays 1.
    EXPECT_EQ(f.AuswertListe.size(), 1);
    EXPECT_EQ(f.AuswertNr(), 0);
    EXPECT_EQ(f.AuswertNrLbl->text(), QStringLiteral("000"));
}

TEST_F(SichernTest, DocumentationStepsHaveHelpOnTopic43AndTheTextStepItsPreview) {
    TDokuSeite& d = dokuSeite();
    QList<int> themen;
    // Collects the requested topics instead of showing help. The handler refers to the local list,
    // so the former one is kept to be put back after the clicks.
    const HelpHandler vorher = SetHelpHandler([&](int t) { themen << t; });
    for (int schritt = 0; schritt < 3; ++schritt) {
        QList<QPushButton*> hilfe;
        // The button is looked up by its caption within the step's own page, so a help button of
        // another step cannot be pressed by mistake.
        for (QPushButton* b : d.Notebook2->widget(schritt)->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Hilfe"))
                hilfe << b;
        ASSERT_EQ(hilfe.size(), 1) << schritt;
        hilfe.first()->click();
    }
    SetHelpHandler(vorher);
    EXPECT_EQ(themen, (QList<int>{43, 43, 43}));

    {
        ScopedModalResponder r(bildnameAntwort(QStringLiteral("bild")));
        d.TabSet2->setCurrentIndex(1);
    }
    ASSERT_EQ(d.Notebook2->currentIndex(), 1);
    auto* vorschau = d.Notebook2->widget(1)->findChild<TBrowserView*>();
    ASSERT_NE(vorschau, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vorschau->isVisible(); }, 2000));
    // The page loads while events are processed, so the address is polled for up to 60 seconds;
    // the wait ends as soon as it matches.
    EXPECT_TRUE(QTest::qWaitFor([&] { return vorschau->Adresse().endsWith(QLatin1String("/temp.htm")); }, 60000))
        << vorschau->Adresse().toStdString();
}

TEST_F(SichernTest, ClassGridsPaintTheirFixedCellsInTheirOwnLightGrey) {
    TAuswertform& f = bereit();
    seiteZeigen(f, TAuswertform::SeiteGruppen);
    QTableView* v = f.KlassenGridA;
    ASSERT_TRUE(v->isVisible());
    ASSERT_GE(f.KlassenA->RowCount(), 2);
    // The viewport alone is grabbed, so the positions the view reports for its cells are also
    // positions in the image.
    const QImage bild = v->viewport()->grab().toImage();
    const QColor grau(0xEB, 0xEB, 0xEB);
    for (const auto& [zeile, spalte] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
        // The heading row is sampled twice and the first column once below it. For a cell at x 0
        // that is 60 wide, right() is 59, so the pixel read lies at x 58, two rows below the top.
        const QRect r(v->columnViewportPosition(spalte), v->rowViewportPosition(zeile), v->columnWidth(spalte),
                      v->rowHeight(zeile));
        // The cell's right end holds no text.
        EXPECT_EQ(bild.pixelColor(r.right() - 1, r.top() + 2), grau) << zeile << "," << spalte;
    }
}
