// Started without any orvanto4.ini, as their main() starts them, the composer and the texter open
// their file dialogs in the user's data folder, the settings' default "[user]orvanto4/", and the
// composer its question catalogues in that folder's "cat/".
#include "catalogue/windows/composerform.h"
#include "catalogue/windows/orvtexterform.h"
#include "datenordnertest.h"
#include "qstringprint.h"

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
