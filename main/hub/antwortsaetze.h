// The answer records of the open survey as list data entry walks them: the position list (the
// RefNrA of every record in ascending order, position 1 the first), reading one record with its free
// texts, storing a new or corrected record, deleting one, and the searches, each one SQL query over
// the answers database. Statements are prepared once and reused; records are written by the survey
// module's answer writer (TAntwortSchreiber).
//
// A new record gets the mark 0, the time of saving, its data set number and the source 8 (list
// entry); a corrected record keeps its time and source. Values are kept as stored; an empty field
// is NaN here.
#pragma once
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class SqlQuery;
class TAntwortSchreiber;
class TTableForm;

struct TEingabeSatz {
    qint64 refNrA = -1;         // -1: not stored yet
    std::vector<double> werte;  // by question number (entry 0 unused); NaN: no answer
    std::vector<QString> texte; // free and other texts by question number
    double datasetNr = 0;       // 0: none
};

class TAntwortSaetze {
public:
    // Over questions 1..frageAnzahl of the survey `tf` has open.
    TAntwortSaetze(TTableForm& tf, int frageAnzahl);
    ~TAntwortSaetze();
    TAntwortSaetze(const TAntwortSaetze&) = delete;
    TAntwortSaetze& operator=(const TAntwortSaetze&) = delete;

    // Connects the answers database when needed and prepares the statements. False with an error
    // text when the answers table cannot be read.
    bool Vorbereiten(QString* fehler = nullptr);
    // Reads the position list anew.
    bool SatzListeAufbauen();

    int Anzahl() const { return static_cast<int>(refs_.size()); }
    // RefNrA at position 1..Anzahl(); -1 outside.
    qint64 RefNr(int pos) const;
    // Position of a record (1-based); 0 when it is not in the list.
    int Position(qint64 ref) const;
    bool HatDatasetNr() const { return hatDatasetNr_; }
    // True when openanswers has a text field for question nr.
    bool HatTextFeld(int nr) const;
    int FrageAnzahl() const { return n_; }

    // Reads the record; false when it does not exist (any more).
    bool Lesen(qint64 ref, TEingabeSatz& satz);
    // Stores the record: appends it when its refNrA is -1 (and sets it), else writes it in place.
    // Texts go into its open-answers record, which is made only when a text is given. A data set
    // number above the survey's last one becomes the last one. One transaction.
    bool Speichern(TEingabeSatz& satz, QString* fehler = nullptr);
    // Deletes the record and its free texts in one transaction.
    bool Loeschen(qint64 ref, QString* fehler = nullptr);

    // The number the next new record gets.
    int NaechsteDSNr();

    // The first record after `nach` (by RefNrA) whose data set number is `nr`, else the first one
    // from the start; -1 when none has it.
    qint64 DSNummerSuchen(double nr, qint64 nach);
    // The next record from `start` on (inclusive; up: downward from start) whose answer to question
    // nr equals `wert`, or, with `alleBits`, has every bit of `wert`; -1 when none.
    qint64 WertSuchen(int nr, double wert, bool alleBits, qint64 start, bool vorwaerts);
    // The same over the free text of question nr: contains `text` (whole words only with
    // `ganzesWort`), case-sensitive with `gross`.
    qint64 TextSuchen(int nr, const QString& text, bool gross, bool ganzesWort, qint64 start, bool vorwaerts);

    QString LastError() const { return fehler_; }

private:
    bool fail(const QString& text);
    QString antFeld(int nr) const;

    TTableForm& tf_;
    int n_;
    std::vector<qint64> refs_;
    QStringList textFelder_; // by question number; empty where openanswers has none
    bool hatDatasetNr_ = false;
    std::unique_ptr<SqlQuery> lesen_, lesenText_;
    std::unique_ptr<TAntwortSchreiber> schreiber_;
    QString fehler_;
};
