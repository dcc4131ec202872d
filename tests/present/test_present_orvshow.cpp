// The show editor: objects inserted, selected, moved, resized, edited in place, ordered; pages
// deleted and dragged; one page per saved evaluation; saving and opening; closing with changes;
// chart objects drawn by the evaluation window; pictures from files. The player's waits and the
// transitions.
#include "showfixture.h"

#include "common/base/textfile.h"
#include "platform/transition/uebergang.h"
#include "platform/ui/modalresponder.h"
#include "present/orvshow/showform.h"
#include "tooltest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <sys/stat.h>

class OrvShowTest : public ShowFensterTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        auswertungenAnlegen({{"Auswertung 1", 1}, {"Auswertung 2", 2}, {"Auswertung 3", 3}, {"Auswertung 4", 4}, {"Auswertung 5", 1}});
    }
    TShowForm& oeffnen() { return ShowFensterTest::oeffnen(QSize(1100, 720)); }
};

TEST_F(OrvShowTest, InsertingSelectingMovingAndOrdering) {
    TShowForm& s = oeffnen();
    ASSERT_EQ(s.AuswertungenLbx->count(), 5);
    for (int i = 0; i < 3; ++i)
        s.TextObjektNeu(1, TShowForm::kNeuerText, TShowForm::kNeuerText);
    EXPECT_EQ(s.Show.seiten[0].objekte[2].normRect, (TRechteck{170, 180, 930, 260}));
    EXPECT_TRUE(s.Geaendert);
    // "Eins nach vorne" on the topmost changes nothing; "Nach hinten" puts it first.
    s.Auswaehlen(2);
    s.ZOrdnung(2);
    EXPECT_EQ(s.Ausgewaehlt, 2);
    s.ZOrdnung(1);
    EXPECT_EQ(s.Ausgewaehlt, 0);
    EXPECT_EQ(s.Show.seiten[0].objekte[0].normRect, (TRechteck{170, 180, 930, 260}));

    // A click selects the object under it; dragging moves it and sets its NormRect.
    s.Abwaehlen();
    TShowObjekt& o = s.Show.seiten[0].objekte[0];
    const QPoint mitte = o.pixel.AlsQRect().center();
    QTest::mouseClick(s.SeitenPnl, Qt::LeftButton, {}, mitte);
    EXPECT_EQ(s.Ausgewaehlt, 0); // the only one there, now first in the list
    const TRechteck vorher = s.Show.seiten[0].objekte[0].normRect;
    QTest::mousePress(s.SeitenPnl, Qt::LeftButton, {}, mitte);
    QMouseEvent zug(QEvent::MouseMove, QPointF(mitte + QPoint(40, 30)), s.SeitenPnl->mapToGlobal(QPointF(mitte + QPoint(40, 30))),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.SeitenPnl, &zug);
    QTest::mouseRelease(s.SeitenPnl, Qt::LeftButton, {}, mitte + QPoint(40, 30));
    EXPECT_GT(s.Show.seiten[0].objekte[0].normRect.links, vorher.links);
    EXPECT_EQ(s.Show.seiten[0].objekte[0].normRect.Breite(), vorher.Breite());
    // A panel resize keeps every NormRect.
    const TRechteck norm = s.Show.seiten[0].objekte[0].normRect;
    s.resize(900, 650);
    ereignisse();
    s.PanelAnpassen();
    s.SeitenPnl->Bild();
    EXPECT_EQ(s.Show.seiten[0].objekte[0].normRect, norm);

    // In-place editing: Shift+Enter ends it and keeps the typed lines.
    s.Auswaehlen(2);
    s.TextBearbeiten();
    EXPECT_EQ(s.Modus, 4);
    s.InPlaceEd->setPlainText("Umfrage\n2024");
    QTest::keyClick(s.InPlaceEd, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(s.Modus, 0);
    EXPECT_EQ(s.Show.seiten[0].objekte[2].text, QStringList({"Umfrage", "2024"}));

    // Resizing with the bottom-right handle re-wraps the text into the new width.
    s.Show.seiten[0].objekte[2].text = {"ein recht langer Text der umbrochen wird"};
    s.Auswaehlen(2);
    const QRect r = s.Show.seiten[0].objekte[2].pixel.AlsQRect();
    const QPoint griff(r.right() - 1, r.bottom() - 1);
    QTest::mousePress(s.SeitenPnl, Qt::LeftButton, {}, griff);
    EXPECT_EQ(s.Modus, 3);
    const QPoint ziel = griff - QPoint(r.width() / 2, 0);
    QMouseEvent zug2(QEvent::MouseMove, QPointF(ziel), s.SeitenPnl->mapToGlobal(QPointF(ziel)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(s.SeitenPnl, &zug2);
    QTest::mouseRelease(s.SeitenPnl, Qt::LeftButton, {}, ziel);
    EXPECT_GT(s.Show.seiten[0].objekte[2].text.size(), 1);
}

TEST_F(OrvShowTest, PagesDeletedAndDragged) {
    TShowForm& s = oeffnen();
    s.TextObjektNeu(2, TShowForm::kNeuerText, TShowForm::kNeuerText);
    // Deleting the only page leaves an empty "Seite 1".
    s.PageTree->setCurrentIndex(s.Baum->index(0, 0));
    s.KnotenLoeschen();
    ASSERT_EQ(s.Show.seiten.size(), 1);
    EXPECT_TRUE(s.Show.seiten[0].objekte.isEmpty());
    EXPECT_EQ(s.Show.seiten[0].titel, "Seite 1");
    s.NeueSeite();
    s.NeueSeite();
    ASSERT_EQ(s.Baum->rowCount(), 3);
    // Page 3 dragged onto page 1 becomes the first.
    const QRect drei = s.PageTree->visualRect(s.Baum->index(2, 0));
    const QRect eins = s.PageTree->visualRect(s.Baum->index(0, 0));
    s.PageTree->setCurrentIndex(s.Baum->index(2, 0));
    QWidget* vp = s.PageTree->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, drei.center());
    QMouseEvent zug(QEvent::MouseMove, QPointF(eins.center()), vp->mapToGlobal(QPointF(eins.center())), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &zug);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, eins.center());
    EXPECT_EQ(s.Show.seiten[0].titel, "Seite 3");
    EXPECT_EQ(s.Show.seiten[1].titel, "Seite 1");
    EXPECT_EQ(s.Seitennummer, 0);
    // Page 1 dragged onto page 3 goes after it.
    s.SeiteVerschieben(0, 2);
    EXPECT_EQ(s.Show.seiten[2].titel, "Seite 3");
}

TEST_F(OrvShowTest, OnePagePerSavedEvaluationAndChartPictures) {
    TShowForm& s = oeffnen();
    s.AlleBtnClick();
    ASSERT_EQ(s.Show.seiten.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const auto& o = s.Show.seiten[i].objekte;
        ASSERT_EQ(o.size(), 3);
        EXPECT_EQ(o[0].art, ArtGrafik);
        EXPECT_EQ(o[0].bezeichnung, QString("Auswertung %1").arg(i + 1));
        EXPECT_EQ(o[1].text, QStringList{QString("Auswertung %1").arg(i + 1)});
        EXPECT_EQ(o[2].text, QStringList{TShowForm::kNeuerText});
        EXPECT_EQ(s.Baum->index(1, 0, s.Baum->index(i, 0)).data().toString(), QString("Überschrift %1").arg(i + 1));
        EXPECT_EQ(s.Baum->index(2, 0, s.Baum->index(i, 0)).data().toString(), QString("Kommentar %1").arg(i + 1));
    }
    // A chart object's picture is its evaluation's chart rendered alone at that size.
    TShowObjekt o = s.Show.seiten[3].objekte[0];
    const QImage bild = s.ObjektBild(o);
    ASSERT_TRUE(s.Host.Anwenden(o.inhalt));
    EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32),
              s.Host.Bild(QSize(o.pixel.Breite(), o.pixel.Hoehe())).convertToFormat(QImage::Format_RGB32));

    s.Geaendert = false;
    s.UeberschriftCbx->setChecked(false);
    s.TextfeldCbx->setChecked(false);
    s.AlleBtnClick();
    EXPECT_EQ(s.Show.seiten[0].objekte.size(), 1);
    EXPECT_EQ(s.Show.seiten[0].objekte[0].normRect, (TRechteck{50, 37, 950, 714}));
}

TEST_F(OrvShowTest, SavingOpeningAndClosingWithChanges) {
    TShowForm& s = oeffnen();
    s.TextObjektNeu(1, "x", "Titel; mit Semikolon");
    const QString qas = path("umfrage.qas");
    ASSERT_TRUE(s.ShowSpeichern(qas));
    EXPECT_FALSE(s.Geaendert);
    EXPECT_EQ(sqlite(path("umfrage.qda"), "SELECT length(fm_qas) > 0 FROM evalists LIMIT 1"), "1");
    // A hostile show file gives a message and leaves the show.
    ASSERT_TRUE(WriteTextLines(path("kaputt.qas"), {"umfrage;clRed;clRed;clRed", "999999999", "S;5;4", "x"}));
    s.ShowLaden(path("kaputt.qas"));
    ASSERT_FALSE(prompt.asked.isEmpty());
    EXPECT_TRUE(prompt.asked.last().contains("Zeile"));
    EXPECT_EQ(s.Show.seiten[0].objekte[0].text, QStringList{"Titel; mit Semikolon"});
    s.NeueShow(false);
    ASSERT_TRUE(s.ShowLaden(qas));
    EXPECT_EQ(s.Show.seiten[0].objekte[0].text, QStringList{"Titel; mit Semikolon"});

    // "Show Speichern unter...": the folder's shows listed, the name without a way out of the folder.
    {
        ScopedModalResponder antwort([&](QDialog* d) {
            auto* dlg = qobject_cast<TShowSichernDlg*>(d);
            if (!dlg)
                return 2;
            EXPECT_EQ(dlg->NameEd->text(), "umfrage.qas");
            EXPECT_EQ(dlg->ShowsLbx->count(), 2); // umfrage.qas, kaputt.qas
            dlg->NameEd->setText("../woanders/zweite.txt");
            return 1;
        });
        ASSERT_TRUE(s.ShowSpeichernUnter());
    }
    EXPECT_TRUE(QFile::exists(path("zweite.qas")));
    EXPECT_EQ(s.ShowPfad, path("zweite.qas"));
    // Closing with changes asks; Cancel keeps the window.
    s.NeueSeite();
    prompt.answer = mrCancel;
    s.close();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(prompt.asked.last(), "Die aktuelle Auswertung vorher speichern?");
}

TEST_F(OrvShowTest, PicturesFromFilesOnlyRegularOnes) {
    TShowForm& s = oeffnen();
    QImage png(40, 30, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(path("bild.png")));
    EXPECT_EQ(TShowForm::BildDateiLaden(path("bild.png")).size(), QSize(40, 30));
    EXPECT_TRUE(TShowForm::BildDateiLaden("/dev/zero").isNull());
    ASSERT_EQ(mkfifo(path("rohr.png").toLocal8Bit().constData(), 0600), 0);
    EXPECT_TRUE(TShowForm::BildDateiLaden(path("rohr.png")).isNull());
    // A picture object of a drive-letter path takes the pictures folder + its name.
    s.GrafikenOeffnen({path("bild.png")});
    TShowObjekt o;
    o.art = ArtBild;
    o.bezeichnung = "bild.png";
    o.inhalt = "C:\\Bilder\\bild.png";
    EXPECT_EQ(s.BildPfad(o), path("bild.png"));
    // A chart object with no source is a framed placeholder, not a file.
    TShowObjekt g;
    g.art = ArtGrafik;
    g.pixel = {0, 0, 50, 40};
    const QImage p = s.ObjektBild(g);
    EXPECT_EQ(p.size(), QSize(50, 40));
    EXPECT_EQ(p.pixelColor(1, 1), QColor(Qt::black));
}

TEST_F(OrvShowTest, PlayerWaitsAndSteps) {
    TShowForm& s = oeffnen();
    s.WarteTimer.setInterval(1);
    // Zeit 0 waits until the viewer goes on.
    QTimer::singleShot(50, &s, [&] { s.Weiter(); });
    EXPECT_TRUE(s.Warten(0));
    // Esc stops.
    QTimer::singleShot(10, &s, [&] { s.Stop = true; });
    EXPECT_FALSE(s.Warten(0));
    s.Stop = false;
    // Up on the first page stays there; on the third it goes back one.
    s.SpielSeite = 0;
    s.Zurueck();
    EXPECT_EQ(s.SpielSeite, 0);
    s.SpielSeite = 2;
    s.Zurueck();
    EXPECT_EQ(s.SpielSeite + 1, 1);
    // A whole show of one page plays through and returns to the editor.
    s.Show.seiten[0].zeit = 0.1;
    EXPECT_TRUE(s.ShowAbspielen(-1));
    EXPECT_FALSE(s.Spielt);
    EXPECT_EQ(TAnimForm::AnzeigeGroesse(QSize(1920, 1080)), QSize(1373, 1030));
    // A transition chosen by its name stores its number; the fifth is the default.
    ASSERT_TRUE(WriteTextLines(path("effekte.txt"), {"0;x;Schnitt", "1;x;a", "2;x;b", "3;x;c", "4;x;von oben",
                                                     "27;x;ausdehnen von innen"}));
    s.EffekteLaden(path("effekte.txt"));
    EXPECT_EQ(s.AnimTypBox->currentText(), "von oben");
    s.EffektWaehlen("ausdehnen von innen");
    EXPECT_EQ(s.Show.seiten[s.Seitennummer].effekt, "27");
}

TEST_F(OrvShowTest, PlayerKeys) {
    TShowForm& s = oeffnen();
    s.WarteTimer.setInterval(1);
    s.Show.seiten[0].zeit = 0;
    // A page with Zeit 0 stays until Enter, Space or Down (or a left click) on the player.
    for (Qt::Key taste : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Down}) {
        QTimer warten;
        QObject::connect(&warten, &QTimer::timeout, &s, [&] {
            if (s.Player && s.GezeigteSeiten == 1 && s.Zaehler > 1000)
                QTest::keyClick(s.Player, taste);
        });
        warten.start(5);
        EXPECT_TRUE(s.ShowAbspielen(-1)) << taste;
        EXPECT_EQ(s.GezeigteSeiten, 1);
    }
    {
        QTimer warten;
        QObject::connect(&warten, &QTimer::timeout, &s, [&] {
            if (s.Player && s.GezeigteSeiten == 1 && s.Zaehler > 1000)
                emit s.Player->AnimPnl->Klick(Qt::LeftButton);
        });
        warten.start(5);
        EXPECT_TRUE(s.ShowAbspielen(-1));
    }
    // Esc during the first second (the empty background) ends before the first page; the second
    // is drawn out so that the Esc surely falls into it.
    s.WarteTimer.setInterval(10000);
    QTimer::singleShot(20, &s, [&] {
        if (s.Player)
            QTest::keyClick(s.Player, Qt::Key_Escape);
    });
    EXPECT_FALSE(s.ShowAbspielen(-1));
    EXPECT_EQ(s.GezeigteSeiten, 0);
    EXPECT_FALSE(s.Spielt);
}

TEST(Uebergang, EveryStyleEndsExactlyOnTheNewPicture) {
    QImage alt(64, 48, QImage::Format_RGB32), neu(64, 48, QImage::Format_RGB32);
    alt.fill(Qt::blue);
    neu.fill(Qt::yellow);
    for (int stil = 0; stil <= 12; ++stil) {
        EXPECT_EQ(UebergangsBild(alt, neu, stil, 1.0), neu) << stil;
        const QImage mitte = UebergangsBild(alt, neu, stil, 0.5);
        EXPECT_EQ(mitte.size(), neu.size()) << stil;
    }
    TPicShow p;
    p.Dauer = 100000;
    p.Ausfuehren(neu, 2);
    EXPECT_TRUE(p.Laeuft());
    p.Beenden();
    EXPECT_EQ(p.Aktuell(), neu);
}

TEST_F(OrvShowTest, ChartsOfDifferentEvaluationsDiffer) {
    TShowForm& s = oeffnen();
    TAuswertform* w = s.Host.Fenster();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(s.Host.Anwenden(s.AuswertZeilen[1]));
    EXPECT_EQ(w->MM1SpinEd->value(), 2);
    const QImage zwei = s.Host.Bild(QSize(400, 300));
    ASSERT_TRUE(s.Host.Anwenden(s.AuswertZeilen[2]));
    EXPECT_EQ(w->MM1SpinEd->value(), 3);
    EXPECT_NE(s.Host.Bild(QSize(400, 300)), zwei);
}
