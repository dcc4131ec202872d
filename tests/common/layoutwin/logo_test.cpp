// The logo of the first page: the layout window's switch "Logo einsetzen" and the drawing of the
// pages find logo.bmp in the survey's folder by one rule, whatever the case of its name; a chosen
// logo is converted in the user's own temporary folder.
#include "common/base/pathutils.h"
#include "common/layout/stildateien.h"
#include "common/layoutview/gestaltungsdialoge.h"
#include "common/settings/settings.h"
#include "fensterfixture.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QToolButton>

#include <sys/stat.h>

using LogoTest = FensterTest;

TEST_F(LogoTest, TheSwitchTurnsOnForTheLogoWhateverTheCaseOfItsNameAndThePagesShowIt) {
    if (!toolAvailable(QStringLiteral("pdfimages")))
        GTEST_SKIP() << "pdfimages is not installed";
    Umfrage(QStringLiteral("a"), 3);
    for (const char* name : {"logo.bmp", "Logo.BMP", "LOGO.bmp"}) {
        SCOPED_TRACE(name);
        for (const QString& d : QDir(path()).entryList({QStringLiteral("*.bmp")}, QDir::Files))
            QFile::remove(path(d));
        QImage logo(140, 60, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        ASSERT_TRUE(logo.save(path(QString::fromLatin1(name)), "BMP"));
        EXPECT_EQ(QFileInfo(LogoBildSuchen(path())).fileName(), QString::fromLatin1(name));

        auto f = Fenster();
        ASSERT_FALSE(f->LogoCbx->isChecked());
        // No picture dialog is hooked in here: only a logo found in the folder turns the switch on.
        f->LogoCbx->click();
        EXPECT_TRUE(f->LogoCbx->isChecked());
        EXPECT_TRUE(f->LogoZeigen);
        f->LayoutAktualisieren();
        EXPECT_TRUE(BildGedruckt(*f, 140, 60));
        EXPECT_TRUE(prompt->asked.isEmpty()) << prompt->asked.join(u'\n').toStdString();
    }
}

TEST_F(LogoTest, WithoutALogoTheSwitchStaysOff) {
    Umfrage(QStringLiteral("a"), 2);
    auto f = Fenster();
    f->LogoCbx->click();
    EXPECT_FALSE(f->LogoCbx->isChecked());
    EXPECT_FALSE(f->LogoZeigen);
}

TEST_F(LogoTest, AChosenLogoIsConvertedInTheUsersOwnTemporaryFolder) {
    Umfrage(QStringLiteral("a"), 2);
    // The settings of a shared data folder: its temp/ is open to every user.
    QDir().mkpath(path("gemeinsam/temp"));
    ::chmod(QFile::encodeName(path("gemeinsam/temp")).constData(), 0755);
    Settings().temppath = path("gemeinsam/temp/");
    SetTempFolder(Settings().temppath);
    QString tempOrdner;
    GestaltungsDialoge().LogoLaden = [&](QWidget*, TTableForm&, const QString& ordner) {
        tempOrdner = ordner;
        return false;
    };
    auto f = Fenster();
    f->loadlogobtn->click();
    GestaltungsDialoge().LogoLaden = {};
    SetTempFolder({});
    EXPECT_EQ(tempOrdner, GetTempFolder());
    EXPECT_FALSE(tempOrdner.startsWith(path("gemeinsam"))) << tempOrdner.toStdString();
}
