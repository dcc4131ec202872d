// One run of the web data wizard apart from its window: the open survey with its side files and
// data collection point settings, the options the user sets on the pages, the rows read from the
// web data file with the results of the checks, and the steps the pages run (fetch, read, check,
// search duplicates, take over). The window shows what these steps report.
#pragma once
#include "webfetch/core/dspabruf.h"
#include "webfetch/core/dspstatus.h"
#include "webfetch/core/webpruefung.h"
#include "webfetch/core/webtabelle.h"
#include "webfetch/core/webuebernahme.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDSPConnect;
class TTableForm;

// A line for the status line: the text and the colour the step gives it.
struct TMeldung {
    enum Farbe { Schwarz, Rot, Gruen, Navy, Blau };
    QString text;
    Farbe farbe = Schwarz;
};

// Where the data come from (the source choice of page 2).
enum class TWebQuelle { Datei, Direkt, Auszug, Email, DirektEmail };

class TWebAbholung {
public:
    explicit TWebAbholung(TTableForm& tf);

    // --- The survey ---
    // The file names of the survey `qdfPath` and its data collection point settings; touches no
    // database.
    void BefragungBenennen(const QString& qdfPath);
    // Opens the survey for work (its lock taken, the answers database made when missing), reads its
    // questions and type string. False with the message in `fehler`.
    bool BefragungOeffnen(QString* fehler = nullptr);
    void BefragungSchliessen();
    bool offen() const;

    QString qdfPath() const { return qdf_; }
    QString edqDatei() const;
    QString tanDatei() const;
    QString ta0Datei() const;
    QString vblgDatei() const;
    QString fWebDateiName;        // the web data file (<survey>.dta unless the user picked another)
    TWebDspStatus status;         // the survey's .edq as read when it was named
    int frageAnzahl() const { return static_cast<int>(typListe_.size()); }
    QString typListe() const { return typListe_; }
    int GespeicherteAntworten();
    // The text of question `nr` for the duplicate list: its short text, else its text.
    QString FrageText(int nr) const;

    // --- Options ---
    bool alleNeu = false;          // "alle neu übernehmen"
    bool tanLetzten = false;       // "letzten" of several rows with one TAN
    bool startZeitAn = false;
    QDateTime startZeit;
    bool endZeitAn = false;
    QDateTime endZeit;
    bool zeitUebernehmen = true;   // "Zeit übernehmen"
    int ausschussGrenze = 2;       // least answered questions
    int zeilenLimit = 100000;      // longest line taken without asking
    // Every run takes all rows anew (the features say so, or the form may be edited).
    bool alleNeuErzwungen() const { return status.alleNeuPflicht(); }
    bool mitTan() const { return status.mitTan; }

    // --- Data and checks ---
    TWebTabelle tabelle;
    TPruefErgebnis pruefung;
    TDublettenErgebnis dubletten;
    bool abgeholt = false;       // data are available in this run
    bool geloescht = false;      // duplicate rows were removed
    bool uebernommen = false;    // the take-over ran
    TUebernahmeErgebnis uebernahme;

    // The start and end of the time window in seconds since 1970.
    qint64 FensterStart() const;
    qint64 FensterEnde() const;

    // Opens the web data file and reads it into rows, then works out the window and the checks.
    // False (with "Nicht vorhanden: " and the path) when the file does not exist.
    bool DatenNeuLesen(TMeldung& meldung);
    // Only the window (after a change of the time window).
    void ZeilenfensterBerechnen();
    // Window, least answers and TANs over the rows as they stand; the report for the status line.
    TMeldung DatenPruefen();
    // The rows that the take-over would store.
    int UebernahmeZahl() const;

    // The duplicate search over the questions chosen (mode 1 keeps the first, -1 the last) and the
    // removal of the rows it left out (only from the rows of this run, never from the file). The
    // removal first sets the mark of every stored answer record to 0; -1 with the reason in
    // `fehler` when that fails (then no row is removed).
    void DublettenSuchen(const QList<int>& fragen, int modus);
    int DublettenLoeschen(QString* fehler = nullptr);

    // --- Fetching ---
    // Gets the data from the source; true when a web data file is available (then read and
    // checked). A fetch is sent once per run.
    bool DatenAbholen(TWebQuelle quelle, TDSPConnect* dsp, const TDspZugang& zugang, TMeldung& meldung);
    QString serverTans;            // the point's TAN list of this run's fetch
    bool serverTansGeholt = false;

    // --- Taking over ---
    // Stores the rows the checks accept (see webuebernahme.h) and reports in `meldung`.
    TUebernahmeErgebnis DatenUebernehmen(TMeldung& meldung);

private:
    bool webDateiOeffnen(TMeldung& meldung);
    // The TAN list the rows are checked against: with "alle neu übernehmen" the issued list (every
    // issued TAN is valid again), else the working list.
    bool tanListeLaden(QStringList& tans) const;
    // What the checks depend on; the take-over checks again only when it changed.
    QString pruefStand() const;

    TTableForm& tf_;
    QString qdf_;
    QString typListe_;
    std::vector<int> items_;
    std::vector<TBegriffsliste> begriffe_;
    QStringList zeilen_;
    bool direktGeholt_ = false;
    int tabellenStand_ = 0;
    QString geprueft_;
    TMeldung letzterBericht_;
};
