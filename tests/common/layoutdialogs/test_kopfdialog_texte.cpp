// The heading dialog "Überschrift für den Fragebogen" as the paper layout and the web form
// designer open it: its title and its texts stand whole.
#include "common/layoutdialogs/headdlg.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "qstringprint.h" // readable QString values in failure messages
#include "tempdir.h"
#include "testprompt.h"
#include "textepassen.h"

#include <QTest>

#include <functional>

#include <gtest/gtest.h>

class KopfdialogTexte : public TempDirTest {
protected:
    TTableForm tf;
    TestPrompt prompt{true};
};

TEST_F(KopfdialogTexte, TheHeadingDialogsTextsStandWhole) {
    const struct {
        const char* wo;
        std::function<bool(QString*)> oeffnen;
    } faelle[] = {
        {"paper layout", [this](QString* h) { return HauptueberschriftBearbeiten(nullptr, tf, h); }},
        {"web form",
         [this](QString* h) { return HauptueberschriftImWebformular(nullptr, tf, h, path("bild.jpg")); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wo);
        QString titel;
        ScopedModalResponder r([&](QDialog* d) {
            if (!qobject_cast<THeaderForm*>(d))
                return 2;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
            titel = d->windowTitle().trimmed();
            EXPECT_EQ(TexteAbgeschnitten(*d), QStringList{});
            return 2;
        });
        QString header = QStringLiteral("Nach dem Unterricht");
        EXPECT_FALSE(fall.oeffnen(&header));
        EXPECT_EQ(titel, QStringLiteral("Überschrift für den Fragebogen"));
    }
}
