// String grid as a table model.
#include "main/eval/core/gridmodell.h"

TGridModel::TGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// A valid parent means a cell, and cells have no children, so both counts are 0 there; a table
// model must answer this way.
int TGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int TGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    // An index taken before the grid shrank may still point past the new size, so the upper bounds
    // are tested too.
    if (!index.isValid() || index.row() >= rows_ || index.column() >= cols_)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Cell(index.column(), index.row());
    return {};
}

bool TGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The editable flag is tested again here, so a direct call cannot change the heading row or a
    // column that is not listed.
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    SetCell(index.column(), index.row(), value.toString());
    // Sent even when the text stayed the same. SetCell on its own sends only dataChanged, which
    // lets listeners tell a user's edit from a program change.
    emit CellEdited(index.column(), index.row());
    return true;
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (!unselectable_.contains(index.column()))
        f |= Qt::ItemIsSelectable;
    if (index.row() > 0 && editable_.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

void TGridModel::SetSize(int cols, int rows) {
    cols = std::max(0, cols);
    rows = std::max(0, rows);
    // A reset makes views drop their selection and current cell, so an unchanged size must not
    // cause one.
    if (cols == cols_ && rows == rows_)
        return;
    beginResetModel();
    cols_ = cols;
    rows_ = rows;
    cells_.resize(rows_);
    // Rows are only cut, not padded. A row list may be shorter than cols_, and Cell reads the
    // missing end as empty text.
    for (QStringList& r : cells_)
        if (r.size() > cols_)
            r.resize(cols_);
    endResetModel();
}

QString TGridModel::Cell(int col, int row) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return {};
    return cells_.at(row).value(col);
}

void TGridModel::SetCell(int col, int row, const QString& text) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return;
    QStringList& r = cells_[row];
    // Short rows grow only as far as needed: writing column 3 of an empty row makes four cells.
    if (r.size() <= col)
        r.resize(col + 1);
    if (r.at(col) == text)
        return;
    r[col] = text;
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void TGridModel::SetRows(const QList<QStringList>& rows, int cols) {
    beginResetModel();
    int c = cols;
    // Only a negative count asks for the longest row; 0 is taken literally and leaves no columns.
    if (c < 0) {
        c = 0;
        for (const QStringList& r : rows)
            c = std::max(c, int(r.size()));
    }
    cols_ = c;
    rows_ = int(rows.size());
    cells_ = rows;
    for (QStringList& r : cells_)
        if (r.size() > cols_)
            r.resize(cols_);
    endResetModel();
}

QStringList TGridModel::Column(int col) const {
    QStringList out;
    for (int r = 0; r < rows_; ++r)
        out << Cell(col, r);
    return out;
}

void TGridModel::SetColWidth(int col, int width) {
    if (col < 0)
        return;
    // Columns skipped on the way get -1: setting column 2 on an empty list gives -1, -1, width.
    while (ColWidths.size() <= col)
        ColWidths << -1;
    if (ColWidths[col] == width)
        return;
    ColWidths[col] = width;
    emit WidthsChanged();
}
