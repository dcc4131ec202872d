// The report window's text area as a user sees it: typing into "Vorwort" gives the foreword the
// room, and the summary below keeps three whole lines in view with its label above it.
#include "common/counting/frabosform.h"
#include "report/windows/ovreportform.h"
#include "tempdir.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

class ReportUiFit : public TempDirTest {};

TEST_F(ReportUiFit, TheMemoNotTypedInKeepsThreeLinesAndItsLabel) {
    TfrabosForm frabos;
    TOVReportForm f(frabos, path(QStringLiteral("programm")));
    f.show();
    const QString drei = QStringLiteral("Erste Zeile\nZweite Zeile\nDritte Zeile");
    f.VorwortMemo->setPlainText(drei);
    f.conclusionMemo->setPlainText(drei);
    struct Fall {
        QPlainTextEdit* getippt;
        QPlainTextEdit* anderes;
        const char* label; // the label of the other memo
    };
    for (const Fall& fall : {Fall{f.VorwortMemo, f.conclusionMemo, "Zusammenfassung:"},
                             Fall{f.conclusionMemo, f.VorwortMemo, "Vorwort:"}}) {
        SCOPED_TRACE(fall.label);
        QFocusEvent rein(QEvent::FocusIn);
        QApplication::sendEvent(fall.getippt, &rein);
        QTest::keyClicks(fall.getippt, QStringLiteral(" und mehr"));
        QApplication::processEvents();
        // The last of the three lines of the other memo lies whole in its view.
        QTextCursor ende(fall.anderes->document());
        ende.movePosition(QTextCursor::End);
        const QRect r = fall.anderes->cursorRect(ende);
        EXPECT_GE(r.top(), 0);
        EXPECT_LE(r.bottom(), fall.anderes->viewport()->height()) << fall.anderes->viewport()->height();
        EXPECT_GE(fall.getippt->height(), fall.anderes->height());
        // Its label stands above it, shown and uncovered.
        QLabel* label = nullptr;
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->text() == QLatin1String(fall.label))
                label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        const QRect lr(label->mapTo(&f, QPoint(0, 0)), label->size());
        const QRect mr(fall.anderes->mapTo(&f, QPoint(0, 0)), fall.anderes->size());
        EXPECT_LE(lr.bottom(), mr.top());
        EXPECT_GE(lr.height(), label->sizeHint().height());
    }
    // The heading shares the area evenly again.
    QFocusEvent rein(QEvent::FocusIn);
    QApplication::sendEvent(f.HeaderEd, &rein);
    QApplication::processEvents();
    EXPECT_LE(std::abs(f.VorwortMemo->height() - f.conclusionMemo->height()), 2);
}
