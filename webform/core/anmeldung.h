// The registration of a survey on a data collection point, without any window: the query of the
// registration request in the layout the DSP's script expects, the judgement of its reply, and the
// steps that follow a registration (template copy, access code, form to fill in, form, TAN list),
// each judged by the DSP client and named in the log when it failed; the deletion of the survey on
// the DSP with the local answers, which happens only when the DSP confirmed it. The registration
// wizard drives this class and shows its log and status line.
#pragma once
#include "common/dsp/dspconnect.h"
#include "common/settings/dspinfo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class TTableForm;

namespace Webform {

// What the owner typed on the data page.
struct TAnmeldeDaten {
    QString Vorname, Name, Email;
    QString BefragungsPw, ServerPw;
};

// The survey's name on the DSP: DspFbgName from DSP type 8 on, else FbgName.
QString NameAufDsp(const TDspInfo& info);
// An address holding ".php" loses characters from its end until it ends with "/"; others stay.
QString ScriptBasisUrl(const QString& adresse);

// The fields of the registration request, in the layout of the DSP type, mode letter and classic
// flag, followed by "Abschicken=true" and "TSource=u". `anfrageAdresse` decides THttps;
// `frageAnzahl` is the TAN repetition field number.
TDspFields AnmeldeParameter(const TDspInfo& info, QChar modus, const QString& anfrageAdresse,
                            const TAnmeldeDaten& daten, int frageAnzahl);

// How the first line of the reply is read.
enum class TAnmeldeAntwort { Erfolg, Ersetzen, Fehler };
TAnmeldeAntwort AnmeldeAntwortArt(const QString& ersteZeile);

// "Ersetzen <count>;<seconds>": the number of records on the DSP and the time of the last one
// (invalid when the second item is missing).
struct TDspBestand {
    QString Anzahl;
    QDateTime Letzter;
};
TDspBestand ErsetzenLesen(const QString& ersteZeile);

// Colours of the status line.
enum class TStatusFarbe { Navy, Gruen, Rot };

class TAnmeldung {
public:
    // `befragung` is the path of the survey's questions database; `tf` the open survey (read again
    // after the template copy, its answers deleted with the survey on the DSP; may be null).
    TAnmeldung(TDSPConnect& dsp, const QString& befragung, TTableForm* tf);

    // --- Handed in ---
    TDspInfo Info;            // the record of the registration; changed as the steps go
    QString ServerClass;      // class letter of the DSP
    QString selServerClass;   // provision mode letter
    QString PHPUrl;           // script base address for the local form upload
    bool MitTans = false;
    int TanWdhFeldNr = 0;
    bool OhneSsl = false;     // "Anmeldung ohne SSL"
    bool ErrorLog = false;    // "error log": the traffic goes into error.log of the temporary folder
    QString TempOrdner;       // the suite's temporary folder (error.log, copies of forms)
    // Called where the registration waits a moment after a success (the window keeps painting).
    std::function<void(int ms)> Warten;

    // --- Results ---
    QStringList Log;
    QString Status;
    TStatusFarbe StatusFarbe = TStatusFarbe::Navy;
    TDspBestand Bestand;      // after "Ersetzen"
    bool Fehlgeschlagen = true; // the last attempt failed (AnmeldeFehler)
    QStringList FehlendeSchritte; // steps after a successful registration that the DSP did not confirm

    // The registration request and what follows it. Success: true, `FbgRegistered` set, the uploads
    // done. "Ersetzen": false, Ersetzen() true, the records on the DSP in Bestand.
    bool AnmeldungSenden(const TAnmeldeDaten& daten);
    bool Ersetzen() const { return ersetzen_; }

    // The request address by provision mode.
    QString AnmeldeAdresse() ;
    // The script base address of the deletion by provision mode (empty: nothing is deleted).
    QString LoeschBasis();
    // Sends the deletion of the survey on the DSP; true only when the DSP confirmed it. Then the
    // survey's local answers are deleted (one transaction, the TAN list restored). Otherwise
    // `meldung` holds the German message with the DSP's text, and nothing local changes.
    bool DatenLoeschen(const TAnmeldeDaten& daten, QString* meldung);

    // The address with the client's no-SSL switch applied.
    QString VerbindungsUrl(const QString& adresse);

private:
    bool bereitstellungNachAnmeldung(const QString& vorlage, bool& tanFlag, const TAnmeldeDaten& d);
    bool lokalFormularHochladen(const QString& datei, const QString& name, const TAnmeldeDaten& d);
    void schritt(bool ok, const QString& erfolg, const QString& fehlt);
    void antwortProtokollieren(const QStringList& zeilen);
    void status(const QString& text, TStatusFarbe farbe);
    void fehlerLogBeginnen();
    void fehlerLogSchreiben(const QString& zeile);
    void fehlerLogAnhaengen();
    QString ordner() const;
    QString name() const;
    QChar modus() const;

    TDSPConnect& dsp_;
    QString befragung_;
    TTableForm* tf_;
    bool ersetzen_ = false;
    QString fehlerLog_;
    QStringList kennworte_; // the passwords of the running attempt, masked in every log line
};

} // namespace Webform
