// The question grid model of list data entry.
#include "main/hub/fragegridmodel.h"

#include "common/controls/colorscheme.h"

#include <QColor>
#include <QFont>

namespace {
// The order must match the column constants used in data(), since headerData picks the title by
// section number. Adding a column also means changing the limits 5 and 6 in this class.
const QStringList kKoepfe = {QStringLiteral("Antwort(en)"), QStringLiteral("Nr."), QStringLiteral("Frage"),
                             QStringLiteral("Typ"), QStringLiteral("Antwort"), QStringLiteral("Freitext")};
}

TFrageGridModel::TFrageGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TFrageGridModel::SetZeilen(int n) {
    beginResetModel();
    // A negative count gives an empty grid. The current row goes back to 0, which means none,
    // because rows count from 1 here.
    zellen_.assign(static_cast<size_t>(qMax(0, n)), {});
    aktuell_ = 0;
    endResetModel();
}

QString TFrageGridModel::Zelle(int spalte, int zeile) const {
    // Rows run from 1 to Zeilen() while the storage and the Qt index start at 0. A position
    // outside the grid reads as empty text.
    if (zeile < 1 || zeile > Zeilen() || spalte < 0 || spalte > 5)
        return {};
    return zellen_[static_cast<size_t>(zeile - 1)][static_cast<size_t>(spalte)];
}

void TFrageGridModel::SetZelle(int spalte, int zeile, const QString& text) {
    if (zeile < 1 || zeile > Zeilen() || spalte < 0 || spalte > 5)
        return;
    QString& z = zellen_[static_cast<size_t>(zeile - 1)][static_cast<size_t>(spalte)];
    // Unchanged text sends no signal, which spares the view a repaint.
    if (z == text)
        return;
    z = text;
    const QModelIndex i = index(zeile - 1, spalte);
    emit dataChanged(i, i);
}

void TFrageGridModel::SetZelleStill(int spalte, int zeile, const QString& text) {
    // Stores without dataChanged, for filling many cells at once; the view learns of them through
    // AllesGeaendert().
    if (zeile >= 1 && zeile <= Zeilen() && spalte >= 0 && spalte <= 5)
        zellen_[static_cast<size_t>(zeile - 1)][static_cast<size_t>(spalte)] = text;
}

void TFrageGridModel::AntwortenLeeren() {
    // Number, question and type stay. No signal is sent here either, so the caller has to report
    // the change.
    for (auto& z : zellen_) {
        z[SpAntwort].clear();
        z[SpWert].clear();
        z[SpText].clear();
    }
}

void TFrageGridModel::AllesGeaendert() {
    // An empty grid has no valid last index, so it sends nothing.
    if (!zellen_.empty())
        emit dataChanged(index(0, 0), index(Zeilen() - 1, 5));
}

void TFrageGridModel::SetAktuelleZeile(int zeile) {
    if (zeile == aktuell_)
        return;
    const int alt = aktuell_;
    aktuell_ = zeile;
    // Both rows need a repaint, the old one to lose its highlight and the new one to get it. Row 0
    // and rows beyond the end are skipped.
    for (int z : {alt, zeile})
        if (z >= 1 && z <= Zeilen())
            emit dataChanged(index(z - 1, 0), index(z - 1, 5));
}

int TFrageGridModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent gives 0.
    return parent.isValid() ? 0 : Zeilen();
}

int TFrageGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 6;
}

QVariant TFrageGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Zeilen())
        return {};
    const int zeile = index.row() + 1;
    const int spalte = index.column();
    const bool aktuell = zeile == aktuell_ && (spalte == SpNr || spalte == SpFrage);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        // Only the question text is offered as a tooltip.
        if (role == Qt::ToolTipRole && spalte != SpFrage)
            return {};
        return zellen_[static_cast<size_t>(index.row())][static_cast<size_t>(spalte)];
    case Qt::BackgroundRole:
        // This column is settled first, so its marking colour wins over the highlight of the
        // current row, which covers number and question only.
        if (spalte == SpAntwort)
            return Markiert(zeile) ? QColor(Qt::lightGray) : ColorScheme[csEdit];
        if (aktuell)
            return ColorScheme[csAccentA];
        return zeile % 2 ? ColorScheme[csGridOddRow] : ColorScheme[csGridCell];
    case Qt::ForegroundRole:
        return ColorScheme[csNormalText];
    case Qt::FontRole:
        if (aktuell) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return spalte == SpNr ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TFrageGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6)
        return kKoepfe.at(section);
    if (orientation == Qt::Horizontal && role == Qt::BackgroundRole)
        return ColorScheme[csGridFixed];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TFrageGridModel::flags(const QModelIndex& index) const {
    // Cells are neither selectable nor editable through the view; their text changes through the
    // setters of the model.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}
