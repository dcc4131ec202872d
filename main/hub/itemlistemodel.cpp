// The item list model of list data entry.
#include "main/hub/itemlistemodel.h"

#include "common/controls/colorscheme.h"

#include <QColor>
#include <QFont>

// Serves a flat, read-only table of two columns from parallel lists of codes and texts, with the
// code list fixing the number of rows. SetItems replaces the content and drops the marked codes,
// so SetGewaehlt has to be called after it. Colours and fonts are worked out at each query from
// the column and the marked codes.
TItemListeModel::TItemListeModel(QObject* parent) : QAbstractTableModel(parent) {}

void TItemListeModel::SetItems(const QString& ueberschrift, const QStringList& codes, const QStringList& texte) {
    // Views drop their indexes and selection on a reset, so all lists must change between begin
    // and end.
    beginResetModel();
    ueberschrift_ = ueberschrift;
    codes_ = codes;
    texte_ = texte;
    gewaehlt_.clear();
    endResetModel();
}

void TItemListeModel::SetGewaehlt(const QStringList& codes) {
    // The comparison heeds order: the same codes in another order count as a change and merely
    // cause a repaint.
    if (codes == gewaehlt_)
        return;
    gewaehlt_ = codes;
    // Without rows there is no valid index to report. Column 0 is enough, since the marking does
    // not affect the texts.
    if (!codes_.isEmpty())
        emit dataChanged(index(0, 0), index(Zeilen() - 1, 0));
}

int TItemListeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Zeilen();
}

int TItemListeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant TItemListeModel::data(const QModelIndex& index, int role) const {
    // This bound allows the use of at() on codes_ below.
    if (!index.isValid() || index.row() >= Zeilen())
        return {};
    const bool code = index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // If there are fewer texts than codes, value() gives an empty text for the surplus rows.
        return code ? codes_.value(index.row()) : texte_.value(index.row());
    case Qt::BackgroundRole:
        // An empty code is never marked, even when the chosen codes include an empty string.
        if (code && !codes_.at(index.row()).isEmpty() && gewaehlt_.contains(codes_.at(index.row())))
            return QColor(149, 197, 255);
        return QColor(254, 255, 234);
    case Qt::ForegroundRole:
        return code ? QColor(Qt::blue) : QColor(Qt::black);
    case Qt::FontRole:
        if (code) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return code ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TItemListeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Column 0 gets an empty heading on purpose; the base class would show the column number.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 1 ? ueberschrift_ : QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}
