// The question grid view.
#include "catalogue/windows/fragegitteransicht.h"

#include "catalogue/core/fragegitter.h"

#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

using G = TFrageGitter;

// Paints the cells of a question grid by rewriting the style option before Qt draws it. Colours
// are laid on in layers and the last one that applies wins: column colour, then "x" or highlighted
// row, then "m", then drop target. A row marked "x" that is also the drop target thus gets the
// dark grey ground but keeps its red bold text.
class FrageGitterDelegate : public QStyledItemDelegate {
public:
    FrageGitterDelegate(TFrageGitterAnsicht* ansicht) : QStyledItemDelegate(ansicht), ansicht_(ansicht) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(o, index);
        // Without a question grid as model the cell keeps Qt's own style.
        const G* g = ansicht_->Gitter();
        if (!g)
            return;
        const int r = index.row(), c = index.column();
        const QString marke = g->Marke(r);
        QColor grund = ansicht_->Grundfarbe();
        QColor text = Qt::black;
        bool fett = false;
        if (c == G::colMarke) {
            grund = QColor(0xFF, 0xF9, 0xAE);
        } else if (c == G::colTyp || c == G::colAnzahl) {
            grund = QColor(0xEA, 0xEA, 0xEA);
            text = Qt::blue;
        }
        // The mark column is left out, so it stays yellow in a marked row; the two grounds set
        // further down cover that column as well.
        if (c != G::colMarke &&
            (marke == QLatin1String("x") || r == ansicht_->HervorgehobeneZeile())) {
            grund = QColor(0xFF, 0xF1, 0xEC);
            text = Qt::red;
            fett = true;
        }
        if (marke == QLatin1String("m"))
            grund = QColor(0xCC, 0xF4, 0xFF);
        // A target of -1 means none, as no cell has that row.
        if (r == g->Verschiebeziel())
            grund = QColor(0xAC, 0xAC, 0xAC);
        o->backgroundBrush = grund;
        o->palette.setColor(QPalette::Text, text);
        o->palette.setColor(QPalette::HighlightedText, text);
        o->font.setBold(fett);
        // With the selected state left in, Qt would paint its highlight over the ground chosen
        // here.
        o->state &= ~QStyle::State_Selected;
        o->state &= ~QStyle::State_HasFocus;
    }

private:
    TFrageGitterAnsicht* ansicht_;
};

} // namespace

TFrageGitterAnsicht::TFrageGitterAnsicht(const QColor& grundfarbe, QWidget* parent)
    : QTableView(parent), grundfarbe_(grundfarbe) {
    setItemDelegate(new FrageGitterDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(17);
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: #C0C0C0; }"));
    horizontalHeader()->setSectionsClickable(true);
    // The header is a widget of its own, so mousePressEvent does not see clicks on it and
    // gedrueckt has to be sent from here. Row -1 stands for the header of the mark column.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        emit gedrueckt();
        if (section == G::colMarke && Gitter() && markierbar) {
            Gitter()->MarkeKlicken(-1);
            emit markiert();
        }
    });
}

// Repaints the whole viewport, since both the old and the new row change their look and the model
// reports nothing.
void TFrageGitterAnsicht::SetHervorgehobeneZeile(int row) {
    hervorgehoben_ = row;
    viewport()->update();
}

// Null when no model is set or it is of another class; callers test for it.
TFrageGitter* TFrageGitterAnsicht::Gitter() const {
    return qobject_cast<TFrageGitter*>(model());
}

void TFrageGitterAnsicht::mousePressEvent(QMouseEvent* event) {
    emit gedrueckt();
    QTableView::mousePressEvent(event);
}

// Marks on release rather than on press; the cell under the pointer at release counts, and a
// leftover drop target is cleared first.
void TFrageGitterAnsicht::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QModelIndex i = indexAt(event->position().toPoint());
    if (markierbar && Gitter() && i.isValid() && i.column() == G::colMarke && event->button() == Qt::LeftButton) {
        Gitter()->SetVerschiebeziel(-1);
        Gitter()->MarkeKlicken(i.row());
        emit markiert();
    }
}

void TFrageGitterAnsicht::startDrag(Qt::DropActions supportedActions) {
    // Rows are dragged by their count cell only.
    const QModelIndex i = currentIndex();
    G* g = Gitter();
    if (!g || !i.isValid() || i.column() != G::colAnzahl)
        return;
    dragZeile_ = i.row();
    const QString alt = g->Marke(dragZeile_);
    g->SetMarke(dragZeile_, QStringLiteral("m"));
    // Blocks until the row is dropped or the drag is given up, so the lines below run afterwards.
    QTableView::startDrag(supportedActions);
    // A drop can leave another row at this index, or none. The old mark goes back only where "m"
    // still stands, so that row's own mark is not overwritten.
    if (dragZeile_ < g->rowCount() && g->Marke(dragZeile_) == QLatin1String("m"))
        g->SetMarke(dragZeile_, alt);
    // A drop sends no leave event, so the target is cleared here too.
    g->SetVerschiebeziel(-1);
    dragZeile_ = -1;
}

// The base class runs first because it decides whether the position is accepted. Below the last
// row indexAt gives an invalid index, whose row is -1, and the target is cleared.
void TFrageGitterAnsicht::dragMoveEvent(QDragMoveEvent* event) {
    QTableView::dragMoveEvent(event);
    if (G* g = Gitter())
        g->SetVerschiebeziel(event->isAccepted() ? indexAt(event->position().toPoint()).row() : -1);
}

void TFrageGitterAnsicht::dragLeaveEvent(QDragLeaveEvent* event) {
    QTableView::dragLeaveEvent(event);
    if (G* g = Gitter())
        g->SetVerschiebeziel(-1);
}
