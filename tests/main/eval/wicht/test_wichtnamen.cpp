// The weighting wizard's name panels on its own size: feature A's question text turned beside the
// grid's rows (starting its width plus 10 up, at most 10 above the panel's bottom), feature B's above
// the columns, in the features' colours; hidden with the grid when the pair cannot be weighted.
#include "main/eval/wicht/wichtwizard.h"

#include "common/controls/colorscheme.h"
#include "common/controls/rotatepanel.h"
#include "common/surveydb/tableform.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class WichtNamenTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        InitColorScheme();
        TableForm = &tf;
        sb = std::make_unique<SurveyBuilder>(tf);
        qdf = path(QStringLiteral("umfrage.qdf"));
        sb->createTyped(qdf, QStringLiteral("asw"), 3);
        tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Frage = ? WHERE Nr = 1"), {kLang});
        tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Frage = ? WHERE Nr = 2"), {QStringLiteral("Alter")});
        for (int i = 0; i < 20; ++i)
            sb->addRecord({1 << (i % 3), 1 + i % 3, 1});
        tf.BefragungSchliessen();
        ASSERT_TRUE(tf.BefragungOeffnen(qdf));
    }
    void TearDown() override {
        wiz.reset();
        tf.BefragungSchliessen();
        TableForm = nullptr;
        TempDirTest::TearDown();
    }
    static inline const QString kLang =
        QStringLiteral("Wie zufrieden sind Sie insgesamt mit dem Angebot unserer Bibliothek und ihren Öffnungszeiten?");
    TestPrompt prompt{true};
    TTableForm tf;
    std::unique_ptr<SurveyBuilder> sb;
    std::unique_ptr<TWichtWizard> wiz;
    QString qdf;
};

// The extent of the dark pixels of a widget's picture.
QRect schrift(QWidget* w) {
    const QImage bild = w->grab().toImage();
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y).lightness() < 100)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST_F(WichtNamenTest, FeatureNamesStandTurnedBesideTheRowsAndAboveTheColumns) {
    wiz = std::make_unique<TWichtWizard>(nullptr, &tf);
    ASSERT_TRUE(wiz->Starten());
    wiz->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wiz.get()));
    wiz->SeiteEinstellen(1);
    wiz->MM1SpinEd->setValue(1);
    wiz->MM2SpinEd->setValue(2);
    QCoreApplication::processEvents();
    TRotatePanel* a = wiz->mm1NamePnl;
    QLabel* b = wiz->mm2NamePnl;
    ASSERT_TRUE(wiz->WichtGrid->isVisible());
    EXPECT_EQ(a->text(), kLang);
    EXPECT_EQ(b->text(), QStringLiteral("Alter"));
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(a->textangle(), 900);
    // Beside the rows and above the columns, in the features' colours.
    const QRect gitter = wiz->WichtGrid->geometry();
    EXPECT_LE(a->geometry().right(), gitter.left());
    EXPECT_LE(b->geometry().bottom(), gitter.top());
    EXPECT_EQ(a->palette().color(QPalette::Window), ColorScheme[csAccentA]);
    EXPECT_EQ(b->palette().color(QPalette::Window), ColorScheme[csAccentB]);
    // The long text starts 10 above the panel's bottom and runs upwards.
    const int breite = QFontMetrics(a->font()).horizontalAdvance(kLang);
    ASSERT_GT(breite + 10, a->height() - 10);
    EXPECT_EQ(a->textTop(), a->height() - 10);
    const QRect gedreht = schrift(a);
    ASSERT_TRUE(gedreht.isValid());
    EXPECT_GT(gedreht.height(), 4 * gedreht.width()) << "the text reads upwards";
    EXPECT_LE(gedreht.bottom(), a->height() - 10);

    // A short text starts its width plus 10 from the top.
    wiz->MM1SpinEd->setValue(2);
    wiz->MM2SpinEd->setValue(1);
    EXPECT_EQ(a->text(), QStringLiteral("Alter"));
    EXPECT_EQ(a->textTop(), QFontMetrics(a->font()).horizontalAdvance(QStringLiteral("Alter")) + 10);
    EXPECT_EQ(b->text(), kLang);
    // Without feature B only A's name stands.
    wiz->MM2SpinEd->setValue(0);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(a->text(), QStringLiteral("Alter"));
    // A multiple choice cannot be weighted: the grid and its names go.
    wiz->MM1SpinEd->setValue(3);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(wiz->WichtGrid->isVisible());
}
