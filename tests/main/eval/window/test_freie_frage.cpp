// A free question is never counted in the evaluation window: a plain free text ("f") and one with a
// term list ("F") show their free answers, the table panels say that the question cannot be
// evaluated, and the chart pages stay closed; as feature B too.
#include "auswertfixture.h"

#include "common/controls/tabsetx.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/core/zeilenmodell.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>

namespace {

const QString kNichtAuswertbar = QStringLiteral("freie Frage ist nicht auswertbar");

} // namespace

class FreieFrageTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        qdf = path(QStringLiteral("umfrage.qdf"));
        // 1 single choice, 2 free text, 3 free text with a term list
        sb->create(qdf, {TestFrage{QLatin1Char('a'), 3, QStringLiteral("eins\r\nzwei\r\ndrei")},
                         TestFrage{QLatin1Char('f'), 1},
                         ListenFrage(QLatin1Char('F'), {QStringLiteral("5;Schülerzeitung"), QStringLiteral("6;Chor")})});
        sb->createAnswers();
        for (int i = 1; i <= 5; ++i) {
            const qint64 ref = sb->addRecord({i % 3 + 1 == 3 ? 4 : i % 3 + 1, QVariant(), QVariant()});
            sb->addText(ref, 2, QStringLiteral("Text %1").arg(i));
            sb->addText(ref, 3, i % 2 ? QStringLiteral("Schülerzeitung") : QStringLiteral("Chor"));
        }
    }
};

TEST_F(FreieFrageTest, FreeQuestionsShowTheirAnswersAndAreNotCounted) {
    TAuswertform& f = fenster(4);
    for (int nr : {2, 3}) {
        SCOPED_TRACE(nr);
        f.MM1SpinEd->setValue(nr);
        ereignisse();
        EXPECT_FALSE(f.AustabelleA->isVisible());
        EXPECT_TRUE(f.FreiAntPnlA->isVisible());
        EXPECT_GT(f.FreiTexteA->Zeilen(), 0);
        EXPECT_EQ(f.mmATextPnl->text(), kNichtAuswertbar);
        // The chart page is refused.
        const int seite = f.Notebook1->currentIndex();
        seiteWaehlen(f, TAuswertform::SeiteGrafik);
        EXPECT_EQ(f.Notebook1->currentIndex(), seite);
        // Back to the choice question: its table and its name.
        f.MM1SpinEd->setValue(1);
        ereignisse();
        EXPECT_TRUE(f.AustabelleA->isVisible());
        EXPECT_FALSE(f.FreiAntPnlA->isVisible());
        EXPECT_EQ(f.mmATextPnl->text(), QStringLiteral("Frage"));
        EXPECT_EQ(f.TabelleA->Cell(1, 1).trimmed(), QStringLiteral("eins"));
    }
}

TEST_F(FreieFrageTest, AFreeFeatureBSaysSoInItsPanel) {
    TAuswertform& f = fenster(4);
    f.merkmal2Btn->click();
    ereignisse();
    f.MM2SpinEd->setValue(3);
    ereignisse();
    ASSERT_TRUE(f.ZweiMerkmale());
    EXPECT_EQ(f.mmBTextPnl->text(), kNichtAuswertbar);
    EXPECT_TRUE(f.FreiAntPnlB->isVisible());
    EXPECT_FALSE(f.AustabelleB->isVisible());
    EXPECT_EQ(f.mmATextPnl->text(), QStringLiteral("Frage"));
}
