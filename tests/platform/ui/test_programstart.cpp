// The shared start of every program: Qt's own texts in German, windows kept on their screen by
// their frame, the hint pause as tooltip delay.
#include "platform/ui/programstart.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

class ProgramStartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ProgrammStartEinrichten(*qApp); }
};

TEST_F(ProgramStartTest, QtSpeaksGerman) {
    ASSERT_TRUE(QtDeutschGeladen());
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open |
                         QDialogButtonBox::Save | QDialogButtonBox::Yes | QDialogButtonBox::No);
    const std::pair<QDialogButtonBox::StandardButton, const char*> texte[] = {
        {QDialogButtonBox::Cancel, "&Abbrechen"}, {QDialogButtonBox::Open, "Ö&ffnen"},
        {QDialogButtonBox::Save, "S&peichern"},   {QDialogButtonBox::Yes, "&Ja"},
        {QDialogButtonBox::No, "&Nein"}};
    for (const auto& [button, text] : texte)
        EXPECT_EQ(box.button(button)->text().remove('&'), QString::fromUtf8(text).remove('&'));

    // Qt's own file dialog (not the desktop's) shows its labels in German too.
    QFileDialog dialog(nullptr, QStringLiteral("Befragung öffnen"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.join('|').contains(QStringLiteral("Dateiname")) ||
                labels.join('|').contains(QStringLiteral("Suchen in")))
        << labels.join('|').toStdString();
}

TEST_F(ProgramStartTest, WindowsAreKeptInsideTheirScreen) {
    const QRect area(0, 0, 1024, 768);
    const std::pair<QRect, QPoint> faelle[] = {
        {QRect(10, 5, 1006, 720), QPoint(10, 5)},    // fits: stays
        {QRect(192, -20, 1006, 720), QPoint(18, 0)}, // off to the right and above the top edge
        {QRect(-50, 700, 300, 200), QPoint(0, 568)}, // left and below
        {QRect(30, 30, 1200, 900), QPoint(0, 0)},    // larger than the screen: its corner shows
    };
    for (const auto& [frame, expected] : faelle)
        EXPECT_EQ(InsideArea(frame, area), expected) << frame.x() << "," << frame.y();

    // A shown dialog placed half off the screen is moved back by the keeper.
    QDialog dlg;
    dlg.resize(300, 200);
    const QRect screen = dlg.screen()->availableGeometry();
    dlg.move(screen.right() - 100, screen.bottom() - 50);
    dlg.show();
    EXPECT_FALSE(screen.contains(dlg.frameGeometry()));
    QTRY_VERIFY(screen.contains(dlg.frameGeometry()));

    // A window larger than the screen is made smaller, when shown and when it grows afterwards
    // (a wizard's next page); its minimum size allows it.
    QDialog gross;
    gross.resize(screen.size() + QSize(300, 200));
    gross.show();
    QTRY_VERIFY(screen.contains(gross.frameGeometry()));
    gross.resize(gross.width(), screen.height() + 100);
    QTRY_VERIFY(screen.contains(gross.frameGeometry()));
}

TEST_F(ProgramStartTest, TheHintPauseIsTheTooltipDelay) {
    EXPECT_EQ(HinweisPause(), 1000);
    EXPECT_EQ(qApp->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1000);
    SetHinweisPause(0);
    EXPECT_EQ(qApp->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 0);
    SetHinweisPause(1000);
}
