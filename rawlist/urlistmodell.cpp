// Item model of the raw-data list.
#include "rawlist/urlistmodell.h"

#include "common/base/prompt.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"

// Serves the records of a survey to table views without holding them all. Fuellen sets up columns
// and row count; after that data() goes through Zelle, which takes the number cell from
// NummernZelle and the other texts from the block that BlockVon finds or reads. The block cache is
// mutable, so const calls change it too. Hand marks are kept by RefNrA outside the blocks and
// survive a block being dropped, while filter marks are read from the blocks.
TUrlistModell::TUrlistModell(QObject* parent) : QAbstractTableModel(parent) {}

TUrlistModell::~TUrlistModell() = default;

void TUrlistModell::Leeren() {
    beginResetModel();
    daten_.Leeren();
    zeilen_ = 0;
    refSpalte_ = false;
    handMarken_.clear();
    // The map's entries hold iterators into lru_, so both containers must be emptied together.
    bloecke_.clear();
    lru_.clear();
    endResetModel();
}

bool TUrlistModell::Fuellen(TTableForm* tf, const TUrlistAnzeige& anzeige, QString* error) {
    beginResetModel();
    bloecke_.clear();
    lru_.clear();
    handMarken_.clear();
    refSpalte_ = false;
    daten_.setTableForm(tf);
    const bool ok = daten_.Fuellen(anzeige, error);
    // A failed fill leaves zero rows, and the reset below is still completed so that views do not
    // keep old indexes.
    zeilen_ = ok ? daten_.ZeilenAnzahl() : 0;
    if (ok) {
        // A missing item text is asked about once per fill, never while cells are drawn.
        const int fehlerhaft = daten_.ErsterFehlerhafterDatensatz();
        // The number counts from 1 and so serves as a row count: with record 5 faulty, No leaves
        // rows 0 to 4, the faulty one being the last.
        if (fehlerhaft > 0 &&
            AskUser(
                QStringLiteral("Der Datensatz %1 ist fehlerhaft!\r\nTrotzdem fortfahren?").arg(fehlerhaft),
                mtWarning, mbYesNo) != mrYes)
            zeilen_ = fehlerhaft;
    }
    endResetModel();
    return ok;
}

int TUrlistModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : zeilen_;
}

int TUrlistModell::SpaltenVorDaten() const {
    return 1 + (refSpalte_ ? 1 : 0) + (daten_.Anzeige().MitSatzSpalte() ? 1 : 0);
}

int TUrlistModell::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || daten_.tableForm() == nullptr)
        return 0;
    return SpaltenVorDaten() + int(daten_.Spalten().size());
}

// Row 300 lies in block 2, which starts at row 256. The returned pointer belongs to the cache: a
// later call may drop the block, so use it at once and do not store it.
const TUrlistBlock* TUrlistModell::BlockVon(int zeile) const {
    if (zeile < 0 || zeile >= zeilen_)
        return nullptr;
    const int nr = zeile / BlockGroesse;
    auto it = bloecke_.find(nr);
    if (it != bloecke_.end()) {
        // splice moves the node to the front without invalidating the iterator stored in the map.
        lru_.splice(lru_.begin(), lru_, it->second.second);
        return it->second.first.get();
    }
    auto block = std::make_shared<TUrlistBlock>();
    // A failed read is not cached, so the next request for the row tries again.
    if (!daten_.BlockLesen(nr * BlockGroesse, BlockGroesse, *block))
        return nullptr;
    lru_.push_front(nr);
    bloecke_.emplace(nr, std::make_pair(block, lru_.begin()));
    // The new block is at the front and cannot be the one dropped. The map entry goes first
    // because its key is read from lru_.back(). At most 48 * 128 = 6144 rows are held.
    while (bloecke_.size() > BloeckeGehalten) {
        bloecke_.erase(lru_.back());
        lru_.pop_back();
    }
    return block.get();
}

qint64 TUrlistModell::RefNrA(int zeile) const {
    return zeile >= 0 && zeile < zeilen_ ? daten_.Ref(zeile) : -1;
}

// Answers from the block as it was read; after marks change in the table, MarkenNeuLesen must run
// first. An unreadable block also gives false.
bool TUrlistModell::Gefiltert(int zeile) const {
    const TUrlistBlock* b = BlockVon(zeile);
    if (!b)
        return false;
    const int i = zeile - b->ersteZeile;
    return i < b->anzahl && b->mx[std::size_t(i)] != 0;
}

bool TUrlistModell::HandMarkiert(int zeile) const {
    return zeile >= 0 && zeile < zeilen_ && handMarken_.contains(daten_.Ref(zeile));
}

// Row 11 shows "12", filtered "-12", and with a hand mark as well "x-12".
QString TUrlistModell::NummernZelle(int zeile) const {
    if (zeile < 0 || zeile >= zeilen_)
        return {};
    QString s = QString::number(zeile + 1);
    if (Gefiltert(zeile))
        s.prepend(QLatin1Char('-'));
    if (HandMarkiert(zeile))
        s.prepend(QLatin1Char('x'));
    return s;
}

QString TUrlistModell::Zelle(int col, int row) const {
    if (row == 0)
        return Kopf(col);
    const int zeile = row - 1;
    if (zeile < 0 || zeile >= zeilen_ || col < 0 || col >= columnCount())
        return {};
    if (col == 0)
        return NummernZelle(zeile);
    const TUrlistBlock* b = BlockVon(zeile);
    if (!b)
        return {};
    const int i = zeile - b->ersteZeile;
    // The last block can hold fewer records than its full size.
    if (i >= b->anzahl)
        return {};
    int c = col;
    if (refSpalte_ && c == 1)
        return QString::number(b->ref[std::size_t(i)]);
    // Taking the Ref column out puts the data set column at 1 in both layouts. With both shown,
    // column 1 is Ref, 2 the data set and 3 the first data column.
    if (refSpalte_)
        --c;
    if (daten_.Anzeige().MitSatzSpalte() && c == 1)
        return b->satzText.value(i);
    // Uses col, not the reduced c, because DatenSpalte already subtracts the Ref column.
    return daten_.ZellText(*b, i, DatenSpalte(col));
}

// Must map the front columns in the same order as Zelle, or headings and cells drift apart.
QString TUrlistModell::Kopf(int col) const {
    if (col == 0)
        return QStringLiteral("Nr");
    int c = col;
    if (refSpalte_ && c == 1)
        return QStringLiteral("Ref");
    if (refSpalte_)
        --c;
    if (daten_.Anzeige().MitSatzSpalte() && c == 1)
        return daten_.SatzKopf();
    const int d = DatenSpalte(col);
    return d >= 0 && d < daten_.Spalten().size() ? daten_.Spalten().at(d).Kopf : QString();
}

QVariant TUrlistModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= zeilen_ || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Model rows start at the first record, Zelle's rows at the header, hence the + 1.
        return Zelle(index.column(), index.row() + 1);
    case RolleGefiltert:
        return Gefiltert(index.row());
    case RolleHandMarke:
        return HandMarkiert(index.row());
    case RolleRefNrA:
        return RefNrA(index.row());
    case RolleUngueltig:
        return Zelle(index.column(), index.row() + 1).startsWith(QChar(0x81));
    default:
        return {};
    }
}

QVariant TUrlistModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return Kopf(section);
}

void TUrlistModell::MarkenNeuLesen() {
    // Whole blocks are dropped, not just their marks; the signal then makes the views ask for the
    // cells again.
    bloecke_.clear();
    lru_.clear();
    if (zeilen_ > 0)
        emit dataChanged(index(0, 0), index(zeilen_ - 1, columnCount() - 1));
}

bool TUrlistModell::GefilterteVorhanden() const {
    TTableForm* tf = daten_.tableForm();
    if (!tf || zeilen_ == 0)
        return false;
    // Looks at the whole table, so records cut off by a No in Fuellen count as well.
    const QVariant v =
        tf->AntwortenDB().scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers WHERE %1 <> 0)")
                                     .arg(SqlDatabase::quoteIdentifier(tf->markFeld())));
    return v.toInt() != 0;
}

void TUrlistModell::SetHandMarken(int von, int bis, bool an) {
    if (von > bis)
        std::swap(von, bis);
    // Clamping follows the swap: 9 to -2 in a list of 5 rows becomes 0 to 4. A range wholly
    // outside ends with von above bis and changes nothing.
    von = std::max(von, 0);
    bis = std::min(bis, zeilen_ - 1);
    if (von > bis)
        return;
    for (int z = von; z <= bis; ++z) {
        if (an)
            handMarken_.insert(daten_.Ref(z));
        else
            handMarken_.remove(daten_.Ref(z));
    }
    emit dataChanged(index(von, 0), index(bis, columnCount() - 1));
}

QList<qint64> TUrlistModell::HandMarkierteRefs() const {
    QList<qint64> l(handMarken_.begin(), handMarken_.end());
    // A QSet has no defined order; sorting gives callers a stable one.
    std::sort(l.begin(), l.end());
    return l;
}

void TUrlistModell::HandMarkenSetzen(const QList<qint64>& refs) {
    // Refs that match no row stay in the set and count in HandMarkenAnzahl.
    handMarken_ = QSet<qint64>(refs.begin(), refs.end());
    if (zeilen_ > 0)
        emit dataChanged(index(0, 0), index(zeilen_ - 1, 0));
}

void TUrlistModell::HandMarkenLoeschen() {
    if (handMarken_.isEmpty())
        return;
    handMarken_.clear();
    if (zeilen_ > 0)
        emit dataChanged(index(0, 0), index(zeilen_ - 1, 0));
}

void TUrlistModell::SetRefSpalte(bool an) {
    if (an == refSpalte_)
        return;
    if (an) {
        // The flag must change between the begin and end calls, since columnCount depends on it.
        // Column 1 is directly behind the number.
        beginInsertColumns(QModelIndex(), 1, 1);
        refSpalte_ = true;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), 1, 1);
        refSpalte_ = false;
        endRemoveColumns();
    }
}
