// Scrolled areas around content that may not fit a small screen.
#include "common/controls/rollbereich.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace {

// A scrolled area whose minimum follows its content in the directions it does not scroll, so that
// a layout never squeezes the content there (a wide page that only scrolls down keeps its width).
class TRollbereich : public QScrollArea {
public:
    TRollbereich(Qt::Orientations richtungen, QWidget* parent) : QScrollArea(parent), richtungen_(richtungen) {}

    QSize minimumSizeHint() const override {
        QSize m = QScrollArea::minimumSizeHint();
        const QWidget* inhalt = widget();
        if (!inhalt)
            return m;
        const QSize innen = inhalt->minimumSizeHint().expandedTo(inhalt->minimumSize());
        if (!richtungen_.testFlag(Qt::Horizontal))
            m.setWidth(std::max(m.width(), innen.width() + verticalScrollBar()->sizeHint().width() +
                                               2 * frameWidth()));
        if (!richtungen_.testFlag(Qt::Vertical))
            m.setHeight(std::max(m.height(), innen.height() + horizontalScrollBar()->sizeHint().height() +
                                                 2 * frameWidth()));
        return m;
    }

    QSize sizeHint() const override {
        QSize s = QScrollArea::sizeHint();
        if (const QWidget* inhalt = widget())
            s = s.expandedTo(inhalt->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth()));
        return s.expandedTo(minimumSizeHint());
    }

private:
    Qt::Orientations richtungen_;
};

} // namespace

QScrollArea* InRollbereich(QWidget* inhalt, Qt::Orientations richtungen, QWidget* parent) {
    auto* bereich = new TRollbereich(richtungen, parent);
    bereich->setFrameShape(QFrame::NoFrame);
    bereich->setWidgetResizable(true);
    bereich->setHorizontalScrollBarPolicy(richtungen.testFlag(Qt::Horizontal) ? Qt::ScrollBarAsNeeded
                                                                                : Qt::ScrollBarAlwaysOff);
    bereich->setVerticalScrollBarPolicy(richtungen.testFlag(Qt::Vertical) ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
    bereich->setSizePolicy(inhalt->sizePolicy());
    // The area fills no background of its own: the content keeps the background of the place it
    // stood in, or its own colour where it had one.
    const bool eigenerHintergrund = inhalt->autoFillBackground();
    bereich->setWidget(inhalt);
    bereich->viewport()->setAutoFillBackground(false);
    inhalt->setAutoFillBackground(eigenerHintergrund);
    return bereich;
}
