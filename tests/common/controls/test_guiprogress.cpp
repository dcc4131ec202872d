// The progress window as the core progress: what a running piece of work shows, cancelling with
// "Abbrechen", nesting, and no window for work that ends at once.
#include "common/controls/guiprogress.h"
#include "common/controls/progressdlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
struct Installed {
    explicit Installed(TProgress* p) { SetProgress(p); }
    ~Installed() { SetProgress(nullptr); }
};
} // namespace

TEST(GuiProgress, ShowsTheInnermostWorkAndCancelsOnItsButton) {
    TGuiProgress progress(0);
    Installed guard(&progress);
    {
        TProgressScope zaehlen(QStringLiteral("Zählen"), 10);
        EXPECT_TRUE(zaehlen.step(3, QStringLiteral("Zählen: Frage 3")));
        TProgressDlg* dlg = progress.Window();
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->Label1->text(), QStringLiteral("Zählen: Frage 3"));
        EXPECT_EQ(dlg->ProgressBar1->maximum(), 10);
        EXPECT_EQ(dlg->ProgressBar1->value(), 3);
        {
            TProgressScope seiten(QStringLiteral("Seiten"), 0);
            EXPECT_EQ(dlg->Label1->text(), QStringLiteral("Seiten"));
            EXPECT_EQ(dlg->ProgressBar1->maximum(), 0); // busy: no total known
        }
        EXPECT_EQ(dlg->Label1->text(), QStringLiteral("Zählen: Frage 3"));
        dlg->AbbrechenBtn->click();
        EXPECT_FALSE(zaehlen.step(4, QStringLiteral("Zählen: Frage 4")));
        EXPECT_TRUE(zaehlen.cancelled());
    }
    EXPECT_EQ(progress.Window(), nullptr);
    // The next piece of work starts uncancelled.
    TProgressScope wieder(QStringLiteral("Exportieren"), 2);
    EXPECT_TRUE(wieder.step(1));
}

TEST(GuiProgress, WorkThatEndsAtOnceShowsNoWindow) {
    TGuiProgress progress(60000);
    Installed guard(&progress);
    TProgressScope kurz(QStringLiteral("Kurz"), 1000);
    for (int i = 1; i <= 1000; ++i)
        ASSERT_TRUE(kurz.step(i));
    EXPECT_EQ(progress.Window(), nullptr);
}
