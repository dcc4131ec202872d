// Models of the questionnaire browser.
#include "browse/browsermodelle.h"

#include <QPainter>

#include <algorithm>

// Feeds three read-only grids and paints the action cells of one of them. The models hold their
// own data and announce each change to the view: a replaced data set as a model reset, an added
// row as an insertion, a new order as a layout change. Cell texts are looked up from that data on
// request. In the details table a questionnaire is identified by its number, since its row changes
// with sorting.
void TFundModell::setReiter(const TSuchReiter& reiter) {
    beginResetModel();
    reiter_ = reiter;
    endResetModel();
}

void TFundModell::leeren() {
    setReiter({});
}

// The number in column 0 is computed from the row, so row 0 shows 1, and it has no tooltip.
QVariant TFundModell::data(const QModelIndex& i, int role) const {
    if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const TFund& f = reiter_.funde.at(i.row());
    switch (i.column()) {
    case 0: return role == Qt::DisplayRole ? QVariant(i.row() + 1) : QVariant();
    case 1: return f.ordner;
    default: return f.datei;
    }
}

QVariant TFundModell::headerData(int s, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(s, o, role);
    // The order must match the columns in data(); value() gives an empty text for a section
    // outside the list.
    static const QStringList k = {QStringLiteral("check"), QStringLiteral("Verzeichnis"), QStringLiteral("Datei")};
    return k.value(s);
}

void TDetailModell::setDetails(const TFragebogenDetails& d) {
    beginResetModel();
    d_ = d;
    endResetModel();
}

QVariant TDetailModell::data(const QModelIndex& i, int role) const {
    if (!i.isValid())
        return {};
    const TDetailZeile& z = d_.zeilen.at(i.row());
    // The tooltip repeats the cell text, so a text cut off by a narrow column can still be read.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return i.column() == 0 ? z.item : i.column() == 1 ? z.wert : z.aktion;
    return {};
}

QVariant TDetailModell::headerData(int s, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal)
        return QAbstractTableModel::headerData(s, o, role);
    if (role == Qt::DisplayRole) {
        static const QStringList k = {QStringLiteral("Item"), QStringLiteral("Wert"), QStringLiteral("Aktion")};
        return k.value(s);
    }
    if (role == Qt::BackgroundRole)
        return QColor(0xFB, 0xDE, 0xAA);
    return {};
}

void TAktionDelegate::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
    const QString text = i.data().toString();
    // Only column 2 with a text gets the button look; the rest keeps the standard drawing.
    if (i.column() != 2 || text.isEmpty()) {
        QStyledItemDelegate::paint(p, o, i);
        return;
    }
    p->save();
    p->fillRect(o.rect, Qt::white);
    // drawRect with a thin pen reaches one pixel further right and down than its rectangle. In a
    // cell 100 pixels wide the field starts at 1 and is 97 wide, the frame runs from 1 to 98, and
    // one white pixel stays on either side.
    const QRect feld = o.rect.adjusted(1, 1, -2, -2);
    p->fillRect(feld, QColor(0xC0, 0xC0, 0xC0));
    p->setPen(Qt::black);
    p->drawRect(feld);
    p->drawText(feld.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    p->restore();
}

// The position in this list is the column number. The 18 names must agree with columnCount(), with
// the order of the values passed to anhaengen() and with the numeric columns named in sort().
const QStringList& TDetailTabelle::Spalten() {
    static const QStringList s = QStringLiteral("Nr;Fragebogen;Datei;Fragen;Datum;Antworten;Scans;DSP;Name auf DSP;"
                                                "URL;Anmelder;angemeldet;Classic;Mobile;Cla&Mob;TAN;usePin;PINtext")
                                     .split(QLatin1Char(';'));
    return s;
}

void TDetailTabelle::leeren() {
    beginResetModel();
    zeilen_.clear();
    endResetModel();
}

// The new row goes to the end, whatever sorting was applied before. beginInsertRows must come
// before the append, with the old size as both first and last new row.
void TDetailTabelle::anhaengen(int nr, const QStringList& werte) {
    beginInsertRows({}, int(zeilen_.size()), int(zeilen_.size()));
    zeilen_.append({nr, werte});
    endInsertRows();
}

int TDetailTabelle::zeileVon(int nr) const {
    for (int i = 0; i < zeilen_.size(); ++i)
        if (zeilen_[i].nr == nr)
            return i;
    return -1;
}

QVariant TDetailTabelle::data(const QModelIndex& i, int role) const {
    if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Zeile& z = zeilen_.at(i.row());
    // The number is kept apart from the values, so column 3 reads werte[2]. A list that is too
    // short gives empty cells.
    return i.column() == 0 ? QVariant(z.nr) : QVariant(z.werte.value(i.column() - 1));
}

QVariant TDetailTabelle::headerData(int s, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return Spalten().value(s);
    return QAbstractTableModel::headerData(s, o, role);
}

void TDetailTabelle::sort(int spalte, Qt::SortOrder richtung) {
    const bool zahl = spalte == 0 || spalte == 3 || spalte == 5 || spalte == 6;
    auto wert = [spalte](const Zeile& z) { return spalte == 0 ? QString::number(z.nr) : z.werte.value(spalte - 1); };
    auto kleiner = [&](const Zeile& a, const Zeile& b) {
        // Numbers compare by value, so 9 comes before 10, and a decimal comma is read as a point.
        // An empty or other unreadable cell counts as text; two of those fall through to the text
        // comparison.
        if (zahl) {
            bool oka = false;
            bool okb = false;
            const double x = wert(a).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&oka);
            const double y = wert(b).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okb);
            if (oka != okb)
                return oka; // numbers before texts
            if (oka)
                return x < y;
        }
        return QString::localeAwareCompare(wert(a), wert(b)) < 0;
    };
    emit layoutAboutToBeChanged();
    // Descending order swaps the arguments instead of negating the result, which keeps the
    // comparison strict for equal values. Equal rows stay in their previous order both ways, while
    // texts come before numbers when descending.
    std::stable_sort(zeilen_.begin(), zeilen_.end(), [&](const Zeile& a, const Zeile& b) {
        return richtung == Qt::AscendingOrder ? kleiner(a, b) : kleiner(b, a);
    });
    emit layoutChanged();
}
