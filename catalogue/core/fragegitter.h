// The question grid of the catalogue programs as one model: 24 columns (column 0 the mark, columns
// 1 to 23 the question fields), a header of its own, the line form in which a grid is written to
// category and questionnaire text files, the marks, the transfer of marked rows into another grid,
// the deletion of marked rows and the move of one row. Cells are plain texts; they change only
// through the operations here, never by typing.
#pragma once
#include <QAbstractTableModel>
#include <QStringList>

class TFrageGitter : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Spalte {
        colMarke = 0, colNr, colTyp, colAnzahl, colFrage, colKurz, colMinskala, colMaxskala, colMinwert,
        colMaxwert, colStellen, colItems, colHinweise, colKurzitems, colAnleitung, colErweitert, colSkalaOhne,
        colSpaltenmass, colSonstiges, colOhneMitte, colAbsteigend, colUeberschrift, colDropdown, colDropdowntext,
        Spalten
    };
    // A row: Spalten cells, the mark first.
    using Zeile = QStringList;
    // Where a row dropped on a grid comes from.
    static constexpr const char* ZeilenMime = "application/x-orv-fragezeile";

    explicit TFrageGitter(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Only rows of this grid may be dropped on it: a drop moves a row within its grid.
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // The 23 column names of the header.
    static QStringList KopfNamen();
    void KopfzeileSetzen();
    QString Kopf(int col) const;
    void SetKopf(const QStringList& zellen); // cells of columns 1 to 23

    QString Zelle(int row, int col) const;  // row from 0
    void SetZelle(int row, int col, const QString& text);
    const QList<Zeile>& Zeilen() const { return zeilen_; }
    // Replaces every row (each padded or cut to Spalten cells).
    void SetZeilen(QList<Zeile> zeilen);
    // No rows; the header stays.
    void Leeren();

    // The line form of the grid: the header line, then one line per row; each line the cells of
    // columns 1 to 23 joined by "|" (ZelleFuerZeile).
    QStringList GridToList() const;
    // The inverse: the first line the header, every further line a row (marks empty). An empty
    // list leaves header and rows empty.
    void ListToGrid(const QStringList& zeilen);

    // Marks.
    QString Marke(int row) const { return Zelle(row, colMarke); }
    void SetMarke(int row, const QString& marke);
    // A click on the mark column: row -1 is the header (all rows marked, or all cleared when the
    // header was marked); a row toggles between "x" and " ".
    void MarkeKlicken(int row);
    void AlleMarkieren();  // "x" in every row not marked "c"
    void KeineMarkieren(); // " " in every row
    void Umkehren();       // "x" <-> " " in every row not marked "c"
    int Markierte() const; // rows marked "x"
    QString KopfMarke() const { return kopfMarke_; }

    // Appends this grid's rows marked "x" to `ziel` (numbered by their new position) and marks them
    // "c" here; the header goes along when `ziel` has none. The number of rows transferred.
    int ZeilenUebertragen(TFrageGitter& ziel);
    // Appends a copy of row `row` of `quelle` (its Nr the new position).
    void ZeileAnhaengen(const TFrageGitter& quelle, int row);
    // Removes every row marked "x"; the number removed.
    int MarkierteLoeschen();
    // Takes row `von` out and puts it in at position `nach` (rows from 0); every mark is cleared.
    void ZeileVerschieben(int von, int nach);

    // The row a dragged row would land on (-1 none); drawn apart.
    int Verschiebeziel() const { return verschiebeziel_; }
    void SetVerschiebeziel(int row);

signals:
    // The number of rows changed (buttons depend on it).
    void zeilenzahlGeaendert();

private:
    QList<Zeile> zeilen_;
    QStringList kopf_; // Spalten cells, column 0 unused
    QString kopfMarke_;
    int verschiebeziel_ = -1;
};

// A cell in the line form: CR as "<CR>", LF as "<LF>", "|" as "<PIPE>".
QString ZelleFuerZeile(const QString& text);
// A field of the line form as a cell: "<PIPE>" back to "|"; the line-break markers stay.
QString ZelleAusZeile(const QString& feld);
// Item lines as one cell: joined by ";", a ";" inside an item written "<SEMI>".
QString ItemsVerbinden(const QStringList& items);
// The items of a cell, one per line (CR LF between them): split at ";", "<SEMI>" back to ";".
QString ItemsAusZelle(const QString& zelle);
// The number of items a cell holds (0 for the empty cell).
int ItemZahl(const QString& zelle);
// A truth value of a cell: "wahr" in any letter case.
bool IstWahr(const QString& zelle);
