// The preview model of the answer import.
#include "main/hub/csvvorschaumodel.h"

#include "common/controls/colorscheme.h"
#include "common/dataimport/csvtabelle.h"
#include "common/dataimport/importplan.h"

#include <QColor>

// Shows a parsed file as a read-only table, each cell converted by the import plan for its column.
// The model keeps only pointers to table and plan and computes every cell when a view asks for it.
// The switch for field names moves the rows by one against the file, and row count, cells and row
// numbers all have to apply that same shift.
TCsvVorschauModel::TCsvVorschauModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset makes the views drop their indexes and read sizes, cells and headings anew; the
// pointers may only change between its begin and end.
void TCsvVorschauModel::SetDaten(const TCsvTabelle* tabelle, const TImportPlan* plan, bool mitFeldnamen) {
    beginResetModel();
    tabelle_ = tabelle;
    plan_ = plan;
    mitFeldnamen_ = mitFeldnamen;
    endResetModel();
}

void TCsvVorschauModel::SetMitFeldnamen(bool mitFeldnamen) {
    if (mitFeldnamen == mitFeldnamen_)
        return;
    // A full reset is needed, because the switch changes the number of rows, the content of each
    // row and the headings at once.
    beginResetModel();
    mitFeldnamen_ = mitFeldnamen;
    endResetModel();
}

int TCsvVorschauModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !tabelle_)
        return 0;
    // A file of 10 rows shows 9 when the first holds the names. An empty file would give -1, which
    // qMax turns into 0.
    return qMax(0, tabelle_->Zeilen() - (mitFeldnamen_ ? 1 : 0));
}

int TCsvVorschauModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !tabelle_ || !plan_)
        return 0;
    // The wider side wins, so both surplus fields of the file and questions without a field stay
    // visible.
    return qMax(tabelle_->MaxFelder(), plan_->Spalten());
}

QString TCsvVorschauModel::anzeige(int zeile, int spalte) const {
    const QStringView feld = tabelle_->Feld(zeile, spalte);
    // Columns beyond the plan have no question to convert by and show the raw text.
    return spalte < plan_->Spalten() ? plan_->Anzeige(spalte, feld) : feld.toString();
}

QVariant TCsvVorschauModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !tabelle_)
        return {};
    const int zeile = index.row() + (mitFeldnamen_ ? 1 : 0);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return anzeige(zeile, index.column());
    case Qt::BackgroundRole: {
        // The order sets the priority: a value marked with "°" is coloured as an error first, then
        // surplus columns turn grey, and only the remaining cells get alternating row colours.
        if (anzeige(zeile, index.column()).startsWith(QStringLiteral("°")))
            return ColorScheme[csError];
        const bool ueberzaehlig = index.column() >= plan_->Spalten();
        if (ueberzaehlig)
            return ColorScheme[csGridGrey];
        return index.row() % 2 ? ColorScheme[csGridOddRow] : ColorScheme[csGridCell];
    }
    default:
        return {};
    }
}

QVariant TCsvVorschauModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!tabelle_ || !plan_)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        if (orientation == Qt::Vertical) {
            // With field names, section 0 is row 1 of the table, and its line number is shown.
            const int zeile = section + (mitFeldnamen_ ? 1 : 0);
            return zeile < tabelle_->Zeilen() ? QVariant(tabelle_->ZeilenNr(zeile)) : QVariant();
        }
        if (mitFeldnamen_ && tabelle_->Zeilen() > 0)
            return tabelle_->Feld(0, section).toString();
        // Sections count from 0, so the surplus section 4 is headed "Spalte 5".
        return section < plan_->Spalten() ? plan_->Ueberschrift(section) : QStringLiteral("Spalte %1").arg(section + 1);
    }
    if (role == Qt::BackgroundRole && orientation == Qt::Horizontal)
        return ColorScheme[csGridFixed];
    return QAbstractTableModel::headerData(section, orientation, role);
}
