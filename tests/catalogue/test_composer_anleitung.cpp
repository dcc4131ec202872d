// The composer's "Anleitung": the guide on the suite's document service, at the path the composer
// gives; without a document service set up the user is told so and nothing opens.
#include "catalogue/windows/composerform.h"

#include "common/surveydb/tableform.h"
#include "platform/ui/dokumentoeffnen.h"

#include "tempdir.h"
#include "testprompt.h"

#include <gtest/gtest.h>

#include <QPushButton>

// Clicks the composer's help button under three ini files and compares what reaches the document
// opener with what reaches the user prompt. Opener, prompt and TableForm are global hooks, so each
// pass sets them before the form is built and puts them back once it is gone.
class ComposerAnleitung : public TempDirTest {};

TEST_F(ComposerAnleitung, TheGuideOpensOnTheDocumentService) {
    // The first address ends in a slash and the second has blanks around it; each still gives
    // exactly one slash before _docs. An empty geoeffnet stands for the case without a docservice
    // key.
    struct Fall {
        const char* ini;
        const char* geoeffnet;
    } const faelle[] = {
        {"[data]\r\ndocservice=https://dokumente.example.org/\r\n",
         "https://dokumente.example.org/_docs/all/OrvComposer-Anleitung.pdf"},
        {"[data]\r\ndocservice= http://10.0.0.5:8080 \r\n", "http://10.0.0.5:8080/_docs/all/OrvComposer-Anleitung.pdf"},
        {"[data]\r\ndatapath=/tmp/\r\n", ""},
    };
    int nr = 0;
    for (const Fall& fall : faelle) {
        const QString bin = QStringLiteral("fall%1/bin").arg(++nr);
        writeFile(bin + QStringLiteral("/orvanto4.ini"), fall.ini);
        TTableForm tf;
        TableForm = &tf;
        TestPrompt prompt;
        SetPrompt(&prompt);
        QStringList geoeffnet;
        const DokumentOeffner vorher = SetDokumentOeffner([&](const QString& p, QString*) {
            geoeffnet << p;
            return true;
        });
        {
            // The inner block destroys the form while opener, prompt and table form are still set.
            TComposerForm c(&tf, path(bin));
            c.HelpBtn->click();
        }
        SetDokumentOeffner(vorher);
        SetPrompt(nullptr);
        TableForm = nullptr;
        if (*fall.geoeffnet) {
            EXPECT_EQ(geoeffnet, QStringList{QString::fromUtf8(fall.geoeffnet)});
            EXPECT_TRUE(prompt.asked.isEmpty());
        } else {
            EXPECT_TRUE(geoeffnet.isEmpty());
            ASSERT_EQ(prompt.asked.size(), 1);
            EXPECT_TRUE(prompt.asked.first().contains(QStringLiteral("kein Dokumentenservice eingerichtet")));
        }
    }
}
