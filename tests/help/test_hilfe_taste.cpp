// F1: it opens the topic of the focused widget's nearest part that has one, within its own window;
// a window without a topic (even one over a window that has one) opens nothing, nor does F1 with a
// modifier.
#include "platform/ui/helptopic.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

class HilfeTaste : public ::testing::Test {
protected:
    void SetUp() override {
        HilfeTasteEinrichten(*qApp);
        vorher = SetHelpHandler([this](int t) { themen << t; });
    }
    void TearDown() override { SetHelpHandler(vorher); }
    QList<int> taste(QWidget* w, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        // A fresh list, not a cleared one: Qt 6.4 compares a cleared list (storage kept) with an
        // empty one through memcmp with a null pointer, which the sanitized run reports.
        themen = QList<int>();
        QTest::keyClick(w, Qt::Key_F1, mod);
        return themen;
    }
    QList<int> themen;
    HelpHandler vorher;
};

TEST_F(HilfeTaste, OpensTheNearestTopicWithinTheWindow) {
    QWidget fenster;
    auto* l = new QVBoxLayout(&fenster);
    auto* feld = new QLineEdit(&fenster);
    auto* seite = new QWidget(&fenster);
    auto* seitenFeld = new QLineEdit(seite);
    l->addWidget(feld);
    l->addWidget(seite);
    QDialog dialog(&fenster); // a window of its own over the first
    auto* dialogFeld = new QLineEdit(&dialog);

    HilfeThemaSetzen(&fenster, 32);
    HilfeThemaSetzen(seite, 43);
    EXPECT_EQ(taste(feld), QList<int>{32});
    EXPECT_EQ(taste(seitenFeld), QList<int>{43});
    EXPECT_EQ(taste(&fenster), QList<int>{32});
    EXPECT_EQ(taste(dialogFeld), QList<int>{});
    EXPECT_EQ(taste(feld, Qt::ShiftModifier), QList<int>{});
    EXPECT_EQ(HilfeThemaVon(dialogFeld), 0);

    HilfeThemaSetzen(&dialog, 75);
    EXPECT_EQ(taste(dialogFeld), QList<int>{75});
    HilfeThemaSetzen(seite, 0); // taken away: the window's topic again
    EXPECT_EQ(taste(seitenFeld), QList<int>{32});
}
