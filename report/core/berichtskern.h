// What a report counts and lays out: the question list of the open survey with the user's choice,
// the record filter from the command line (a profile of the one filter engine; opening a survey
// sets every record's mark to 0, and the filter writes the survey's filter list file and the marks
// of the records it leaves out, so that the main program started afterwards shows the same group),
// the rows of a report (counts, statistics texts, small charts) written into the report database,
// and the texts that go into the template.
#pragma once
#include "common/counting/answercolumns.h"
#include "report/core/berichtsdb.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TfrabosForm;
class TMiniGraph;
struct TFilterProfil;
struct TReportTemplate;

// One row of the choice grid (columns of the question list).
struct TFrageZeile {
    QString nr;    // question number
    QString titel; // short text, else the question text
    QString items; // items joined by "|"
    QString typ;   // type letter and item count ("s5|1|5" for a scale from 1 to 5)
    QString refNr; // RefNrQ: the answer field is "R" + refNr
    bool gewaehlt = false;
};

struct TBerichtsOptionen {
    bool prozentual = true;
    bool gross = false;
    bool kurzlegende = false;
    bool pfad = true;
};

enum TBerichtsArt { Saeulen = 1, Mittelwerte = 2, Boxplots = 3, LinksRechts = 9 };

// The filter rules of the report program.
const TFilterProfil& BerichtsFilterProfil();

// The chart scale for the largest share p (percent): 10 for 0-9, 20 for 10-18 ... 100 for 86-100.
int SkalierungFuer(int p);
// The statistics number as the report writes it: fixed point with six decimals, the user's decimal
// separator, no group separators.
QString BerichtsZahl(double v);
// Puts a text into a template object, every ";" starting a new line.
void KopfTexteSetzen(TReportTemplate& t, const QString& objekt, const QString& text);

class TBerichtsKern {
public:
    explicit TBerichtsKern(TfrabosForm& frabos);

    // Opens the survey (through the survey module and its lock), reads the question list and
    // the answers' record count, and sets the mark of every answer record to 0. False with a
    // German message when it cannot be opened; marks that cannot be written leave the survey open
    // (every record counts all the same) with the reason in Hinweis().
    bool FragebogenLaden(const QString& qdf, QString* error = nullptr);
    QString Hinweis() const { return hinweis_; }
    void Schliessen();
    QString Pfad() const { return pfad_; }
    bool HatAntworten() const { return hatAntworten_; }

    QList<TFrageZeile> Zeilen;

    // 1 all, 2 none, 3 invert.
    void AuswahlSetzen(int modus);
    void AuswahlUmschalten(int zeile);
    void TypAuswaehlen(QChar typ, bool an);
    // Leaves the first `anzahl` questions of a pre-assignment file unchosen; returns that number.
    int VorbelegungenAuswerten();

    // Sets the command-line filter on one question and selects the records it keeps. False with
    // a German message naming the question when it is not in the survey or the value is unusable;
    // the selection is then all records.
    bool AussenfilterSetzen(int frage, const QString& wert, QString* error = nullptr);
    // Writes the survey's filter list file ("Logik=" and the line of every question with a filter
    // text) and the marks of the selection: 1 for each record the filter leaves out, 0 for the
    // others, in one transaction. False with a German message when either cannot be written.
    bool FilterSpeichern(QString* error = nullptr);
    int FilterLogik = 1;
    // "Filter: " and the active filters, then an empty line; empty without filters.
    QString FilterZeile() const;
    // Records taking part in counts.
    qint64 GezaehlteSaetze() const;

    // The left/right list (start code 9) from the first answer record; false with a message when
    // the survey has no records.
    bool LinksRechtsListeBilden(QString* error = nullptr);
    bool LinksRechtsModus() const { return linksRechts_; }

    // Whether a row is a countable question: single or multiple choice, scale or number (lower
    // case only; free questions, lists and every other letter give no row).
    static bool Auswertbar(const TFrageZeile& z);

    // Builds one row per chosen, countable question of the kind into the report database, in one
    // transaction. Stops with a German message when a row cannot be stored or counted.
    bool FillAuswertungen(int art, TBerichtsDB& db, TMiniGraph& graph, const TBerichtsOptionen& opt,
                          QString* error = nullptr);

private:
    bool markierungenLoeschen(QString* error);
    bool spaltenLaden(const QStringList& felder, QString* error);
    bool makeAuswertung(int zeile, int lfdNr, const TFrageZeile& z, int art, TBerichtsDB& db, TMiniGraph& graph,
                        const TBerichtsOptionen& opt, QString* error);
    TfrabosForm& frabos_;
    QString pfad_;
    bool hatAntworten_ = false;
    bool linksRechts_ = false;
    AnswerColumns daten_;
    bool datenGeladen_ = false;
    std::vector<double> marks_;
    QStringList filterBeschreibung_;
    QString hinweis_;
};
