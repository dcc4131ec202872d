// The question grid model.
#include "catalogue/core/fragegitter.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace {

// Gives the full number of cells, so the result can be indexed with any column of the enum.
TFrageGitter::Zeile leereZeile() {
    TFrageGitter::Zeile z;
    for (int c = 0; c < TFrageGitter::Spalten; ++c)
        z << QString();
    return z;
}

// Keeps the rule that the other methods build on: a stored row has exactly Spalten cells, so
// at(col) needs no length check. Short rows get empty cells at the end, surplus cells are dropped.
TFrageGitter::Zeile aufSpalten(TFrageGitter::Zeile z) {
    while (z.size() < TFrageGitter::Spalten)
        z << QString();
    if (z.size() > TFrageGitter::Spalten)
        z = z.mid(0, TFrageGitter::Spalten);
    return z;
}

// Only the exact "x" counts. "c" for a transferred row, " " for a cleared one and the empty mark
// of a new row are all unmarked.
bool istMarkiert(const QString& marke) {
    return marke == QLatin1String("x");
}

} // namespace

// Keeps a row on one line and its "|" free as separator: "a|b" followed by CR LF becomes
// "a<PIPE>b<CR><LF>".
QString ZelleFuerZeile(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    t.replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
    t.replace(QLatin1Char('|'), QStringLiteral("<PIPE>"));
    return t;
}

// Must run after the line has been split at "|", or the restored characters would be taken for
// separators.
QString ZelleAusZeile(const QString& feld) {
    QString t = feld;
    t.replace(QStringLiteral("<PIPE>"), QStringLiteral("|"));
    return t;
}

// Escaping keeps the count right: the items "a;b" and "c" become "a<SEMI>b;c", which ItemZahl
// counts as 2. An empty list and a single empty item both give the empty cell.
QString ItemsVerbinden(const QStringList& items) {
    QStringList l;
    for (const QString& s : items)
        l << QString(s).replace(QLatin1Char(';'), QStringLiteral("<SEMI>"));
    return l.join(QLatin1Char(';'));
}

// Splits before it restores "<SEMI>", so a ";" belonging to an item does not divide it. The empty
// cell is handled first because split would return one empty item for it.
QString ItemsAusZelle(const QString& zelle) {
    if (zelle.isEmpty())
        return {};
    QStringList l = zelle.split(QLatin1Char(';'));
    for (QString& s : l)
        s.replace(QStringLiteral("<SEMI>"), QStringLiteral(";"));
    return l.join(QStringLiteral("\r\n"));
}

// Counts separators without splitting; escaped ones do not contain ";" and so do not count. "a;;b"
// gives 3, as empty items between separators are included.
int ItemZahl(const QString& zelle) {
    return zelle.isEmpty() ? 0 : int(zelle.count(QLatin1Char(';'))) + 1;
}

bool IstWahr(const QString& zelle) {
    return zelle.trimmed().compare(QLatin1String("wahr"), Qt::CaseInsensitive) == 0;
}

TFrageGitter::TFrageGitter(QObject* parent) : QAbstractTableModel(parent), kopf_(leereZeile()) {}

// A valid parent is a cell, and cells have no children in a flat table, hence 0.
int TFrageGitter::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(zeilen_.size());
}

int TFrageGitter::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Spalten;
}

QVariant TFrageGitter::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= zeilen_.size() || index.column() >= Spalten)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return zeilen_.at(index.row()).at(index.column());
    if (role == Qt::TextAlignmentRole && index.column() == colTyp)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TFrageGitter::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // The header's mark is kept apart from kopf_, whose column 0 stays empty, so SetKopf can
    // replace the names without touching the mark.
    if (section == colMarke)
        return kopfMarke_;
    return section >= 0 && section < Spalten ? kopf_.at(section) : QVariant();
}

// The invalid index stands for the area outside the cells; it must accept drops so that a row can
// be dropped between two others.
Qt::ItemFlags TFrageGitter::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList TFrageGitter::mimeTypes() const {
    return {QString::fromLatin1(ZeilenMime)};
}

// Packs the address of this model and the row of the first index. The address serves only for
// comparison in canDropMimeData and is never followed as a pointer.
QMimeData* TFrageGitter::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty())
        return nullptr;
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s << quint64(reinterpret_cast<quintptr>(this)) << qint32(indexes.first().row());
    auto* m = new QMimeData;
    m->setData(QString::fromLatin1(ZeilenMime), bytes);
    return m;
}

namespace {

// Reads the two values in the order and widths in which mimeData writes them. Data that is too
// short shows in the stream status and gives false.
bool zeileAusMime(const QMimeData* data, quint64& gitter, qint32& row) {
    if (!data || !data->hasFormat(QString::fromLatin1(TFrageGitter::ZeilenMime)))
        return false;
    QDataStream s(data->data(QString::fromLatin1(TFrageGitter::ZeilenMime)));
    s >> gitter >> row;
    return s.status() == QDataStream::Ok;
}

} // namespace

bool TFrageGitter::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                   const QModelIndex& parent) const {
    quint64 gitter = 0;
    qint32 von = 0;
    if (!zeileAusMime(data, gitter, von) || gitter != quint64(reinterpret_cast<quintptr>(this)))
        return false;
    // A drop on a cell has a valid parent; one between rows has none but a row number. With
    // neither there is no target position.
    return parent.isValid() || row >= 0;
}

bool TFrageGitter::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    quint64 gitter = 0;
    qint32 von = 0;
    zeileAusMime(data, gitter, von);
    int nach = parent.isValid() ? parent.row() : row;
    // A drop below the last row arrives as row = rowCount; with 5 rows the 5 becomes 4, the last
    // valid position.
    nach = std::min(nach, rowCount() - 1);
    if (von >= 0 && von < rowCount() && nach >= 0 && nach != von)
        ZeileVerschieben(von, nach);
    // ZeileVerschieben resets the target itself, but it is not called when a row is dropped on its
    // own place, and the highlight must go then too.
    SetVerschiebeziel(-1);
    // The row was moved here; the view removes nothing.
    return false;
}

QStringList TFrageGitter::KopfNamen() {
    return QStringLiteral("Nr;Typ;Anzahl;Frage;Kurztext;Minskala;Maxskala;Minwert;Maxwert;Stellen;Items;Hinweise;"
                          "Kurzitems;Anleitung;Erweitert;Skala unbeschriftet;Spaltenmass;Sonstiges;ohneMitte;"
                          "absteigend;Überschrift;dropdown;Dropdowntext")
        .split(QLatin1Char(';'));
}

void TFrageGitter::KopfzeileSetzen() {
    SetKopf(KopfNamen());
}

QString TFrageGitter::Kopf(int col) const {
    return kopf_.value(col);
}

// Cell 0 of `zellen` belongs to column 1. Missing names stay empty and surplus ones are ignored,
// because kopf_ is rebuilt with its full width first.
void TFrageGitter::SetKopf(const QStringList& zellen) {
    kopf_ = leereZeile();
    for (int c = 1; c < Spalten && c - 1 < zellen.size(); ++c)
        kopf_[c] = zellen.at(c - 1);
    emit headerDataChanged(Qt::Horizontal, 0, Spalten - 1);
}

QString TFrageGitter::Zelle(int row, int col) const {
    if (row < 0 || row >= zeilen_.size() || col < 0 || col >= Spalten)
        return {};
    return zeilen_.at(row).at(col);
}

// Positions outside the grid are ignored without a signal. The text is stored before dataChanged
// goes out, so a view that reads at once gets the new value.
void TFrageGitter::SetZelle(int row, int col, const QString& text) {
    if (row < 0 || row >= zeilen_.size() || col < 0 || col >= Spalten)
        return;
    zeilen_[row][col] = text;
    emit dataChanged(index(row, col), index(row, col));
}

// Rows from outside are brought to full width here. The counting signal follows endResetModel, so
// receivers already find the new number of rows.
void TFrageGitter::SetZeilen(QList<Zeile> zeilen) {
    beginResetModel();
    zeilen_.clear();
    zeilen_.reserve(zeilen.size());
    for (Zeile& z : zeilen)
        zeilen_ << aufSpalten(std::move(z));
    verschiebeziel_ = -1;
    endResetModel();
    emit zeilenzahlGeaendert();
}

void TFrageGitter::Leeren() {
    SetZeilen({});
}

// Column 0 is skipped, so marks are not written; ListToGrid puts an empty one in its place.
QStringList TFrageGitter::GridToList() const {
    QStringList out;
    auto zeile = [](const QStringList& zellen) {
        QStringList felder;
        for (int c = 1; c < Spalten; ++c)
            felder << ZelleFuerZeile(zellen.at(c));
        return felder.join(QLatin1Char('|'));
    };
    out << zeile(kopf_);
    for (const Zeile& z : zeilen_)
        out << zeile(z);
    return out;
}

// The header's mark is cleared first, since the loaded rows arrive unmarked and the next click on
// the header should mark them all.
void TFrageGitter::ListToGrid(const QStringList& zeilen) {
    kopfMarke_.clear();
    if (zeilen.isEmpty()) {
        SetKopf({});
        Leeren();
        return;
    }
    auto felder = [](const QString& line) {
        QStringList f = line.split(QLatin1Char('|'));
        for (QString& s : f)
            s = ZelleAusZeile(s);
        return f;
    };
    SetKopf(felder(zeilen.first()));
    QList<Zeile> rows;
    rows.reserve(zeilen.size() - 1);
    // The empty string in front is the mark; it shifts the fields of the line to columns 1 and up.
    // Lines with too few or too many fields are adjusted by SetZeilen.
    for (qsizetype i = 1; i < zeilen.size(); ++i)
        rows << (QStringList{QString()} + felder(zeilen.at(i)));
    SetZeilen(std::move(rows));
}

void TFrageGitter::SetMarke(int row, const QString& marke) {
    SetZelle(row, colMarke, marke);
}

// The empty grid is left alone at the start because the header case reports the range from row 0
// to the last row, which would not exist.
void TFrageGitter::MarkeKlicken(int row) {
    if (zeilen_.isEmpty())
        return;
    if (row < 0) {
        const QString m = kopfMarke_ == QLatin1String("x") ? QString() : QStringLiteral("x");
        kopfMarke_ = m;
        // Overwrites "c" as well, unlike AlleMarkieren, so transferred rows can be marked again
        // this way.
        for (Zeile& z : zeilen_)
            z[colMarke] = m;
        emit headerDataChanged(Qt::Horizontal, colMarke, colMarke);
        emit dataChanged(index(0, colMarke), index(rowCount() - 1, colMarke));
        return;
    }
    const QString m = Marke(row);
    // Anything but empty or " " is cleared, so a row marked "c" needs two clicks to become "x"
    // again.
    SetMarke(row, m.isEmpty() || m == QLatin1String(" ") ? QStringLiteral("x") : QStringLiteral(" "));
}

// Writes the cells directly and reports the whole column once at the end instead of a signal per
// row through SetMarke.
void TFrageGitter::AlleMarkieren() {
    for (int r = 0; r < rowCount(); ++r)
        if (!Marke(r).contains(QLatin1Char('c')))
            zeilen_[r][colMarke] = QStringLiteral("x");
    if (!zeilen_.isEmpty())
        emit dataChanged(index(0, colMarke), index(rowCount() - 1, colMarke));
}

// Clears "c" too, after which AlleMarkieren and Umkehren include those rows again.
void TFrageGitter::KeineMarkieren() {
    for (Zeile& z : zeilen_)
        z[colMarke] = QStringLiteral(" ");
    if (!zeilen_.isEmpty())
        emit dataChanged(index(0, colMarke), index(rowCount() - 1, colMarke));
}

// Rows that were never marked hold an empty text and become "x" like those with " ".
void TFrageGitter::Umkehren() {
    for (Zeile& z : zeilen_) {
        if (z.at(colMarke).toLower().contains(QLatin1Char('c')))
            continue;
        z[colMarke] = istMarkiert(z.at(colMarke)) ? QStringLiteral(" ") : QStringLiteral("x");
    }
    if (!zeilen_.isEmpty())
        emit dataChanged(index(0, colMarke), index(rowCount() - 1, colMarke));
}

int TFrageGitter::Markierte() const {
    return int(std::count_if(zeilen_.begin(), zeilen_.end(), [](const Zeile& z) { return istMarkiert(z.at(colMarke)); }));
}

// The row is copied before the insertion starts; a row number outside `quelle` gives an empty row.
// With 3 rows present the new Nr is 4. zeilenzahlGeaendert is left to the caller, so that
// ZeilenUebertragen sends it once for all rows.
void TFrageGitter::ZeileAnhaengen(const TFrageGitter& quelle, int row) {
    Zeile z = quelle.zeilen_.value(row, leereZeile());
    z[colMarke] = QString();
    const int n = rowCount();
    z[colNr] = QString::number(n + 1);
    beginInsertRows({}, n, n);
    zeilen_ << z;
    endInsertRows();
}

int TFrageGitter::ZeilenUebertragen(TFrageGitter& ziel) {
    // A grid as its own target would append copies of its own rows.
    if (&ziel == this)
        return 0;
    const QString kopfTyp = ziel.Kopf(colTyp);
    // The Typ name decides whether the target has a header. mid(1) drops the unused column 0, as
    // SetKopf expects the cells from column 1.
    if (kopfTyp.isEmpty() || kopfTyp == QLatin1String(" "))
        ziel.SetKopf(kopf_.mid(1));
    int n = 0;
    for (int r = 0; r < rowCount(); ++r) {
        if (!istMarkiert(Marke(r)))
            continue;
        ziel.ZeileAnhaengen(*this, r);
        // "c" is no longer "x", so a second transfer skips this row and does not append it twice.
        SetMarke(r, QStringLiteral("c"));
        ++n;
    }
    if (n > 0)
        emit ziel.zeilenzahlGeaendert();
    return n;
}

int TFrageGitter::MarkierteLoeschen() {
    int n = 0;
    // Goes from the end to the start so that a removal does not shift the rows still to be looked
    // at. The remaining Nr cells keep their values.
    for (int r = rowCount() - 1; r >= 0; --r) {
        if (!istMarkiert(Marke(r)))
            continue;
        beginRemoveRows({}, r, r);
        zeilen_.removeAt(r);
        endRemoveRows();
        ++n;
    }
    if (n > 0)
        emit zeilenzahlGeaendert();
    return n;
}

// With rows A B C D, moving 0 to 2 gives B C A D. The Nr cells travel with their rows;
// FragebogenErzeugen numbers by position, so the new order is the one that counts there. Reported
// as a reset because the marks of all rows change as well.
void TFrageGitter::ZeileVerschieben(int von, int nach) {
    if (von < 0 || von >= rowCount() || nach < 0 || nach >= rowCount())
        return;
    beginResetModel();
    zeilen_.move(von, nach);
    for (Zeile& z : zeilen_)
        z[colMarke] = QString();
    verschiebeziel_ = -1;
    endResetModel();
}

void TFrageGitter::SetVerschiebeziel(int row) {
    if (row == verschiebeziel_)
        return;
    const int alt = verschiebeziel_;
    verschiebeziel_ = row;
    // Both rows are redrawn, the old one to lose the highlight and the new one to get it. -1, or a
    // row that no longer exists, is passed over.
    for (int r : {alt, row})
        if (r >= 0 && r < rowCount())
            emit dataChanged(index(r, 0), index(r, Spalten - 1));
}
