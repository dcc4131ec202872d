// TZaehlForm, the counting engine of the evaluation: counts one feature (a question of the open
// survey) over the answer records whose mark is 0 into one counter per category, turns the counters
// into percentages, computes the statistics of number and scale questions, finds the value range of
// a number question, and counts two features against each other into a cross table.
//
// It is a long-lived object without a window, reached through the global ZaehlForm. Callers set the
// option fields, call Auszaehlen for each feature (and Kreuztabelle for a pair) and read the result
// fields and the feature's counting settings (TMM). The answers are read column-wise into memory
// (SpaltenLaden, or on demand for the counted feature: only the columns not yet held are read);
// every count and statistic then runs on those arrays, and the held columns are read again when
// the answers database has changed.
#pragma once
#include "common/counting/answercolumns.h"
#include "common/counting/countcore.h"
#include "common/counting/markenschreiber.h"
#include "common/surveydb/frage.h"
#include "common/counting/tmm.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class SqlDatabase;
class TTableForm;

class TZaehlForm {
public:
    static constexpr int KreuzGroesse = 43;
    inline static const QString Caption = QStringLiteral("auszählen");

    // Works on the questions and answers of `tableForm` (the global TableForm when null).
    explicit TZaehlForm(TTableForm* tableForm = nullptr);

    // --- option fields (set by the caller) ---
    bool GrundwertN = false;       // base of single-count percentages is N instead of mentions
    bool KreuzGrundwertN = false;  // cross-table percentages relative to respondents
    qint32 KreuzProzentModus = 0;  // 0 grand total, 1 row (category of B), 2 column (category of A)
    // Class grids of feature slots 1 and 2: entry k is the text of column 2, row k (row 0 the head);
    // the last entry holds the user maximum.
    QStringList KlGridA, KlGridB;
    qint32 KlassenZahlA = 0, KlassenZahlB = 0;
    bool MitStatistik = false;
    bool MitLeer = false;          // records without an answer count into N (as value 0)
    // Whisker fraction of the statistics (0 to 0.2); below 0 the setting boxplotantenna applies.
    double BoxplotAntenne = -1;

    // --- results ---
    qint32 Anzahl = 0;
    qint32 AnzahlN = 0;
    std::array<std::array<qint32, KreuzGroesse>, KreuzGroesse> KreuzFeld{};
    QList<TLong> Zaehlliste;
    double Summe = 0;
    double Mittelwert = 0, Abweichung = 0, Median = 0, Q1 = 0, Q3 = 0, QUnten = 0, QOben = 0, Minimum = 0,
           Maximum = 0;
    double Standardabw = 0;

    // --- operations ---
    // Single count of the feature. False (LastError) when its question or answers cannot be read.
    bool Auszaehlen(TMM& mm);
    // Mean, deviations, median, quartiles, whisker values, smallest and largest value of the last
    // count of the feature whose answer field is `feldName`.
    bool Statistik(TMM& mm, const QString& feldName);
    // Smallest and largest value of a number question; user maximum; marks the feature pre-counted.
    bool Vorzaehlen(TMM& mm);
    // Cross table of A against B (both counted before). False, with the table left cleared, when a
    // feature has more categories than the table holds.
    bool Kreuztabelle(TMM& a, TMM& b);
    // The box plot figures of B's values per category of A (categories as the cross table assigns
    // them; entry k - 1 for category k): median, quartiles and whisker values at the positions the
    // statistics use, scale values shifted as the statistics shift them. Records without a value of
    // B, or without a category of A, count nowhere; a category without values has n 0.
    struct TBoxWerte {
        qint64 n = 0;
        double Median = 0, QOben = 0, QUnten = 0, Q3 = 0, Q1 = 0;
    };
    bool Boxplotwerte(TMM& a, TMM& b, QList<TBoxWerte>& werte);
    void SetGrundwertN(bool b) { GrundwertN = b; }
    void ListeFreigeben() { Zaehlliste.clear(); }
    // Clears the option flags.
    void FormCreate();

    // --- data ---
    // Reads the answer fields of these question numbers (and the marks) in one pass and holds them.
    bool SpaltenLaden(const QList<int>& nummern);
    // The same from ";"-joined question numbers.
    bool SpaltenLaden(const QString& nummern);
    // Works on given columns instead of a database (field names "R" + RefNrQ).
    void SetDaten(std::shared_ptr<const AnswerColumns> daten);
    // Uses this question list instead of the module's.
    void SetFragenliste(const TFragenliste* liste) { fListe = liste; }
    // Forgets the held columns; the next count reads the answers again.
    void DatenVerwerfen();
    const AnswerColumns* Daten() const { return fDaten.get(); }
    // True when the held columns were read from `db` and the answers have not changed since.
    bool DatenAktuell(const SqlDatabase& db);
    // Takes over the marks that were just written to `db` for all records (rowid order; 1 =
    // accepted, mark 0) when the held columns were current before that write.
    void MarkenUebernehmen(const SqlDatabase& db, const std::vector<std::uint8_t>& accepted);
    // Holds the columns of these fields (reading only those not held yet). False when one cannot
    // be read.
    bool SpaltenHalten(const QStringList& felder);

    // --- marks written in the background ---
    // Counts from now on with the selection `accepted` (record order of the held columns, 1 =
    // counted) and writes the marks that change into the answers table on a thread of its own.
    // False (nothing changed) unless the held columns were read from the database and are current.
    bool MarkenImHintergrund(const std::vector<std::uint8_t>& accepted);
    bool MarkenSchreibenLaeuft() const { return fSchreiber.Laeuft(); }
    // Waits for the background write. False with its reason when it failed: the held columns are
    // then dropped, so that the next count reads the answers as they are in the file. Every read
    // of the answers from the file waits for the write first.
    bool MarkenWarten(QString* error = nullptr);
    // Records the last background write changed.
    qint64 MarkenGeschrieben() const { return fSchreiber.Geschrieben(); }

    // Bytes the held columns may take; beyond it the least recently used columns are dropped
    // (never those of the running count). 0: no bound. A quarter of the memory by default.
    std::size_t SpaltenBudget = 0;

    QString LastError() const { return fLastError; }

    // A share in hundredths of a percent: a / b x 10000 rounded (halves to even); 0 when b = 0.
    static qint32 ProzentHundertstel(qint64 a, qint64 b);
    // The number in the last run of "0123456789+-.," of a text (either decimal separator); 0 when
    // there is none or it is no number.
    static double ZahlAusText(const QString& text);
    // The category of each item number or code of the feature (index + CategoryOffset); 0 = counted
    // nowhere. Built from the group lines when grouping applies, else identity for the categories.
    static constexpr int CategoryOffset = 9;
    static std::vector<std::uint16_t> KategorieMap(const TMM& mm, QChar typ, int* gruppen = nullptr);

private:
    const TFragenliste* liste() const;
    const TFrage* frage(int nr) const;
    QString feldName(int nr) const;
    // The column of the answer field, reading it when it is not held (or the answers changed).
    const AnswerColumn* spalte(const QString& feld);
    // The held fields to read again with a new one: none when they came from another answers
    // file than the open one, else those the answers table still has.
    QStringList weiterGehalteneFelder() const;
    // Marks the use of a held column and drops the least recently used beyond the budget.
    void benutzt(const QString& feld);
    void budgetHalten();
    // One operation on the held columns: columns used within it are never dropped.
    struct Vorgang {
        explicit Vorgang(TZaehlForm& z) : z(z) {
            if (z.fTiefe++ == 0)
                z.fVorgangStart = z.fTakt + 1;
        }
        ~Vorgang() { --z.fTiefe; }
        TZaehlForm& z;
    };
    // The summary of the selected records of a held column, kept for the next call on the same
    // column and selection (a count, its pre-count and its statistics share one).
    const CountCore::SelectedValues& werte(const AnswerColumn& col);
    bool laden(const QStringList& felder);
    // The questions and held columns of a pair of features (LastError when one is missing).
    bool spaltenPaar(const TMM& a, const TMM& b, const TFrage*& fa, const TFrage*& fb, const AnswerColumn*& ca,
                     const AnswerColumn*& cb);
    bool datenAktuell();
    bool fail(const QString& text);

    TTableForm* fTableForm = nullptr;
    const TFragenliste* fListe = nullptr;
    std::shared_ptr<const AnswerColumns> fDaten;
    std::shared_ptr<AnswerColumns> fEigeneDaten; // the same object when read from the database
    bool fDatenAusDb = false;
    SqlDatabase* fDb = nullptr;
    QString fDbPfad; // the file the held columns were read from
    std::array<qint64, 3> fStempel{}; // connection, own changes of the answers, other connections' commits
    struct Werte {
        std::shared_ptr<const AnswerColumns> daten; // keeps the column and the selection alive
        const AnswerColumn* spalte = nullptr;
        std::uint64_t auswahl = 0;
        std::unique_ptr<CountCore::SelectedValues> werte;
    } fWerte;
    void stempeln();
    bool stempelGleich();
    QString fLastError;
    TMarkenSchreiber fSchreiber;
    QHash<QString, std::uint64_t> fBenutzt; // lower-case field -> last use
    std::uint64_t fTakt = 0;
    std::uint64_t fVorgangStart = 0;
    int fTiefe = 0;
};

// The program's counting form (created at start, never shown).
extern TZaehlForm* ZaehlForm;
