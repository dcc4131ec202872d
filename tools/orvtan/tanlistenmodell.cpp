// The generator's TAN list model.
#include "tools/orvtan/tanlistenmodell.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontDatabase>

// Keeps the TANs and their marks as two parallel lists, one mark per TAN, which setTans replaces
// together inside a model reset, clearing all marks. An empty list still shows one placeholder row
// that has no entry in either list, so code indexing by row must allow for it. Typing into that
// row through setData makes it the first real TAN.
void TTanListenModell::setTans(const QStringList& tans) {
    beginResetModel();
    tans_ = tans;
    marken_.assign(static_cast<size_t>(tans_.size()), false);
    endResetModel();
}

void TTanListenModell::markeUmschalten(int zeile) {
    // Also turns away the placeholder row of an empty list, which has no mark to switch.
    if (zeile < 0 || zeile >= static_cast<int>(marken_.size()))
        return;
    marken_[static_cast<size_t>(zeile)] = !marken_[static_cast<size_t>(zeile)];
    // Both columns are reported because the mark changes the background of the whole row, not just
    // the sign in column 0.
    emit dataChanged(index(zeile, 0), index(zeile, 1));
}

bool TTanListenModell::markiert(int zeile) const {
    return zeile >= 0 && zeile < static_cast<int>(marken_.size()) && marken_[static_cast<size_t>(zeile)];
}

int TTanListenModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : qMax<int>(1, static_cast<int>(tans_.size()));
}

int TTanListenModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant TTanListenModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int z = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == 0)
            return markiert(z) ? QStringLiteral("-") : QStringLiteral(" ");
        // value() gives an empty string for the placeholder row, where indexing would run past the
        // end.
        return tans_.value(z);
    case Qt::BackgroundRole: {
        QColor farbe(Qt::white);
        if (z % 2 == 0)
            farbe = QColor(0xE8, 0xE8, 0xE8);
        if (z == 0)
            farbe = QColor(0xD0, 0xD0, 0xD0);
        // The later test wins: row 0 is even but gets the darker grey, and a mark overrides
        // either.
        if (markiert(z))
            farbe = QColor(0xFF, 0xFF, 0xD7);
        return QBrush(farbe);
    }
    case Qt::FontRole: {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setBold(true);
        return f;
    }
    default:
        return {};
    }
}

bool TTanListenModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 1 || role != Qt::EditRole)
        return false;
    const int z = index.row();
    // True only for the placeholder, row 0 of an empty list. The row count is 1 before and after,
    // so no row insertion is announced; the mark is added to keep both lists the same length.
    if (z == tans_.size()) {
        tans_.append(value.toString());
        marken_.push_back(false);
    } else {
        tans_[z] = value.toString();
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TTanListenModell::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}
