// The answer records of the open survey as the raw-data list reads them: the record numbers in
// table order (held whole, 8 bytes a record), the column list, and blocks of consecutive records
// read on demand with the fields the columns need. Nothing but the record numbers is held for the
// whole table, so a list of a million records opens as fast as a small one.
//
// Rows count from 0 in table order (the order of RefNrA); the running number a list shows is the
// row + 1.
#pragma once
#include "rawlist/urlistanzeige.h"
#include "rawlist/urlistspalte.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class SqlDatabase;
class TTableForm;
class TFrage;

// Consecutive records with the fields of the columns.
struct TUrlistBlock {
    int ersteZeile = 0;
    int anzahl = 0;
    std::vector<qint64> ref;    // RefNrA
    std::vector<double> mx;     // mark field (a missing mark reads 0)
    QStringList satzText;       // data set number and/or time, as the extra column shows them
    std::vector<double> werte;  // anzahl x feldAnzahl, KeinWert for no answer
    std::vector<QString> texte; // anzahl x textFeldAnzahl, empty for none
};

class TUrlistDaten {
public:
    explicit TUrlistDaten(TTableForm* tf = nullptr) : tf_(tf) {}
    void setTableForm(TTableForm* tf) { tf_ = tf; }
    TTableForm* tableForm() const { return tf_; }

    // Reads the questions, builds the column list for `anzeige` and reads the record numbers.
    // False with `error` when the survey's tables cannot be read.
    bool Fuellen(const TUrlistAnzeige& anzeige, QString* error = nullptr);
    // Empties the list (no columns, no records).
    void Leeren();

    const TUrlistAnzeige& Anzeige() const { return anzeige_; }
    // Changes the display choices that only change cell texts (never the columns).
    void SetAnzeige(const TUrlistAnzeige& anzeige) { anzeige_ = anzeige; }
    const QList<TUrlistSpalte>& Spalten() const { return spalten_; }
    // The descriptor lines of the columns.
    QStringList BuildList() const;
    int ZeilenAnzahl() const { return int(refs_.size()); }
    const std::vector<qint64>& Refs() const { return refs_; }
    qint64 Ref(int zeile) const { return refs_[std::size_t(zeile)]; }
    // The row of a record, -1 when the list does not hold it.
    int ZeileVonRef(qint64 ref) const;
    // The text of the data set number / time column (empty when neither is shown).
    QString SatzKopf() const;

    // Reads rows [von, von + anzahl) into `block`. False with `error` on a read failure.
    bool BlockLesen(int von, int anzahl, TUrlistBlock& block, QString* error = nullptr) const;
    // Reads every record in table order in one pass (one statement over the answers' values, one
    // over the free texts and, when the data set number / time column is shown, one over those),
    // handing blocks of up to `blockGroesse` rows to `proBlock`; stops early when it returns false.
    // False with `error` on a read failure.
    bool AlleLesen(const std::function<bool(const TUrlistBlock&)>& proBlock, int blockGroesse = 2048,
                   QString* error = nullptr) const;
    // The same for the rows [von, bis) through the connection `db` (another connection to the same
    // answers file may read a range on another thread).
    bool BereichLesen(SqlDatabase& db, int von, int bis, const std::function<bool(const TUrlistBlock&)>& proBlock,
                      int blockGroesse = 2048, QString* error = nullptr) const;
    // The cell text of column `spalte` (index into Spalten()) for row `i` of the block.
    QString ZellText(const TUrlistBlock& block, int i, int spalte) const;
    // The question record of a column (null when the question list lacks it).
    const TFrage* Frage(int spalte) const;

    // Rows from 1 of the first record whose choice answer needs an item text that its question
    // lacks under the display choice; 0 when there is none (or no item texts are shown).
    int ErsterFehlerhafterDatensatz(QString* error = nullptr) const;

    // Index of the column's answer field in TUrlistBlock::werte (-1 when the field is missing) and
    // of its free-text field in TUrlistBlock::texte (-1 when no text is read for it).
    int FeldIndex(int spalte) const { return feldIndex_.value(spalte, -1); }
    int TextIndex(int spalte) const { return textIndex_.value(spalte, -1); }
    const QStringList& Felder() const { return felder_; }
    const QStringList& TextFelder() const { return textFelder_; }

private:
    QString satzText(qint64 dsnr, bool dsnrNull, const QString& zeit) const;

    TTableForm* tf_ = nullptr;
    TUrlistAnzeige anzeige_;
    QList<TUrlistSpalte> spalten_;
    std::vector<qint64> refs_;
    QStringList felder_;     // answer fields read, each once
    QStringList textFelder_; // free-text fields read, each once
    QList<int> feldIndex_;
    QList<int> textIndex_;
    bool mitMX_ = true, mitZeit_ = true, mitDsnr_ = true;
};

// Text of a stored record time ("yyyy-MM-dd HH:mm:ss") as the list shows it: the short date with
// a four-digit year and the time; another text is shown as it stands.
QString ZeitText(const QString& gespeichert);
