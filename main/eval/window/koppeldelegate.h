// How the coupling grids paint their cells: the heading row in the grid heading colour, the other
// rows white with every even row light grey, and in the coupling list the row at the top of the
// selection in the selected-row colour. Each cell keeps a line of the grid's own colour at its
// bottom, so that the rows stand apart; the text stands one pixel in from the top left corner in
// black, clipped three pixels before the cell's right edge. A grid whose names are edited in place
// (the coupling's data grid) writes an edited name only on Enter; Escape and leaving the cell
// discard it.
#pragma once
#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

class TKoppelDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TKoppelDelegate(QObject* parent = nullptr);
    QColor Kopf;         // row 0
    QColor Zeile;        // odd rows
    QColor ZeileGerade;  // even rows
    QColor Ausgewaehlt;  // the row at the top of the selection
    // The row at the top of the selection (-1: none); unset for a grid without it.
    std::function<int()> AuswahlOben;
    // An edited cell is written only when the edit is ended by Enter.
    bool NurMitEnter = false;

    // The colour a cell of that row is filled with (the line at its bottom aside).
    QColor ZeilenFarbe(int zeile) const;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};
