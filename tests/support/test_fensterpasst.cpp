// The fit checks of the screen tests find what they are there for: a minimum size larger than the
// screen, a frame beyond its edge and a button cut off by its panel, and they pass a window that
// fits and a button that a scrolled area can bring into view.
#include "fensterpasst.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString alle(const QStringList& fehler) {
    return fehler.join(QStringLiteral("; "));
}

TEST(FensterPasst, FindsWhatDoesNotFitAndPassesWhatDoes) {
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();

    QWidget passt;
    auto* l = new QVBoxLayout(&passt);
    l->addWidget(new QPushButton(QStringLiteral("OK")));
    passt.setGeometry(QRect(frei.topLeft() + QPoint(10, 10), QSize(200, 100)));
    passt.show();
    EXPECT_TRUE(FitFehler(passt).isEmpty()) << alle(FitFehler(passt)).toStdString();

    // Beyond the right edge; the layout's minimum taller than the screen.
    passt.move(frei.right() - 50, frei.top() + 10);
    const QString daneben = alle(FitFehler(passt));
    EXPECT_TRUE(daneben.contains(QStringLiteral("Rahmen"))) << daneben.toStdString();
    auto* hoch = new QWidget;
    hoch->setMinimumHeight(frei.height() + 50);
    l->addWidget(hoch);
    hoch->show();
    passt.move(frei.topLeft());
    EXPECT_TRUE(alle(FitFehler(passt)).contains(QStringLiteral("Mindestgröße"))) << alle(FitFehler(passt)).toStdString();

    // A button half outside its panel is cut; the same button in a scrolled area is not.
    QWidget fenster;
    fenster.setGeometry(QRect(frei.topLeft() + QPoint(10, 10), QSize(300, 200)));
    auto* leiste = new QWidget(&fenster);
    leiste->setGeometry(0, 150, 300, 40);
    auto* knopf = new QPushButton(QStringLiteral("Eingabe beenden"), leiste);
    knopf->setGeometry(200, 20, 120, 30);
    auto* rolle = new QScrollArea(&fenster);
    rolle->setGeometry(0, 0, 300, 140);
    auto* inhalt = new QWidget;
    inhalt->resize(280, 400);
    (new QPushButton(QStringLiteral("unten"), inhalt))->setGeometry(10, 350, 100, 30);
    rolle->setWidget(inhalt);
    fenster.show();
    const QStringList fehler = FitFehler(fenster);
    ASSERT_EQ(fehler.size(), 1) << alle(fehler).toStdString();
    EXPECT_TRUE(fehler.first().contains(QStringLiteral("Eingabe beenden"))) << fehler.first().toStdString();

    // An area that scrolls only down does not bring a button beyond its right side into view.
    inhalt->resize(400, 400);
    auto* rechts = new QPushButton(QStringLiteral("rechts"), inhalt);
    rechts->setGeometry(250, 10, 100, 30);
    rechts->show();
    EXPECT_EQ(FitFehler(fenster).size(), 1) << alle(FitFehler(fenster)).toStdString();
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QString quer = alle(FitFehler(fenster));
    EXPECT_TRUE(quer.contains(QStringLiteral("\"rechts\""))) << quer.toStdString();
    EXPECT_FALSE(quer.contains(QStringLiteral("\"unten\""))) << quer.toStdString();
}

} // namespace
