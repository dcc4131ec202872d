// OrvComposer started without any orvanto4.ini on a fresh account, whose data folder holds no "cat/"
// yet: "Öffnen" of the catalogue panel opens its dialog in that "cat/", which is made for it.
#include "catalogue/windows/composerform.h"
#include "datenordnertest.h"
#include "qstringprint.h"

TEST_F(CatalogueDatenordner, OpeningACatalogueStartsInTheCatalogueFolderAlsoBeforeItExists) {
    ASSERT_FALSE(QFileInfo::exists(path("bin/orvanto4.ini")));
    const QString katalog = QDir::homePath() + QStringLiteral("/Documents/orvanto4/cat");
    ASSERT_FALSE(QFileInfo::exists(katalog));

    TComposerForm composer(&tf, path("bin"));
    composer.show();
    composer.FormShow({QStringLiteral("OrvComposer")});
    EXPECT_EQ(startordner(composer.OpenKatalogBtn), katalog);
    EXPECT_TRUE(QFileInfo(katalog).isDir());
}
