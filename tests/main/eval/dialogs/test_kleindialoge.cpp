// The small dialogs of the evaluation: the item selection of a group (its texts), the colour
// options popup (its results, cancel included), the chart comment, the weighting's progress window
// and the statistics information with the explanations delivered beside the program.
#include "common/surveydb/tableform.h"
#include "main/eval/dialogs/farbopt.h"
#include "main/eval/dialogs/itemdlg.h"
#include "main/eval/dialogs/komtadlg.h"
#include "main/eval/dialogs/wichtanzeige.h"
#include "main/eval/window/statinfo.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

TEST(ItemSelDlg, GruppenTexte) {
    struct Fall {
        const char* name;
        QChar typ;
        // Group text before the dialog: the name, a semicolon, then one character for each chosen
        // item.
        QString vorher;
        std::function<void(TItemSelDlg&)> tun;
        QString nachher;
    } faelle[] = {
        {"Name und Einträge", 'a', QStringLiteral(";"),
         [](TItemSelDlg& d) {
             // The name is typed after the ticks because a single tick writes the item's text into
             // the name field. Boxes 0 and 2 become the codes "a" and "c".
             d.Boxen[0]->setChecked(true);
             d.Boxen[2]->setChecked(true);
             d.GrNameEd->setText(QStringLiteral("Lage"));
         },
         QStringLiteral("Lage;ac")},
        {"ohne Namen", 'w', QStringLiteral(";"),
         [](TItemSelDlg& d) {
             d.Boxen[1]->setChecked(true); // one item names the group after itself ...
             d.GrNameEd->clear();          // ... until the name is cleared
         },
         QStringLiteral("Wahl X;B")},
        {"nichts", 's', QStringLiteral("alt;12"), [](TItemSelDlg& d) { d.LoeschenBtn->click(); }, QStringLiteral(";")},
        {"Skala über zehn Stufen", 's', QStringLiteral("hoch;:;"),
         [](TItemSelDlg& d) {
             // Scale codes count on from "0" in character order, so item 10 is ":" and item 11 is
             // ";". Only the first semicolon separates the name; the last one in "hoch;:;" is a
             // code and must be read and written as such.
             EXPECT_TRUE(d.Boxen[9]->isChecked());
             EXPECT_TRUE(d.Boxen[10]->isChecked());
             EXPECT_EQ(d.GrNameEd->text(), QStringLiteral("hoch"));
         },
         QStringLiteral("hoch;:;")},
        {"Trennzeichen im Namen", 'a', QStringLiteral(";a"),
         [](TItemSelDlg& d) {
             // "|" and ";" separate parts of stored text, so they are taken out of the name:
             // "a|b;c" becomes "abc". Box 0 is already ticked from the old text, and the second
             // tick leaves the typed name standing.
             d.GrNameEd->setText(QStringLiteral("a|b;c"));
             d.Boxen[1]->setChecked(true);
         },
         QStringLiteral("abc;ab")},
    };
    for (Fall& f : faelle) {
        // Twelve items, so that the scale row reaches the codes beyond "9".
        TGruppenSatz satz{f.typ, 12, {}, f.vorher};
        for (int i = 1; i <= 12; ++i)
            satz.itemTexte << QStringLiteral("Eintrag %1").arg(i);
        TItemSelDlg dlg;
        // The dialog works on the caller's record through this pointer, so it must be set before
        // the dialog runs and the record must outlive it. OK writes the new text there.
        dlg.Satz = &satz;
        ScopedModalResponder r([&](QDialog*) {
            f.tun(dlg);
            dlg.OKBtn->click();
            return kDialogResult;
        });
        EXPECT_EQ(RunModal(&dlg), 1) << f.name;
        EXPECT_EQ(satz.gruppenText, f.nachher) << f.name;
    }
}

TEST(ItemSelDlg, EinEintragGibtDenNamenZweiterStelltIhnWiederHer) {
    TGruppenSatz satz{'a', 3, {QStringLiteral("rot"), QStringLiteral("grün"), QStringLiteral("blau")}, QStringLiteral("Farben;")};
    TItemSelDlg dlg;
    dlg.Satz = &satz;
    ScopedModalResponder r([&](QDialog*) {
        // The first tick puts the item's own text in place of "Farben"; the second brings the
        // earlier name back, since one item's text no longer fits the group.
        dlg.Boxen[1]->setChecked(true);
        EXPECT_EQ(dlg.GrNameEd->text(), QStringLiteral("grün"));
        dlg.Boxen[2]->setChecked(true);
        EXPECT_EQ(dlg.GrNameEd->text(), QStringLiteral("Farben"));
        dlg.AbbrechenBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&dlg), 2);
    // Cancelling leaves the record as it was, although the name field changed on the way.
    EXPECT_EQ(satz.gruppenText, QStringLiteral("Farben;"));
    // A number feature edits its text as it is.
    TGruppenSatz zahl{'m', 1, {QStringLiteral("Minuten")}, QStringLiteral("10\n20")};
    TItemSelDlg zd;
    zd.Satz = &zahl;
    // The first responder is still in scope and works on the other dialog, so this one has to take
    // over.
    ScopedModalResponder r2([&](QDialog*) {
        EXPECT_TRUE(zd.TextEd->isVisible());
        EXPECT_EQ(zd.TextLbl->text(), QStringLiteral("Minuten"));
        zd.TextEd->setText(QStringLiteral("5 10 15"));
        zd.OKBtn->click();
        return kDialogResult;
    });
    RunModal(&zd);
    EXPECT_EQ(zahl.gruppenText, QStringLiteral("5 10 15"));
}

TEST(FarbOptform, ErgebnisseUndAbbruch) {
    TFarbOptform f;
    ASSERT_EQ(f.Knoepfe.size(), 5);
    EXPECT_EQ(f.width(), 43);
    for (int i = 0; i < 5; ++i) {
        ScopedModalResponder r([&](QDialog*) {
            f.Knoepfe.at(i)->click();
            return kDialogResult;
        });
        // The first four buttons give 1 to 4 and the fifth gives -1. The same popup is run each
        // time, so an earlier result must not stick.
        EXPECT_EQ(f.Ausfuehren(), i < 4 ? i + 1 : -1) << i;
    }
    // Escape or a click outside the popup closes it without a button: cancel.
    ScopedModalResponder r([](QDialog*) { return 2; });
    // Here the responder returns its own 2 and clicks nothing. That must become -1, not the 2 of
    // the second button.
    EXPECT_EQ(f.Ausfuehren(), -1);
}

TEST(KleineFenster, KommentarUndGewichtung) {
    TOrvKommentarDlg k;
    k.SetZeilen({QStringLiteral("erste"), QStringLiteral("zweite")});
    ScopedModalResponder r([&](QDialog*) {
        // The whole comment is selected on opening: 5 characters, one paragraph separator and 6
        // characters make 12.
        EXPECT_EQ(k.Memo1->textCursor().selectedText().size(), 12);
        // Appending leaves the selection alone; typed text would replace the two lines.
        k.Memo1->appendPlainText(QStringLiteral("dritte"));
        k.OKBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&k), 1);
    EXPECT_EQ(k.Zeilen(), (QStringList{"erste", "zweite", "dritte"}));

    TTableForm tf;
    TwichtAnzeige w(nullptr, &tf);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Fortschritt der Gewichtung"));
    w.show();
    // Cleared first, so that only the click can have set it. The flag lives in the table form, not
    // in the window.
    tf.wichtAbbruch = false;
    w.AbbrechenBtn->click();
    EXPECT_TRUE(tf.wichtAbbruch);
    EXPECT_FALSE(w.isVisible());
}

TEST(StatInfo, AbschnitteDerErlaeuterungen) {
    TStatInfo s(nullptr, QStringLiteral(ORV_STATISTIK_RTF));
    s.show();
    // The first section is shown on opening, before a tab is chosen.
    EXPECT_EQ(s.CaptionPnl->text(), QStringLiteral("allg. Info"));
    EXPECT_TRUE(s.RichEdit1->toPlainText().startsWith(QStringLiteral("Allgemeine Informationen")));
    // Opening words of the sections, in the order of the tabs.
    const char* anfaenge[] = {"Allgemeine", "Auswertungen mit einem", "Auswertungen mit zwei", "Boxplots", "Profile"};
    for (int i = 0; i < 5; ++i) {
        s.TabSet1->setCurrentIndex(i);
        const QString text = s.RichEdit1->toPlainText();
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(anfaenge[i]))) << i << text.left(40).toStdString();
        // No square bracket may remain in the text shown for a section.
        EXPECT_FALSE(text.contains(QLatin1Char('['))) << i;
        // A heading alone would be far shorter, so this proves that the body of the section came
        // along.
        EXPECT_GT(text.size(), 150) << i;
    }
    // The last section reaches to the end of the file.
    EXPECT_TRUE(s.RichEdit1->toPlainText().trimmed().endsWith(QStringLiteral("festgelegt.")));
    // The loop left the last tab chosen, and the caption follows the tab.
    EXPECT_EQ(s.CaptionPnl->text(), QStringLiteral("Profile"));
    // Without the file the dialog says so.
    TStatInfo ohne(nullptr, QStringLiteral("/nicht/da/statistik.rtf"));
    // A missing file must not keep the dialog from opening; the message takes the place of the
    // text.
    ohne.show();
    EXPECT_TRUE(ohne.RichEdit1->toPlainText().contains(QStringLiteral("nicht vorhanden")));
}
