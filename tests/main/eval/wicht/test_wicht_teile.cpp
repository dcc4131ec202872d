// Pieces of the weighting wizard: the messages of a run that did not end (1 cancelled: "Der Versuch
// ist fehlgeschlagen!", 2 draws used up: "Die Gewichtung wurde abgebrochen!"), its decoration
// picture ("wizards.jpg" of the program folder, else the weighting's own picture) and the colours of
// its edits and error label from the colour scheme.
#include "wichtumfrage.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

namespace {

class WichtTeileTest : public WichtUmfrageTest {
protected:
    // The labels of the wizard that show a picture.
    static QList<QPixmap> bilder(const TWichtWizard& w) {
        QList<QPixmap> b;
        for (const QLabel* l : w.findChildren<QLabel*>())
            if (!l->pixmap().isNull())
                b << l->pixmap();
        return b;
    }
};

} // namespace

TEST_F(WichtTeileTest, ARunThatDidNotEndSaysWhyAsItsResultIsNamed) {
    const struct {
        int ergebnis;
        const char* meldung;
    } faelle[] = {{1, "Der Versuch ist fehlgeschlagen!"}, {2, "Die Gewichtung wurde abgebrochen!"}};
    for (const auto& f : faelle)
        EXPECT_EQ(TWichtWizard::ErgebnisMeldung(f.ergebnis), QString::fromUtf8(f.meldung)) << f.ergebnis;
}

TEST_F(WichtTeileTest, TheDecorationShowsWizardsJpgOfTheProgramFolderElseTheWeightingsPicture) {
    // No "wizards.jpg": the weighting's own picture.
    SetProgramFolder(path(QStringLiteral("ohne")) + QLatin1Char('/'));
    QDir().mkpath(path(QStringLiteral("ohne")));
    {
        TWichtWizard w(nullptr, &tf);
        EXPECT_EQ(bilder(w).size(), 1);
    }
    // "wizards.jpg" beside the program: that picture, in the strip's width.
    QDir().mkpath(path(QStringLiteral("mit")));
    QImage rot(200, 400, QImage::Format_RGB32);
    rot.fill(Qt::red);
    ASSERT_TRUE(rot.save(path(QStringLiteral("mit/wizards.jpg")), "JPG"));
    SetProgramFolder(path(QStringLiteral("mit")) + QLatin1Char('/'));
    TWichtWizard w(nullptr, &tf);
    const QList<QPixmap> b = bilder(w);
    ASSERT_EQ(b.size(), 1);
    const QImage gezeigt = b.first().toImage();
    EXPECT_EQ(gezeigt.width(), 168);
    const QColor mitte = gezeigt.pixelColor(gezeigt.width() / 2, gezeigt.height() / 2);
    EXPECT_GT(mitte.red(), 200);
    EXPECT_LT(mitte.green(), 60);
}

TEST_F(WichtTeileTest, EditsAndTheErrorLabelTakeTheirColoursFromTheScheme) {
    TWichtWizard w(nullptr, &tf);
    const struct {
        const char* name;
        const QWidget* teil;
        QPalette::ColorRole rolle;
        int farbe;
    } faelle[] = {
        {"mm1Ed", w.mm1Ed, QPalette::Base, csAccentA},
        {"mm2Ed", w.mm2Ed, QPalette::Base, csAccentB},
        {"NameNew", w.NameNew, QPalette::Base, csEdit},
        {"NameOld", w.NameOld, QPalette::Base, csReadOnlyField},
        {"DatenLbx", w.DatenLbx, QPalette::Base, csMemo},
        {"ErrorLbl", w.ErrorLbl, QPalette::Window, csError},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.teil->palette().color(f.rolle), ColorScheme[f.farbe]) << f.name;
    EXPECT_TRUE(w.ErrorLbl->autoFillBackground());
}
