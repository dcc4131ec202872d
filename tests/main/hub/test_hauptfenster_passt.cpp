// The main window's tiles read cleanly: no level button over a tile or its label, every tile label
// whole in its place, and the hover marker only on the tile under the mouse.
#include "hubfixture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

class HauptfensterPasst : public HubFixture {};

TEST_F(HauptfensterPasst, LevelButtonsLeaveTheTilesAndTheirLabelsFree) {
    hubSurvey(QStringLiteral("voll.qdf"), 4, 5);
    dlg->KachelnAktualisieren();
    QApplication::processEvents();
    ASSERT_TRUE(dlg->StufenShape->isVisible());
    QWidget* central = dlg->centralWidget();
    for (QToolButton* stufe : {dlg->StufenBtn1, dlg->StufenBtn2, dlg->StufenBtn3, dlg->Stufenbtn4}) {
        const QRect r(stufe->mapTo(central, QPoint(0, 0)), stufe->size());
        for (QWidget* w : dlg->Kacheln)
            EXPECT_FALSE(r.intersects(w->geometry())) << stufe->text().toStdString();
        for (QLabel* l : dlg->KachelLabels)
            EXPECT_FALSE(r.intersects(l->geometry())) << stufe->text().toStdString() << " over "
                                                      << l->text().toStdString();
    }
    // Each tile label shows its whole (wrapped) text in its place.
    for (QLabel* l : dlg->KachelLabels) {
        EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->text().toStdString();
        // Lines break at blanks and after hyphens ("Bildschirm-" / "Interview").
        for (const QString& wort : l->text().split(QRegularExpression(QStringLiteral("(?<=-)| "))))
            EXPECT_LE(l->fontMetrics().horizontalAdvance(wort), l->width()) << wort.toStdString();
    }
}

TEST_F(HauptfensterPasst, TheHoverMarkerGoesWhenTheMouseLeavesATile) {
    QToolButton* kachel = dlg->NeuBtn;
    QEnterEvent rein(QPointF(5, 5), QPointF(5, 5), kachel->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(kachel, &rein);
    EXPECT_TRUE(dlg->ActionShape->isVisibleTo(dlg.get()));
    EXPECT_EQ(dlg->ActionShape->pos(), kachel->pos() + QPoint(4, 11));
    QEvent raus(QEvent::Leave);
    QApplication::sendEvent(kachel, &raus);
    EXPECT_FALSE(dlg->ActionShape->isVisibleTo(dlg.get()));
    // The next tile gets it again.
    QApplication::sendEvent(dlg->OpenBtn, &rein);
    EXPECT_TRUE(dlg->ActionShape->isVisibleTo(dlg.get()));
    EXPECT_EQ(dlg->ActionShape->pos(), dlg->OpenBtn->pos() + QPoint(4, 11));
}
