// The screen interview's design window: "Zwischentexte" opens the texts between questions without
// the section heading (and without the picture bar); the font list closes when it is left and when
// a font button is clicked while it is open; a style file that cannot be written is reported in the
// suite's message box captioned "Dateifehler" with OK and Cancel.
#include "interviewtest.h"

#include "common/controls/zrmsgdlg.h"
#include "common/layoutdialogs/abs_kommentardlg.h"
#include "interview/antwortform.h"
#include "interview/ovbsiform.h"
#include "platform/ui/modalresponder.h"

#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

class GestalterTeileTest : public InterviewSurveyTest {
protected:
    void SetUp() override {
        InterviewSurveyTest::SetUp();
        tf->SetAllActive(true);
        vorschau = std::make_unique<TAntwortForm_s>(tf);
        vorschau->SetSimulation(true);
        fenster = std::make_unique<TOVBSIForm>(tf, vorschau.get());
        fenster->VorschauStarten();
    }
    void TearDown() override {
        fenster.reset();
        vorschau.reset();
        InterviewSurveyTest::TearDown();
    }
    QList<QPushButton*> schriftKnoepfe() const {
        QList<QPushButton*> l;
        for (QPushButton* b : fenster->findChildren<QPushButton*>())
            if (b->toolTip() == QStringLiteral("Schrift wählen"))
                l << b;
        return l;
    }
    TestPrompt prompt{true};
    std::unique_ptr<TAntwortForm_s> vorschau;
    std::unique_ptr<TOVBSIForm> fenster;
};

TEST_F(GestalterTeileTest, TheTextsBetweenQuestionsComeWithoutTheirHeading) {
    bool gezeigt = false, ueberschrift = true, grafik = true, vortext = false;
    ScopedModalResponder r([&](QDialog* d) {
        if (auto* k = qobject_cast<TAbsKommentarDlg*>(d)) {
            gezeigt = true;
            ueberschrift = k->UeberschriftDBMemo->isVisible();
            grafik = k->GrafikPnl->isVisible();
            vortext = k->VortextDBMemo->isVisible();
        }
        return int(mrCancel);
    });
    fenster->KommentarBtn->click();
    EXPECT_TRUE(gezeigt);
    EXPECT_FALSE(ueberschrift);
    EXPECT_FALSE(grafik);
    EXPECT_TRUE(vortext);
}

TEST_F(GestalterTeileTest, TheFontListClosesWhenItIsLeftOrItsButtonIsClickedAgain) {
    fenster->show();
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    const QList<QPushButton*> knoepfe = schriftKnoepfe();
    ASSERT_GE(knoepfe.size(), 2);
    // Left for another control: closed.
    QTest::mouseClick(knoepfe[0], Qt::LeftButton);
    ASSERT_TRUE(fenster->FontListe->isVisible());
    EXPECT_TRUE(fenster->FontListe->hasFocus());
    fenster->FrageSpin->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(fenster->FontListe->isVisible());
    // A font button clicked while the list is open closes it.
    for (QPushButton* b : {knoepfe[0], knoepfe[1]}) {
        QTest::mouseClick(knoepfe[0], Qt::LeftButton);
        ASSERT_TRUE(fenster->FontListe->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_FALSE(fenster->FontListe->isVisible());
    }
}

TEST_F(GestalterTeileTest, AFailedStyleSaveIsAFileErrorWithOkAndCancel) {
    QString titel, text;
    int knoepfe = 0;
    ScopedModalResponder r([&](QDialog* d) {
        if (auto* m = qobject_cast<TZRMsgDlg*>(d)) {
            titel = m->windowTitle();
            text = m->MessageLines().join('\n');
            knoepfe = m->MsgDlgButtons();
        }
        return int(mrCancel);
    });
    // a folder stands where the style file would go
    ASSERT_TRUE(QDir().mkpath(path("stil.sts")));
    EXPECT_FALSE(fenster->SaveStil(path("stil.sts")));
    EXPECT_EQ(titel, QStringLiteral("Dateifehler"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Beim Sichern der Stildatei trat ein Fehler auf!")))
        << text.toStdString();
    EXPECT_EQ(knoepfe, mbOK | mbCancel);
    EXPECT_TRUE(prompt.asked.isEmpty());
}
