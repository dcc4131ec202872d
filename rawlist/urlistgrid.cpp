// Views of the raw-data list.
#include "rawlist/urlistgrid.h"

#include "common/controls/colorscheme.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

// Draws the list's cells and reports the mouse in model coordinates. The delegate asks a callback
// for the mark of the row and paints background and text itself instead of calling the base class,
// so no selection or focus look appears. The grid turns selection and editing off, lets the base
// class handle a mouse event first and then emits its own signal.
TUrlistDelegate::TUrlistDelegate(MarkeVon marke, QObject* parent)
    : QStyledItemDelegate(parent), marke_(std::move(marke)) {}

void TUrlistDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    QColor grund = text.startsWith(QChar(0x81)) ? ColorScheme[csError] : ColorScheme[csGrid];
    QColor schrift = option.palette.color(QPalette::Text);
    // Grid rows count from the header row: the odd model rows are the even grid rows.
    if (index.row() % 2 == 1)
        grund = ColorScheme[csGridOddRow];
    // An empty callback counts as Keine. The marks are applied after the stripe, so their
    // background replaces it.
    switch (marke_ ? marke_(index) : TZeilenMarke::Keine) {
    case TZeilenMarke::Gefiltert:
        grund = ColorScheme[csGridFixed];
        schrift = ColorScheme[csGreyText];
        break;
    case TZeilenMarke::Loeschen:
        grund = QColor(0xF4, 0xC7, 0xC3);
        schrift = QColor(0x80, 0x10, 0x10);
        break;
    case TZeilenMarke::Behalten:
        grund = QColor(0xD5, 0xE8, 0xD4);
        break;
    case TZeilenMarke::Keine:
        break;
    }
    // The painter is shared with the cells drawn next; pen and font must not leak into them.
    painter->save();
    painter->fillRect(option.rect, grund);
    painter->setPen(schrift);
    painter->setFont(option.font);
    // Three pixels stay free on each side, and the text is shortened to that inner width: a cell
    // 100 wide elides at 94.
    const QRect r = option.rect.adjusted(3, 0, -3, 0);
    painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, r.width()));
    painter->restore();
}

TUrlistGrid::TUrlistGrid(QWidget* parent) : QTableView(parent) {
    // Without tracking, move events arrive only while a button is held, and mausUeber would stay
    // silent on plain hovering.
    setMouseTracking(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setStyleSheet(QStringLiteral(
                      "QHeaderView::section { background: %1; border: none; border-right: 1px solid #a8a8a8; "
                      "border-bottom: 1px solid #a8a8a8; padding: 2px 4px; }"
                      "QTableView { gridline-color: #c8c8c8; }")
                      .arg(ColorScheme[csGridFixed].name()));
}

void TUrlistGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // A release below the last row or right of the last column has no valid index and sends no
    // signal.
    const QModelIndex i = indexAt(event->position().toPoint());
    if (i.isValid())
        emit mausLos(i.row(), i.column(), event->button(), event->modifiers());
}

void TUrlistGrid::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    // Unlike mausLos this is sent over empty space too; row or column is then -1. The point is in
    // viewport coordinates.
    emit mausUeber(rowAt(p.y()), columnAt(p.x()), p);
}
