// The show editor's tools used as a user does (buttons, the colour dialog, keys, the pop-up menu),
// each checked in the show file saved afterwards; which of them mark the show as changed; the
// in-place editor growing with its text.
#include "showfixture.h"

#include "common/base/textfile.h"
#include "platform/ui/modalresponder.h"
#include "present/core/showmodell.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <cmath>
#include <functional>

namespace {

class ShowWerkzeugTest : public ShowFensterTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        auswertungenAnlegen({{"Auswertung 1", 1}, {"Auswertung 2", 2}});
    }
    TShowForm& oeffnen() {
        TShowForm& s = ShowFensterTest::oeffnen(QSize(1100, 720));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(show.get()));
        s.Geaendert = false;
        return s;
    }
    // The show as saved now, read back.
    TShow gespeichert(TShowForm& s, QStringList* zeilen = nullptr) {
        const QString qas = path("werkzeuge.qas");
        EXPECT_TRUE(s.ShowSpeichern(qas));
        TShow g;
        QString name, fehler;
        EXPECT_TRUE(ShowDateiLesen(qas, g, name, &fehler)) << fehler.toStdString();
        if (zeilen) {
            EXPECT_TRUE(ReadTextLines(qas, *zeilen));
        }
        return g;
    }
    // The next colour dialog answers with this colour.
    static ScopedModalResponder farbe(const QColor& c) {
        return ScopedModalResponder([c](QDialog* d) {
            auto* dlg = qobject_cast<QColorDialog*>(d);
            if (!dlg)
                return 2;
            dlg->setCurrentColor(c);
            return 1;
        });
    }
    void klicken(QAbstractButton* b) {
        ASSERT_TRUE(b->isVisible()) << b->toolTip().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        ereignisse();
    }
    // Selects object i of the shown page through its node in the tree.
    void waehlen(TShowForm& s, int i) {
        const QModelIndex k = s.Baum->index(i, 0, s.Baum->index(s.Seitennummer, 0));
        s.PageTree->setCurrentIndex(k);
        QTest::mouseClick(s.PageTree->viewport(), Qt::LeftButton, {}, s.PageTree->visualRect(k).center());
        ereignisse();
        ASSERT_EQ(s.Ausgewaehlt, i);
    }
};

} // namespace

TEST_F(ShowWerkzeugTest, PageToolButtonsInsertWhatTheirHintsSay) {
    TShowForm& s = oeffnen();
    const QList<QPair<QToolButton*, QString>> knoepfe = {
        {s.NeueSeiteBtn, "Neue Seite einfügen"}, {s.chartbtn, "Auswertungsgrafik einsetzen"},
        {s.TextBtn1, "Textfeld mit großer Schrift"}, {s.TextBtn2, "Textfeld mit kleiner Schrift"},
        {s.SpeedButton1, "Vorschauseite"}, {s.SpeedButton2, "Kopieren"}};
    for (const auto& [knopf, hinweis] : knoepfe)
        EXPECT_EQ(knopf->toolTip(), hinweis);

    // Each insertion marks the show as changed.
    const QList<QToolButton*> einsetzen = {s.NeueSeiteBtn, s.TextBtn1, s.TextBtn2, s.chartbtn};
    for (QToolButton* b : einsetzen) {
        s.Geaendert = false;
        klicken(b);
        EXPECT_TRUE(s.Geaendert) << b->toolTip().toStdString();
    }
    // "Vorschauseite" brings the page editor back; "Kopieren" puts the page without the selection
    // frame on the clipboard.
    s.Notebook1->setCurrentIndex(0);
    klicken(s.SpeedButton1);
    EXPECT_EQ(s.Notebook1->currentIndex(), 1);
    ASSERT_GE(s.Ausgewaehlt, 0);
    QApplication::clipboard()->clear();
    klicken(s.SpeedButton2);
    EXPECT_TRUE(s.RahmenSichtbar);
    const QImage kopie = QApplication::clipboard()->image();
    EXPECT_EQ(kopie.size(), s.SeitenPnl->size());
    s.RahmenSichtbar = false;
    EXPECT_EQ(kopie.convertToFormat(QImage::Format_RGB32), s.SeitenPnl->Bild().convertToFormat(QImage::Format_RGB32));

    const TShow g = gespeichert(s);
    ASSERT_EQ(g.seiten.size(), 2);
    EXPECT_TRUE(g.seiten[0].objekte.isEmpty());
    const auto& o = g.seiten[1].objekte;
    ASSERT_EQ(o.size(), 3);
    EXPECT_EQ(o[0].art, ArtText);
    EXPECT_FALSE(o[0].fliesstext);
    EXPECT_EQ(o[0].normRect, (TRechteck{120, 20, 880, 100}));
    EXPECT_EQ(o[1].art, ArtText);
    EXPECT_TRUE(o[1].fliesstext);
    EXPECT_EQ(o[2].art, ArtGrafik);
    EXPECT_EQ(o[2].bezeichnung, "Auswertung 1");
}

TEST_F(ShowWerkzeugTest, TextToolsReachTheSavedShowAndOnlySomeMarkItChanged) {
    TShowForm& s = oeffnen();
    klicken(s.TextBtn1);
    klicken(s.TextBtn2);
    // A text box selected shows the text tools in place of the page's time.
    waehlen(s, 0);
    EXPECT_EQ(s.EigenschaftenPnl->currentWidget(), s.TextPnl);

    // The font colour of the heading: also the colour of the show's new headings.
    s.Geaendert = false;
    {
        auto antwort = farbe(QColor(0x12, 0x34, 0x56));
        klicken(s.fontcolorBtn);
    }
    EXPECT_TRUE(s.Geaendert);
    s.Geaendert = false;
    klicken(s.RightAlignBtn);
    EXPECT_TRUE(s.Geaendert);
    // Filling the box and its colour, bold, outline and shadow leave the show unchanged.
    s.Geaendert = false;
    klicken(s.FrameBtn);
    {
        auto antwort = farbe(QColor(0xAB, 0xCD, 0xEF));
        klicken(s.FrameColorBtn);
    }
    EXPECT_EQ(s.ColorShape->palette().color(QPalette::Window), QColor(0xAB, 0xCD, 0xEF));
    klicken(s.KonturBtn);
    klicken(s.SchattenBtn);
    EXPECT_FALSE(s.Geaendert);

    // The body text: its own colour becomes the show's text colour; aligned left.
    waehlen(s, 1);
    EXPECT_TRUE(s.CenterAlignBtn->isChecked());
    EXPECT_EQ(s.ColorShape->palette().color(QPalette::Window), QColor(0xEA, 0xEA, 0xEA));
    {
        auto antwort = farbe(QColor(0x00, 0x80, 0x00));
        klicken(s.fontcolorBtn);
    }
    klicken(s.LeftAlignBtn);
    klicken(s.fettbtn);
    // Font and size: both mark the show as changed.
    s.Geaendert = false;
    s.SizeCombo->setCurrentText("20");
    EXPECT_TRUE(s.Geaendert);
    s.Geaendert = false;
    s.FontCombo->setCurrentFont(QFont("DejaVu Serif"));
    const QString familie = s.FontCombo->currentFont().family();
    EXPECT_TRUE(s.Geaendert);
    // A heading inserted now takes the new heading colour.
    klicken(s.TextBtn1);

    QStringList zeilen;
    const TShow g = gespeichert(s, &zeilen);
    EXPECT_EQ(g.ueberschriftfarbe, FarbeAusRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(g.textfarbe, FarbeAusRgb(0x00, 0x80, 0x00));
    const auto& o = g.seiten[0].objekte;
    ASSERT_EQ(o.size(), 3);
    EXPECT_EQ(o[0].schriftFarbe, FarbeAusRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(o[0].ausrichtung, 3);
    EXPECT_FALSE(o[0].transparent);
    EXPECT_EQ(o[0].boxFarbe, FarbeAusRgb(0xAB, 0xCD, 0xEF));
    EXPECT_FALSE(o[0].kontur);   // a heading starts with its outline, the button took it off
    EXPECT_FALSE(o[0].schatten); // and its shadow
    EXPECT_EQ(o[1].schriftFarbe, FarbeAusRgb(0x00, 0x80, 0x00));
    EXPECT_EQ(o[1].ausrichtung, 1);
    EXPECT_TRUE(o[1].fett);
    EXPECT_EQ(o[1].grundgroesse, 20);
    EXPECT_EQ(o[1].schrift, familie);
    EXPECT_EQ(o[2].schriftFarbe, FarbeAusRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(o[2].ausrichtung, 2);
    // The style field: "b" for bold as ever, the alignment as a letter beside it.
    ASSERT_GE(zeilen.size(), 6);
    EXPECT_EQ(zeilen[4].split(';').value(10), "br");
    EXPECT_EQ(zeilen[5].split(';').value(10), "bl");
}

TEST_F(ShowWerkzeugTest, DeleteKeyUpDownAndThePopUpMenu) {
    TShowForm& s = oeffnen();
    klicken(s.TextBtn1);
    klicken(s.TextBtn2);
    klicken(s.NeueSeiteBtn);
    klicken(s.TextBtn2);
    s.SeiteZeigen(0);
    s.PageTree->setFocus();

    // Up and Down in the tree choose the node they land on: an object is selected, another page
    // shown.
    s.PageTree->setCurrentIndex(s.Baum->index(0, 0));
    QTest::keyClick(s.PageTree, Qt::Key_Down);
    EXPECT_EQ(s.Ausgewaehlt, 0);
    QTest::keyClick(s.PageTree, Qt::Key_Down);
    EXPECT_EQ(s.Ausgewaehlt, 1);
    QTest::keyClick(s.PageTree, Qt::Key_Down);
    EXPECT_EQ(s.Seitennummer, 1);
    EXPECT_EQ(s.Ausgewaehlt, -1);
    QTest::keyClick(s.PageTree, Qt::Key_Up);
    EXPECT_EQ(s.Seitennummer, 0);
    EXPECT_EQ(s.Ausgewaehlt, 1);

    // The pop-up menu: its entries, and the z-order and the background colour from it.
    QStringList eintraege;
    for (QAction* a : s.PopupMenu1->actions())
        if (!a->isSeparator())
            eintraege << a->text();
    EXPECT_EQ(eintraege, QStringList({"Nach vorne", "Nach hinten", "Eins nach hinten", "Eins nach vorne",
                                      "Hintergrundfarbe", "Löschen"}));
    const auto eintrag = [&](const QString& text) {
        for (QAction* a : s.PopupMenu1->actions())
            if (a->text() == text)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    // A right click on the page opens it.
    const QPoint mitte = s.Show.seiten[0].objekte[1].pixel.AlsQRect().center();
    QTest::mouseClick(s.SeitenPnl, Qt::RightButton, {}, mitte);
    QContextMenuEvent kontext(QContextMenuEvent::Mouse, mitte, s.SeitenPnl->mapToGlobal(mitte));
    QApplication::sendEvent(s.SeitenPnl, &kontext);
    EXPECT_TRUE(s.PopupMenu1->isVisible());
    s.PopupMenu1->hide();
    ASSERT_EQ(s.Ausgewaehlt, 1); // the body text
    s.Geaendert = false;
    eintrag("Nach hinten")->trigger();
    EXPECT_TRUE(s.Geaendert);
    EXPECT_EQ(s.Ausgewaehlt, 0);
    {
        auto antwort = farbe(QColor(0x20, 0x40, 0x60));
        eintrag("Hintergrundfarbe")->trigger();
    }
    TShow g = gespeichert(s);
    EXPECT_EQ(g.hintergrundfarbe, FarbeAusRgb(0x20, 0x40, 0x60));
    ASSERT_EQ(g.seiten[0].objekte.size(), 2);
    EXPECT_TRUE(g.seiten[0].objekte[0].fliesstext);
    EXPECT_FALSE(g.seiten[0].objekte[1].fliesstext);

    // Delete while a text is being edited deletes a character, not the box.
    s.TextBearbeiten();
    ASSERT_EQ(s.Modus, 4);
    s.InPlaceEd->moveCursor(QTextCursor::Start);
    QTest::keyClick(s.InPlaceEd, Qt::Key_Delete);
    QTest::keyClick(s.InPlaceEd, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(s.Show.seiten[0].objekte.size(), 2);
    EXPECT_EQ(s.Show.seiten[0].objekte[0].text, QStringList{TShowForm::kNeuerText.mid(1)});

    // Delete on a selected object removes it; "Löschen" from the pop-up menu removes a page; the
    // last page keeps its node as "Seite 1".
    waehlen(s, 1);
    s.PageTree->setFocus();
    s.Geaendert = false;
    QTest::keyClick(s.PageTree, Qt::Key_Delete);
    EXPECT_TRUE(s.Geaendert);
    EXPECT_EQ(s.Ausgewaehlt, -1);
    g = gespeichert(s);
    ASSERT_EQ(g.seiten.size(), 2);
    ASSERT_EQ(g.seiten[0].objekte.size(), 1);
    EXPECT_TRUE(g.seiten[0].objekte[0].fliesstext);

    // Delete in the page's time field edits the field.
    s.PageTree->setCurrentIndex(s.Baum->index(1, 0));
    s.Abwaehlen();
    s.ZeitEd->setFocus();
    QTest::keyClick(s.ZeitEd, Qt::Key_Delete);
    EXPECT_EQ(s.Show.seiten.size(), 2);

    eintrag("Löschen")->trigger();
    s.PageTree->setCurrentIndex(s.Baum->index(0, 0));
    QTest::keyClick(s.PageTree, Qt::Key_Delete);
    g = gespeichert(s);
    ASSERT_EQ(g.seiten.size(), 1);
    EXPECT_EQ(g.seiten[0].titel, "Seite 1");
    EXPECT_TRUE(g.seiten[0].objekte.isEmpty());
    EXPECT_EQ(s.Baum->rowCount(), 1);
    EXPECT_EQ(s.Baum->index(0, 0).data().toString(), "Seite 1");
}

TEST_F(ShowWerkzeugTest, PopUpOrderEntriesReachTheSavedOrder) {
    TShowForm& s = oeffnen();
    for (int i = 0; i < 3; ++i)
        klicken(s.TextBtn1);
    for (int i = 0; i < 3; ++i)
        s.Show.seiten[0].objekte[i].text = {QString(QChar('A' + i))};
    const auto eintrag = [&](const QString& text) {
        for (QAction* a : s.PopupMenu1->actions())
            if (a->text() == text)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    // Each entry on the box "A", from the order before it to the order saved.
    struct Fall {
        const char* eintrag;
        QString vorher, nachher;
    };
    const Fall faelle[] = {{"Nach vorne", "ABC", "BCA"},      {"Nach hinten", "BCA", "ABC"},
                           {"Eins nach vorne", "ABC", "BAC"}, {"Eins nach hinten", "BAC", "ABC"},
                           {"Eins nach hinten", "ABC", "ABC"}};
    for (const Fall& f : faelle) {
        QString ist;
        for (const TShowObjekt& o : s.Show.seiten[0].objekte)
            ist += o.text.value(0);
        ASSERT_EQ(ist, f.vorher) << f.eintrag;
        waehlen(s, int(f.vorher.indexOf('A')));
        eintrag(f.eintrag)->trigger();
        QString gespeichertIst;
        const TShow g = gespeichert(s);
        for (const TShowObjekt& o : g.seiten[0].objekte)
            gespeichertIst += o.text.value(0);
        EXPECT_EQ(gespeichertIst, f.nachher) << f.eintrag;
    }
}

TEST_F(ShowWerkzeugTest, InPlaceEditorGrowsWithItsLines) {
    TShowForm& s = oeffnen();
    klicken(s.TextBtn1);
    waehlen(s, 0);
    s.TextBearbeiten();
    ASSERT_EQ(s.Modus, 4);
    QPlainTextEdit* ed = s.InPlaceEd;
    EXPECT_EQ(ed->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(ed->font().pixelSize(), s.Show.seiten[0].objekte[0].pixelSchrift);
    const double zeile = std::abs(s.Show.seiten[0].objekte[0].pixelSchrift) * 1.2;
    EXPECT_EQ(ed->height(), int(std::lround(zeile)));
    // A line break typed at the end adds a line; so does the next line's text wrapping nothing.
    ed->moveCursor(QTextCursor::End);
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_EQ(ed->height(), int(std::lround(zeile * 2)));
    QTest::keyClicks(ed, "Umfrage");
    QTest::keyClick(ed, Qt::Key_Return);
    QTest::keyClicks(ed, "2024");
    EXPECT_EQ(ed->height(), int(std::lround(zeile * 3)));
    QTest::keyClick(ed, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(s.Modus, 0);
    EXPECT_EQ(s.Show.seiten[0].objekte[0].text, QStringList({TShowForm::kNeuerText, "Umfrage", "2024"}));
    EXPECT_EQ(gespeichert(s).seiten[0].objekte[0].text, QStringList({TShowForm::kNeuerText, "Umfrage", "2024"}));
}
