// The layout window: opening, closing, margins, columns, zoom, fonts, hit test, breaks.
#include "fensterfixture.h"

#include <QFileInfo>

TEST_F(FensterTest, OpensBuildsPagesAndLeavesACfgBehind) {
    Umfrage(QStringLiteral("awsmf"), 30);
    auto f = Fenster();
    EXPECT_GT(f->SeitenAnzahl(), 1);
    EXPECT_TRUE(QFileInfo::exists(Datei(QStringLiteral(".cfg"))));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vorschau und Gestaltung des Formulardrucks"));
}

