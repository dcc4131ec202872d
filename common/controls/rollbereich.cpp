// Scrolled areas around content that may not fit a small screen.
#include "common/controls/rollbereich.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

// A scrolled area whose minimum follows its content in the directions it does not scroll, so that
// a layout never squeezes the content there (a wide page that only scrolls down keeps its width).
class TRollbereich : public QScrollArea {
public:
    TRollbereich(Qt::Orientations richtungen, QWidget* parent)
        : QScrollArea(parent), richtungen_(richtungen) {}

    QSize minimumSizeHint() const override {
        const QWidget* inhalt = widget();
        if (!inhalt)
            return QScrollArea::minimumSizeHint();
        return mitLeisten(QScrollArea::minimumSizeHint(),
                          inhalt->minimumSizeHint().expandedTo(inhalt->minimumSize()));
    }

    // The content's own size where it fits; in a direction that does not scroll, room for the other
    // direction's scroll bar too, so that the bar, when it comes, takes nothing from the content.
    QSize sizeHint() const override {
        const QWidget* inhalt = widget();
        if (!inhalt)
            return QScrollArea::sizeHint();
        const QSize rand(2 * frameWidth(), 2 * frameWidth());
        return mitLeisten(inhalt->sizeHint().expandedTo(inhalt->minimumSize()) + rand, inhalt->sizeHint())
            .expandedTo(minimumSizeHint());
    }

private:
    // `grund` widened where the area does not scroll: there it holds `innen` and the scroll bar of
    // the other direction.
    QSize mitLeisten(QSize grund, const QSize& innen) const {
        if (!richtungen_.testFlag(Qt::Horizontal))
            grund.setWidth(std::max(grund.width(), innen.width() + verticalScrollBar()->sizeHint().width() +
                                                       2 * frameWidth()));
        if (!richtungen_.testFlag(Qt::Vertical))
            grund.setHeight(
                std::max(grund.height(),
                         innen.height() + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth()));
        return grund;
    }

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
