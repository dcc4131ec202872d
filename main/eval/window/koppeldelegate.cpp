// Cell painting of the coupling grids.
#include "main/eval/window/koppeldelegate.h"

#include "common/controls/colorscheme.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
// Paints the cells of a grid by row and, with NurMitEnter set, lets only an edit ended by Enter
// reach the model. The event filter sees the key on the editor and sets this dynamic property on
// it; setModelData later looks for the property. The mark lives on the editor widget, so it goes
// with that widget and does not carry over to the next edit.
const char kMitEnter[] = "orvMitEnter";
}

TKoppelDelegate::TKoppelDelegate(QObject* parent) : QStyledItemDelegate(parent) {
    Kopf = ColorScheme[csGridFixed];
    Zeile = ColorScheme[csGridCell];
    ZeileGerade = ColorScheme[csGridOddRow];
    Ausgewaehlt = ColorScheme[csGridHighlight];
}

QColor TKoppelDelegate::ZeilenFarbe(int zeile) const {
    // An unset AuswahlOben is skipped, and row 0 stays the heading whatever it returns.
    if (zeile > 0 && AuswahlOben && AuswahlOben() == zeile)
        return Ausgewaehlt;
    if (zeile == 0)
        return Kopf;
    return zeile % 2 == 0 ? ZeileGerade : Zeile;
}

void TKoppelDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect rect = option.rect;
    p->save();
    // The grid's colour first; the row's colour leaves its last pixel row standing.
    p->fillRect(rect, option.palette.color(QPalette::Base));
    p->fillRect(rect.adjusted(0, 0, 0, -1), ZeilenFarbe(index.row()));
    QFont f = option.font;
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    p->setFont(f);
    p->setPen(Qt::black);
    const QRect klipp = rect.adjusted(0, 0, -3, 0);
    p->setClipRect(klipp);
    p->drawText(QRect(rect.left() + 1, rect.top() + 1, klipp.width() - 1, rect.height() - 1),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    p->restore();
}

bool TKoppelDelegate::eventFilter(QObject* editor, QEvent* event) {
    // The mark has to be set before the base class gets the key, because its handling of Enter
    // leads to the commit.
    if (NurMitEnter && event->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(event)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter)
            editor->setProperty(kMitEnter, true);
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

void TKoppelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    // Leaving the cell (the focus elsewhere, another cell chosen) closes the edit unwritten.
    if (NurMitEnter && !editor->property(kMitEnter).toBool())
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}
