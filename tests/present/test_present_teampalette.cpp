// The team presenter's palette "Steuerung" stays on top of the main window, but steps aside while
// one of the program's dialogs is open (the file dialogs, the send dialog, the team key), so that it
// covers none of their buttons; it is back at its place afterwards.
#include "orvteamfixture.h"

#include <QFileDialog>

TEST_F(OrvTeamTest, ThePaletteStepsAsideWhileADialogIsOpen) {
    TForm1& t = oeffnen();
    ASSERT_TRUE(t.Palette->isVisible());
    t.AuswertungenLbx->item(0)->setCheckState(Qt::Checked);
    const QPoint platz = t.Palette->frameGeometry().topLeft();
    struct Fall {
        const char* name;
        std::function<void()> oeffnen;
    } faelle[] = {
        {"open", [&] { t.BefragungOeffnen(); }},
        {"save", [&] { t.Speichern(); }},
        {"send", [&] { t.Senden(); }},
        {"team key", [&] { t.KennwortAendern(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        int dialoge = 0;
        bool sichtbar = true;
        {
            ScopedModalResponder antwort([&](QDialog*) {
                ++dialoge;
                sichtbar = t.Palette->isVisible();
                return 2;
            });
            f.oeffnen();
        }
        ereignisse();
        EXPECT_EQ(dialoge, 1);
        EXPECT_FALSE(sichtbar);
        EXPECT_TRUE(t.Palette->isVisible());
        EXPECT_EQ(t.Palette->frameGeometry().topLeft(), platz);
    }
}
