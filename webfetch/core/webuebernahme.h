// The take-over of checked web submissions into the survey: every row inside the time window that
// has enough answers (and, in a survey with TANs, a valid TAN) becomes one answers record from the
// web (source 1) with its free texts; a free text offered as a list stores the value the form sent.
// All rows are stored in one transaction, together with the removal of every stored web record when
// all are taken anew (after the user, told how many records how many rows replace, says so): either
// everything is stored or the survey stays as it was. Only after the commit do the working TAN list
// (less the TANs just used) and the last fetch time (one second after the newest row taken) follow,
// each written whole.
#pragma once
#include "webfetch/core/webpruefung.h"
#include "webfetch/core/webtabelle.h"

#include <QString>
#include <QStringList>

class TTableForm;

struct TUebernahmeAuftrag {
    QString qdfPath;
    bool alleNeu = false;          // replace every stored web record (see above)
    bool zeitUebernehmen = true;   // the records get the submission's time
    bool mitTan = false;           // the survey uses TANs
    QStringList tanListe;          // the list the rows were checked against
    bool tanListeFehlt = false;    // the survey has no TAN list (the user is asked)
    bool serverTansGeholt = false; // the point sent its own working list during the fetch
    QString serverTans;            // that list ("-error-": the download failed)
    QString altesLastdata;         // the stored last fetch time
};

struct TUebernahmeErgebnis {
    bool ok = false;           // the records were stored (also when none was to store)
    bool abgelehnt = false;    // the user declined (no TAN list, replacing), nothing changed
    int angehaengt = 0;
    int ohneWert = 0;          // cells that stored nothing for their question
    QString fehler;            // why nothing was stored
    QString warnung;           // stored, but a side file could not be written
    QString lastdata;          // the last fetch time now stored
    QStringList benutzteTans;  // the TANs of the stored records
};

// Takes the rows over into the survey `tf` has open (questions read). `pruefung` holds the checks
// of the rows as they stand.
TUebernahmeErgebnis DatenUebernehmen(TTableForm& tf, const TWebTabelle& tabelle, const TPruefErgebnis& pruefung,
                                     const TUebernahmeAuftrag& auftrag);

// True when row `nr` is taken over by the rules of the checks (window, answers, TAN).
bool ZeileWirdUebernommen(const TWebTabelle& tabelle, const TPruefErgebnis& pruefung, int nr, bool mitTan,
                          bool alleTansGueltig = false);
