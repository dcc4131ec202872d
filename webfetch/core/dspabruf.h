// The web data wizard's requests to the data collection point: fetching a survey's submissions
// (or, in course mode, an extract of them), emptying or deleting the survey on the point, and
// fetching the point's TAN list. The survey's server class decides which script is asked and how
// its address is built. Every request goes through the program's one TDSPConnect; its query
// carries the passwords and never appears in a message, a log or a file.
#pragma once
#include <QChar>
#include <QString>

class TDSPConnect;

// What a server class letter means for the requests.
struct TServerKlasse {
    QChar buchstabe;
    QString holen;      // fetch script (the extract script for class k); empty: nothing is fetched
    QString leeren;     // script that empties the survey's data
    QString loeschen;   // script that removes the survey
    bool verbindungsUrl = false; // the address goes through the client's SSL switch
    bool lokal = false;          // class o: the local point, its passwords are settings
    bool auszug = false;         // class k: course mode, the fetch is an extract
    bool cgi = false;            // scripts ending in .cgi (classes i, x)

    bool bekannt() const { return !holen.isEmpty(); }
};
TServerKlasse ServerKlasse(QChar buchstabe);

// The values of the access panel.
struct TDspZugang {
    QString befragung;        // the survey's name on the point
    QString server;           // the server address as shown
    QString befragungsKennwort; // "Befragungskennwort", or "Kennung" for the extract
    QString serverKennwort;   // "Serverkennwort", or "Passwort" for the extract
    bool ohneSsl = false;
    QChar klasse;
};

// The base of the script addresses: the address through the client's SSL switch for the classes
// that use it, else the address as typed.
QString DspBasisUrl(TDSPConnect& dsp, const TDspZugang& zugang);

// The outcome of a request: ok, or the German message for the user.
struct TDspAntwort {
    bool ok = false;
    bool keineVerbindung = false; // the request failed on the way (no reply)
    QString meldung;              // the message for the status line
    QString text;                 // the decoded reply (its first line cleaned for a log)
};

// Fetches the survey's submissions (or the extract of class k) and, from a complete data reply
// only, writes them as the web data file `zielDatei` (beside it first, then renamed; an earlier
// file stays whole otherwise). A reply that is no data (a wrong password, an unknown survey) gives
// its cleaned first line as the message and writes nothing.
TDspAntwort DatenVomDSPHolen(TDSPConnect& dsp, const TDspZugang& zugang, const QString& zielDatei);

// Empties (nurLeeren) or deletes the survey on the point. Only a reply that confirms the step
// counts as done; then the survey's local files follow: the issued TAN list becomes the working
// list again and the last fetch time is cleared, and after a deletion the survey is marked as no
// longer registered. Anything else changes no file.
TDspAntwort DSPDatenLoeschen(TDSPConnect& dsp, const TDspZugang& zugang, bool nurLeeren, const QString& qdfPath);

// The point's working TAN list, one TAN per line, or "-error-".
QString ServerTANsHolen(TDSPConnect& dsp, const TDspZugang& zugang);

// True when the first line of a reply shows web data ("! Speichern Sie", "! Save ", or a line
// beginning with "[Orvanto"); the extract's line is tested as it came.
bool IstDatenAntwort(const QString& ersteZeile, bool auszug);

// An error line of the point made fit for display: cut at its first "<br>", bold tags removed,
// UTF-8 codes, HTML entities and single-byte percent codes turned into their characters.
QString DSPFehlertext(const QString& zeile);
