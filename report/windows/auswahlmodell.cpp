// The choice grid's model.
#include "report/windows/auswahlmodell.h"

#include "report/core/minigraph.h"

#include <QColor>

// Serves the question list in kern_ to a table view without copying it: data reads the row from
// kern_.Zeilen whenever the view asks, and umschalten passes a toggle on to kern_. Only beruehrt_,
// one flag per question, is kept here. neuLaden therefore has to run after the list changes as a
// whole, or flags and rows no longer match.
TAuswahlModell::TAuswahlModell(TBerichtsKern& kern, QObject* parent) : QAbstractTableModel(parent), kern_(kern) {}

int TAuswahlModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(kern_.Zeilen.size()); }

int TAuswahlModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant TAuswahlModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= kern_.Zeilen.size())
        return {};
    const TFrageZeile& z = kern_.Zeilen.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            // value() gives false for a row outside beruehrt_, so before the first neuLaden the
            // rows not chosen show their number.
            if (!beruehrt_.value(index.row()) && !z.gewaehlt)
                return z.nr;
            return z.gewaehlt ? QStringLiteral("x") : QStringLiteral("-");
        case 1: return z.titel;
        case 2: return kern_.LinksRechtsModus() ? z.nr : z.items;
        case 3: return kern_.LinksRechtsModus() ? z.typ.left(1) : z.typ;
        case 4: return z.refNr;
        }
    }
    if (role == Qt::BackgroundRole)
        return z.gewaehlt ? BgrFarbe(0x00E1FFE2) : QColor(Qt::white);
    if (role == Qt::ForegroundRole)
        return QColor(Qt::black);
    return {};
}

QVariant TAuswahlModell::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    static const char* titel[] = {"Nr", "Frage", "Anworten", "Typ", "RefNr"};
    return section >= 0 && section < 5 ? QString::fromUtf8(titel[section]) : QVariant();
}

void TAuswahlModell::neuLaden() {
    beginResetModel();
    beruehrt_ = QList<bool>(kern_.Zeilen.size(), false);
    endResetModel();
}

void TAuswahlModell::markenGeaendert() {
    for (int i = 0; i < beruehrt_.size(); ++i)
        beruehrt_[i] = true;
    // Without rows there is no valid index to report, so an empty list emits nothing.
    if (!kern_.Zeilen.isEmpty())
        emit dataChanged(index(0, 0), index(int(kern_.Zeilen.size()) - 1, 4));
}

void TAuswahlModell::umschalten(int row) {
    if (row < 0 || row >= kern_.Zeilen.size())
        return;
    // kern_ and the flag change before dataChanged, because the view then reads the row again
    // through data.
    kern_.AuswahlUmschalten(row);
    if (row < beruehrt_.size())
        beruehrt_[row] = true;
    emit dataChanged(index(row, 0), index(row, 4));
}
