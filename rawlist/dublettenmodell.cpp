// Duplicate view model.
#include "rawlist/dublettenmodell.h"

#include "rawlist/urlistmodell.h"

#include <numeric>

// Shows a selection of the source model's rows together with their duplicate marks. zeilen_ lists
// the source rows on view, while marken_ and paare_ use source row numbers, so marks survive a
// narrowed view. Kopieren sets up rows and marks, Suchen fills marks and pairs, NurDublettenZeigen
// narrows the view from the pairs, and ZuLoeschen collects the marked records. The source is used
// without a check and must outlive this model.
TDublettenModell::TDublettenModell(const TUrlistModell* quelle, QObject* parent)
    : QAbstractTableModel(parent), quelle_(quelle) {}

void TDublettenModell::Kopieren() {
    beginResetModel();
    zeilen_.resize(std::size_t(quelle_->rowCount()));
    std::iota(zeilen_.begin(), zeilen_.end(), 0);
    marken_.assign(zeilen_.size(), 0);
    paare_.clear();
    anzahl_ = 0;
    endResetModel();
}

int TDublettenModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(zeilen_.size());
}

int TDublettenModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : quelle_->columnCount();
}

char TDublettenModell::Marke(int zeile) const {
    if (zeile < 0 || zeile >= rowCount())
        return 0;
    const int q = QuellZeile(zeile);
    return q >= 0 && std::size_t(q) < marken_.size() ? marken_[std::size_t(q)] : 0;
}

// Row 0 is the heading, so data rows are shifted by one. Column 0 is composed here from the source
// row number, which therefore stays the same in a narrowed view: source row 4, filtered and marked
// as duplicate, reads "x-5".
QString TDublettenModell::Zelle(int col, int row) const {
    if (row == 0)
        return quelle_->Kopf(col);
    const int zeile = row - 1;
    if (zeile < 0 || zeile >= rowCount())
        return {};
    const int q = QuellZeile(zeile);
    if (col != 0)
        return quelle_->Zelle(col, q + 1);
    QString s = QString::number(q + 1);
    if (quelle_->Gefiltert(q))
        s.prepend(QLatin1Char('-'));
    if (const char m = Marke(zeile))
        s.prepend(QLatin1Char(m));
    return s;
}

QVariant TDublettenModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return Zelle(index.column(), index.row() + 1);
    if (role == RolleMarke) {
        const char m = Marke(index.row());
        return m ? QVariant(QChar(QLatin1Char(m))) : QVariant();
    }
    return {};
}

QVariant TDublettenModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return quelle_->Kopf(section);
}

void TDublettenModell::SetLoeschMarken(int von, int bis, bool an) {
    if (von > bis)
        std::swap(von, bis);
    von = std::max(von, 0);
    bis = std::min(bis, rowCount() - 1);
    if (von > bis)
        return;
    for (int z = von; z <= bis; ++z) {
        char& m = marken_[std::size_t(QuellZeile(z))];
        // Marking also overwrites a '>', whereas unmarking clears just 'x' and leaves kept rows
        // marked.
        if (an)
            m = 'x';
        else if (m == 'x')
            m = 0;
    }
    emit dataChanged(index(von, 0), index(bis, 0));
}

bool TDublettenModell::Suchen(const QList<int>& spalten, bool ersteBehalten, QString* error) {
    std::vector<int> schluessel;
    // The keys are built before anything is changed, so a failed or cancelled search keeps the
    // previous marks and pairs.
    if (!DublettenSchluessel(*quelle_, zeilen_, spalten, schluessel, error))
        return false;
    for (int z : zeilen_)
        marken_[std::size_t(z)] = 0;
    paare_.clear();
    anzahl_ = 0;
    // Without columns the search succeeds and merely clears the marks of the rows on view.
    if (!spalten.isEmpty()) {
        const TDublettenErgebnis e =
            DublettenGruppieren(schluessel, int(spalten.size()), int(zeilen_.size()), ersteBehalten);
        // Results count places in the search; zeilen_ turns them into source rows. With zeilen_
        // {3, 7}, the mark at place 1 goes to source row 7.
        for (std::size_t i = 0; i < e.marken.size(); ++i)
            marken_[std::size_t(zeilen_[i])] = e.marken[i];
        paare_.reserve(std::size_t(e.paare.size()));
        for (const auto& p : e.paare)
            paare_.emplace_back(zeilen_[std::size_t(p.first)], zeilen_[std::size_t(p.second)]);
        anzahl_ = e.anzahl;
    }
    if (!zeilen_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
    return true;
}

void TDublettenModell::NurDublettenZeigen() {
    std::vector<int> neu;
    int letzterBehalten = -1;
    for (const auto& p : paare_) {
        // Pairs of one group follow each other, so comparing with the last kept row is enough to
        // list it once: (0,2), (0,5), (1,3) give 0, 2, 5, 1, 3.
        if (p.first != letzterBehalten) {
            neu.push_back(p.first);
            letzterBehalten = p.first;
        }
        neu.push_back(p.second);
    }
    // The pairs date from the last search; rows beyond the source's present end are dropped.
    std::erase_if(neu, [&](int z) { return z < 0 || z >= quelle_->rowCount(); });
    beginResetModel();
    zeilen_ = std::move(neu);
    endResetModel();
}

void TDublettenModell::AlleZeigen() {
    beginResetModel();
    zeilen_.resize(std::size_t(quelle_->rowCount()));
    std::iota(zeilen_.begin(), zeilen_.end(), 0);
    marken_.assign(zeilen_.size(), 0);
    endResetModel();
}

QList<qint64> TDublettenModell::ZuLoeschen() const {
    QList<qint64> l;
    // Walks the marks rather than the rows on view, so marked rows outside a narrowed view are
    // returned too, in source order.
    for (std::size_t z = 0; z < marken_.size(); ++z)
        if (marken_[z] == 'x')
            l << quelle_->RefNrA(int(z));
    return l;
}
