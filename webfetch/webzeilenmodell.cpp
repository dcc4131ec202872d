// The rows of the web data wizard as a table model.
#include "webfetch/webzeilenmodell.h"

#include "common/controls/colorscheme.h"
#include "webfetch/core/webabholung.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>

namespace {

const QColor kSilber(0xC0, 0xC0, 0xC0);
const QColor kGruen(0x00, 0x80, 0x00);
const QColor kRot(0xFF, 0x00, 0x00);
const QColor kKastanie(0x80, 0x00, 0x00);
const QColor kFuchsie(0xFF, 0x00, 0xFF);
const QColor kKopf(0xF0, 0xF0, 0xF0);
const QColor kFehlerhaft(0xFF, 0xF4, 0xC8);

} // namespace

TWebZeilenModell::TWebZeilenModell(TWebAbholung& abholung, QObject* parent)
    : QAbstractTableModel(parent), a_(abholung) {
    neuAufbauen();
}

// To be called after the rows or the TAN column have changed. The column count is kept in spalten_
// and changes only inside the reset, while the row count is read from the table at each call. With
// TANs and 10 questions it is 3 + 1 + 10 = 14.
void TWebZeilenModell::neuAufbauen() {
    beginResetModel();
    spalten_ = 3 + (a_.tabelle.tanSpalte ? 1 : 0) + a_.tabelle.frageAnzahl();
    endResetModel();
}

// Reports the whole table as changed without a reset, so the views keep their selection and scroll
// position. An empty table is skipped, as it has no last row to name.
void TWebZeilenModell::markenGeaendert() {
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Question 1 is in column 3 without TANs and in column 4 with them.
int TWebZeilenModell::spalteVonFrage(int frage) const {
    return 2 + (a_.tabelle.tanSpalte ? 1 : 0) + frage;
}

// No column has the number -1, so callers can compare with the result without asking first whether
// there are TANs.
int TWebZeilenModell::tanSpalte() const {
    return a_.tabelle.tanSpalte ? 3 : -1;
}

int TWebZeilenModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : a_.tabelle.zeilenZahl();
}

int TWebZeilenModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : spalten_;
}

QVariant TWebZeilenModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::ForegroundRole)
        return QBrush(kKastanie);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return QStringLiteral("Nr.");
    case 1:
        return QStringLiteral("Datum");
    case 2:
        return QStringLiteral("Zeit");
    default:
        break;
    }
    if (section == tanSpalte())
        return QStringLiteral("TAN");
    // Turns the column back into a question number: with TANs, column 5 gives 5 - 4 + 1 = 2.
    return a_.tabelle.spaltenKopf(section - spalteVonFrage(1) + 1);
}

QVariant TWebZeilenModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= a_.tabelle.zeilenZahl())
        return {};
    const int nr = index.row() + 1;
    const TWebZeile& z = a_.tabelle.zeile(nr);
    const int spalte = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        if (spalte == 0)
            return nr;
        if (spalte == 1 || spalte == 2) {
            // The stamp counts seconds since the epoch in UTC; QDateTime shows it in local time.
            const QDateTime t = QDateTime::fromSecsSinceEpoch(z.stempel);
            return spalte == 1 ? t.toString(QStringLiteral("dd.MM.yyyy")) : t.toString(QStringLiteral("HH:mm:ss"));
        }
        if (spalte == tanSpalte())
            return z.tanMarke.isNull() ? z.tan : QString(z.tanMarke) + z.tan;
        return z.zelleText(spalte - spalteVonFrage(1) + 1);
    }
    case DublettenMarkeRolle: {
        // marken can be shorter than the table, for instance after the duplicates page has emptied
        // it; such rows show their plain number. nr counts from 1, the vector from 0.
        const auto& marken = a_.dubletten.marken;
        return nr <= static_cast<int>(marken.size()) ? DublettenMarkeText(marken[static_cast<size_t>(nr - 1)], nr)
                                                     : QString::number(nr);
    }
    case AusgelassenRolle:
        return a_.dubletten.ausgelassen(nr);
    case Qt::ForegroundRole: {
        if (spalte == 0)
            return QBrush(kKastanie);
        const TPruefErgebnis& p = a_.pruefung;
        if (!p.fenster.enthaelt(nr))
            return QBrush(kSilber);
        // Each later test overrides the ones before it, so their order sets the priority: a row
        // with too few answers and a repeated TAN ends up fuchsia, not red.
        QColor farbe = kGruen;
        if (p.istAusschuss(nr))
            farbe = kRot;
        if (!z.tanMarke.isNull())
            farbe = kKastanie;
        if (a_.mitTan() && !z.tan.isEmpty() && p.tanDuplikate.contains(z.tan))
            farbe = kFuchsie;
        return QBrush(farbe);
    }
    case Qt::BackgroundRole:
        if (spalte == 0)
            return QBrush(kKopf);
        if (z.fehlerhaft)
            return QBrush(kFehlerhaft);
        return {};
    case Qt::ToolTipRole:
        if (z.fehlerhaft)
            return QStringLiteral("Diese Zeile enthält Werte, die nicht gelesen werden können; "
                                  "für diese Fragen wird nichts gespeichert.");
        return {};
    case Qt::TextAlignmentRole:
        if (spalte <= 2)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TDublettenAnsicht::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Asked through the base class, which passes the role on to the row model. Calling this
    // override here would recurse without end, as this line runs for every role.
    const bool aus = QIdentityProxyModel::data(index, TWebZeilenModell::AusgelassenRolle).toBool();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return QIdentityProxyModel::data(index, TWebZeilenModell::DublettenMarkeRolle);
        return QIdentityProxyModel::data(index, role).toString().left(199);
    case Qt::BackgroundRole:
        if (aus)
            return QBrush(ColorScheme[csGridHighlight]);
        return QBrush(index.row() % 2 ? ColorScheme[csGridOddRow] : ColorScheme[csGridCell]);
    case Qt::ForegroundRole:
        // Replaces the row model's take-over colours, which therefore show only in the data grid.
        return QBrush(aus ? kKastanie : QColor(Qt::black));
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
