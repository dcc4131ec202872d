// Started without any orvanto4.ini, as their main() starts them, the composer and the texter open
// their file dialogs in the user's data folder, the settings' default "[user]orvanto4/", and the
// composer its question catalogues in that folder's "cat/".
#include "catalogue/windows/composerform.h"
#include "catalogue/windows/orvtexterform.h"
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "qstringprint.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CatalogueDatenordner : public TempDirTest {
protected:
    static void SetUpTestSuite() { SatellitEinrichten(*qApp, QStringLiteral("OrvComposer")); }
    void SetUp() override {
        TableForm = &tf;
        QDir().mkpath(path("bin"));
        Settings().IniEinlesen();
    }
    void TearDown() override { TableForm = nullptr; }

    // The folder the dialog the button opens starts in.
    static QString startordner(QPushButton* knopf) {
        QString ordner;
        ScopedModalResponder antwort([&](QDialog* d) {
            if (auto* f = qobject_cast<QFileDialog*>(d))
                ordner = f->directory().absolutePath();
            return 2;
        });
        knopf->click();
        return ordner;
    }

    TTableForm tf;
    TestPrompt prompt{true};
};

} // namespace

TEST_F(CatalogueDatenordner, FileDialogsStartInTheDefaultDataFolder) {
    ASSERT_FALSE(QFileInfo::exists(path("bin/orvanto4.ini")));
    const QString daten = QDir::homePath() + QStringLiteral("/Documents/orvanto4");
    ASSERT_TRUE(QDir().mkpath(daten + QStringLiteral("/cat")));

    TComposerForm composer(&tf, path("bin"));
    composer.show();
    composer.FormShow({QStringLiteral("OrvComposer")});
    EXPECT_EQ(composer.fKatalogpfad, daten + QStringLiteral("/cat/"));
    EXPECT_EQ(startordner(composer.OpenKatalogBtn), daten + QStringLiteral("/cat"));
    EXPECT_EQ(startordner(composer.FragebogenOpenBtn), daten);

    TOrvTexterForm texter(path("bin"));
    texter.show();
    texter.FormShow({QStringLiteral("OrvTexter")});
    EXPECT_EQ(startordner(texter.FragebogenOpenBtn), daten);
}
