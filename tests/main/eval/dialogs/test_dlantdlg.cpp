// The safety prompt: its three cases and the structure password, answered through the responder.
#include "common/controls/textfolie.h"
#include "main/eval/dialogs/dlantdlg.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

TEST(DelAntDlg, CasesFillTheirTexts) {
    // One row per case number: the heading, then what changing the structure costs, then what
    // rewording leaves alone.
    struct Fall {
        int fall;
        const char* kopf;
        const char* struktur;
        const char* umform;
    };
    const Fall faelle[] = {
        {1, "Es sind bereits Antworten vorhanden!", "Alle Antworten werden gelöscht!", "Die Antworten bleiben erhalten."},
        {2, "Es gibt gespeicherte Auswertungen!", "Alle Auswertungen werden gelöscht!",
         "Die Auswertungen bleiben erhalten."},
        {3, "Die Befragung ist auf einem Datensammelpunkt angemeldet!",
         "Die Befragung muss auf dem Datensammelpunkt gelöscht werden!", "Die Befragung kann angemeldet bleiben."},
    };
    for (const Fall& f : faelle) {
        // A new dialog for each case, so no text or colour carries over from the case before.
        TDelAntDlg dlg;
        dlg.SetFall(f.fall);
        EXPECT_EQ(dlg.KopfFolie->Lines()->List(), QStringList({"^f!! Achtung !!^f", QString::fromUtf8(f.kopf)}));
        EXPECT_EQ(dlg.StrukturFolie->Lines()->List(),
                  QStringList({"Struktur ändern:", "", QString::fromUtf8(f.struktur)}));
        EXPECT_EQ(dlg.UmformFolie->Lines()->List(),
                  QStringList({"Umformulieren:", "", QString::fromUtf8(f.umform)}));
        // The registered survey's "Struktur ändern" text stands on salmon.
        const bool lachs = dlg.StrukturFolie->palette().color(QPalette::Window) == QColor(255, 128, 128);
        // Compared in both directions: case 3 must have the colour, and cases 1 and 2 must not.
        EXPECT_EQ(lachs, f.fall == 3);
    }
}

TEST(DelAntDlg, ButtonsAndPassword) {
    struct Fall {
        const char* name;
        QString kennwort;
        std::function<void(TDelAntDlg&)> klicken;
        // What RunModal returns: 50 for changing the structure, 51 for rewording, 2 for
        // cancelling.
        int ergebnis;
    };
    // Enters a password and confirms it. The table rows below capture this helper by reference, so
    // it has to be declared before them and outlive them.
    auto tippen = [](TDelAntDlg& d, const QString& text) {
        d.KWEd->setText(text);
        d.KWOKBtn->click();
    };
    const Fall faelle[] = {
        {"ohne Kennwort Struktur", {}, [](TDelAntDlg& d) { d.DelBtn->click(); }, 50},
        {"Umformulieren ohne Kennwort", "geheim", [](TDelAntDlg& d) { d.EditBtn->click(); }, 51},
        {"Abbrechen", "geheim", [](TDelAntDlg& d) { d.CancelBtn->click(); }, 2},
        {"richtiges Kennwort", "geheim",
         [&](TDelAntDlg& d) {
             // With a password set, this click does not close the dialog but opens the password
             // panel. Only the right password then ends it with 50.
             d.DelBtn->click();
             EXPECT_TRUE(d.isVisible());
             EXPECT_FALSE(d.KennwortPnl->isHidden());
             tippen(d, "geheim");
         },
         50},
        {"falsches Kennwort", "geheim",
         [&](TDelAntDlg& d) {
             d.DelBtn->click();
             tippen(d, "falsch");
             EXPECT_TRUE(d.isVisible());
             // The edit stays masked and empty; the hint stands in the label beside it.
             EXPECT_EQ(d.KWEd->echoMode(), QLineEdit::Password);
             EXPECT_EQ(d.KWEd->text(), QString());
             EXPECT_EQ(d.KWFehlerLbl->text(), "falsches Kennwort");
             // A failed attempt must leave nothing behind that lets a second click through.
             d.DelBtn->click(); // the wrong password does not open the way
             EXPECT_TRUE(d.isVisible());
             // The dialog is still open after the wrong password, so the row has to close it
             // itself; hence the result 2.
             d.CancelBtn->click();
         },
         2},
    };
    for (const Fall& f : faelle) {
        TDelAntDlg dlg;
        dlg.SetFall(1);
        // An empty password means that none is asked for: the first row gets its 50 with one
        // click.
        dlg.Kennwort = f.kennwort;
        // The responder plays the user while the dialog runs. It returns the same constant for
        // each row, so the differing results come from the buttons clicked in the dialog.
        ScopedModalResponder r([&](QDialog*) {
            f.klicken(dlg);
            return kDialogResult;
        });
        EXPECT_EQ(RunModal(&dlg), f.ergebnis) << f.name;
    }
}

TEST(DelAntDlg, HelpButtonAsksForTopic2) {
    int topic = 0;
    const HelpHandler old = SetHelpHandler([&](int t) { topic = t; });
    TDelAntDlg dlg;
    dlg.HelpBtn->click();
    // The handler refers to a local variable, so the old one must be back before the test ends.
    SetHelpHandler(old);
    EXPECT_EQ(topic, 2);
}
