// The classic designer asks on closing whether to save the style only when a style option changed:
// the collection point dialog opened and cancelled changes none, a separator line ticked before it
// does.
#include "designerfixture.h"
#include "platform/ui/modalresponder.h"
#include "webform/designer/datenadressdlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Webform;

class DesignerStilfrage : public DesignerTest {};

TEST_F(DesignerStilfrage, AskedOnlyWhenAStyleOptionChanged) {
    const QString frage = QString::fromUtf8("Die Stilvorgaben wurden geändert.\r\n\r\nSollen sie gesichert werden?");
    const struct {
        const char* name;
        bool trennlinie; // ticked before the collection point dialog
    } faelle[] = {{"nothing changed", false}, {"separator line ticked", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        prompt.asked.clear();
        TOVHtmlForm& f = fenster(beispiel(QString::fromLatin1(fall.name).replace(' ', '_')));
        ASSERT_TRUE(f.BefragungOffen());
        if (fall.trennlinie)
            f.TrennlinieChk->click();
        bool abgebrochen = false;
        {
            ScopedModalResponder antwort([&](QDialog* d) {
                if (auto* a = alsDialog<TDatenAdressDlgC>(d)) {
                    a->CancelBtn->click();
                    abgebrochen = true;
                    return kDialogResult;
                }
                return 2;
            });
            ASSERT_TRUE(f.DSPBtn->isEnabled());
            f.DSPBtn->click();
        }
        ASSERT_TRUE(abgebrochen);
        f.endeBtn->click();
        schliessen();
        EXPECT_EQ(prompt.asked.contains(frage), fall.trennlinie) << prompt.asked.join('|').toStdString();
    }
}
