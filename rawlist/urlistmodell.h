// The grid of the raw-data list as an item model: one row per answer record in table order, the
// record's running number in column 0 (after it, when shown, a "Ref" column with RefNrA and the
// data set number / time column), then one column per descriptor of the column list with the cell
// texts of ZellText. Records are read in small blocks when a view asks for them; a few blocks are
// kept.
//
// Column 0 shows "-" in front of the number when the record's mark field is not 0 (filtered out),
// and "x" in front when the user marked the record for deletion. Marks made by hand are a set of
// RefNrA, apart from the filter marks; only they are deleted.
#pragma once
#include "rawlist/urlistdaten.h"

#include <QAbstractTableModel>
#include <QSet>

#include <list>
#include <memory>
#include <unordered_map>

class TUrlistModell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Rolle {
        RolleGefiltert = Qt::UserRole + 1, // bool: the record's mark field is not 0
        RolleHandMarke,                    // bool: marked by hand for deletion
        RolleRefNrA,                       // qint64
        RolleUngueltig,                    // bool: the cell holds the invalid-answer character
    };

    explicit TUrlistModell(QObject* parent = nullptr);
    ~TUrlistModell() override;

    // Fills the grid from the survey of `tf` with the display choices: column list, records, no
    // hand marks, no Ref column. A record whose choice answer needs an item text its question lacks
    // is asked about once ("Trotzdem fortfahren?"); No ends the list after that record. False with
    // `error` when the survey cannot be read.
    bool Fuellen(TTableForm* tf, const TUrlistAnzeige& anzeige, QString* error = nullptr);
    // Empties the grid.
    void Leeren();
    const TUrlistDaten& Daten() const { return daten_; }
    const TUrlistAnzeige& Anzeige() const { return daten_.Anzeige(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Number of answer rows.
    int GetAntwortzahlInAntGrid() const { return rowCount(); }
    // Columns in front of the data columns (number, Ref, data set number / time).
    int SpaltenVorDaten() const;
    // The index into the column list of a grid column; -1 for the columns in front.
    int DatenSpalte(int col) const { return col - SpaltenVorDaten(); }
    // Cell text in grid coordinates: row 0 the header, row r the record of model row r - 1.
    QString Zelle(int col, int row) const;
    QString Kopf(int col) const;
    // The number cell as shown.
    QString NummernZelle(int zeile) const;

    // The records' marks were changed in the table (a filter run): read them again.
    void MarkenNeuLesen();
    bool Gefiltert(int zeile) const;
    qint64 RefNrA(int zeile) const;
    // True when at least one record's mark field is not 0 (asks the table).
    bool GefilterteVorhanden() const;

    bool HandMarkiert(int zeile) const;
    // Marks or unmarks the rows from `von` to `bis` (either order) by hand.
    void SetHandMarken(int von, int bis, bool an);
    QList<qint64> HandMarkierteRefs() const;
    // Marks the records with these RefNrA by hand (and no others).
    void HandMarkenSetzen(const QList<qint64>& refs);
    int HandMarkenAnzahl() const { return int(handMarken_.size()); }
    void HandMarkenLoeschen();

    // The "Ref" column in front (inserted before a deletion, gone with the next fill).
    bool RefSpalte() const { return refSpalte_; }
    void SetRefSpalte(bool an);

    // The block of the row, read when not held (null when it cannot be read).
    const TUrlistBlock* BlockVon(int zeile) const;

private:
    static constexpr int BlockGroesse = 128;
    static constexpr std::size_t BloeckeGehalten = 48;

    TUrlistDaten daten_;
    int zeilen_ = 0;
    bool refSpalte_ = false;
    QSet<qint64> handMarken_;
    mutable std::unordered_map<int, std::pair<std::shared_ptr<TUrlistBlock>, std::list<int>::iterator>>
        bloecke_;
    mutable std::list<int> lru_;
};
