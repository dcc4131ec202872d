// One respondent's interview without windows: the answer slots (one per question), the free-text
// store of the respondent, taking the answers of a page over by question type, the bounds check of
// a number and storing the respondent as one answer record with its open-answers record.
//
// Values stored by type: "a" the bit of the chosen item (with a typed other text the last item's
// bit); "a" from its list the bit of the entry; "w" the sum of the bits of the chosen items; "s" the
// chosen point's stored value, the no-answer point 999 (written as no value); "m" the number, from
// a list the entry's value; "A" the list position (the number of the chosen entry, as every reader
// of the answers takes it); "f" and "F" 1 when a text was given, the text itself (from a list the
// chosen entry's shown text) in the free texts; "M" nothing.
//
// Storing writes the answers record (mark 0, source 4, time, data set number) and its open-answers
// record in ONE transaction on a connection with synchronous FULL: once AntwortenSpeichern returns
// true the respondent survives a crash or a power loss; a failure stores nothing and keeps the
// answers for another try. The data set number is found once, when the interview is prepared.
#pragma once
#include "common/surveydb/freiant.h"
#include "interview/core/interviewfragen.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TAntwortSchreiber;
class TTableForm;

// The bounds a number question is checked against.
struct TZahlGrenzen {
    double min = 0;
    double max = 0;
};

class TInterview {
public:
    static constexpr double Leer = -1.7e308;
    static bool IstLeer(double v) { return v <= -1.6e308; }
    // The value of the no-answer point of a scale.
    static constexpr double KeineAngabe = 999;

    explicit TInterview(TTableForm& tf);
    ~TInterview();
    TInterview(const TInterview&) = delete;
    TInterview& operator=(const TInterview&) = delete;

    // Reads the questions of the survey `tf` has open (with its answers database connected) and
    // prepares the statements; sizes the slots to the question count. False with a German text.
    bool Vorbereiten(QString* fehler = nullptr);
    // Reads the questions again (after the question builder) without touching the slots' values.
    bool FragenNeuLesen(QString* fehler = nullptr);

    const TInterviewFragen& Fragen() const { return fragen_; }
    int FrageAnzahl() const { return fragen_.Anzahl(); }

    double Wert(int nr) const;
    void SetWert(int nr, double v);
    // Empties every slot and the free-text store: the next respondent starts.
    void Leeren();
    TFreiAnt& Frei() { return frei_; }
    // The free text of question nr as lines (empty when none).
    QStringList Freitext(int nr) const;

    // --- taking a page's answers over (question nr) ---
    // Single choice: `gedrueckt` the position (0-based) of the last button down, -1 none.
    void EinfachwahlUebernehmen(int nr, int gedrueckt, int knopfZahl, const QStringList& sonstiges);
    // Multiple choice: the buttons' states.
    void MehrfachwahlUebernehmen(int nr, const std::vector<bool>& gedrueckt, const QStringList& sonstiges);
    // Scale: the stored value of the point down (0 none); the no-answer point is item count + 1.
    void SkalaUebernehmen(int nr, int wert, bool keineAngabe);
    // A drop-down list: the chosen position (0 the prompt, no answer). "M" takes nothing.
    void ListeUebernehmen(int nr, int position);
    // A number already checked; an empty text leaves the slot empty.
    void ZahlUebernehmen(int nr, double wert);
    void ZahlLeeren(int nr);
    // A free text ("f").
    void FreitextUebernehmen(int nr, const QStringList& zeilen);

    // The bounds of question nr: with MinWert and MaxWert both 0 the range is 0 .. 100,000,000.
    TZahlGrenzen Grenzen(int nr) const;
    // A typed number (decimal comma) as a value; false for a text that is no number ("-", "1,2,3").
    static bool ZahlLesen(const QString& text, double* wert);

    // True when no slot holds an answer and the free-text store is empty.
    bool NichtsBeantwortet() const;
    // Stores the respondent (nothing when nothing was answered; `gespeichert` tells which) and
    // starts the next one. False with a German text when storing failed: nothing was stored and
    // the answers are kept.
    bool AntwortenSpeichern(QString* fehler = nullptr, bool* gespeichert = nullptr);
    // The number of the questionnaire now being filled in (answer records + 1).
    qint64 BogenNummer() const { return satzZahl_ + 1; }
    // The data set number the next stored record gets.
    qint64 NaechsteDatasetNr() const { return naechsteDatasetNr_; }

    // Runs between writing the answers record and its open-answers record (a fault hook of tests).
    std::function<void()> ZwischenSchritt;

private:
    bool fragenLesen(QString* fehler);
    void freitextSetzen(int nr, const QStringList& zeilen);

    TTableForm& tf_;
    TInterviewFragen fragen_;
    std::vector<double> slots_;
    TFreiAnt frei_;
    std::unique_ptr<TAntwortSchreiber> schreiber_; // the survey module's writer of answer records
    qint64 naechsteDatasetNr_ = 1;
    qint64 satzZahl_ = 0;
};
