// What the web data wizard reads from and writes to the survey's data collection point settings
// (<survey>.edq, ini text): the survey's name on the point, the server class and address, the
// classic-point flag, the features, the last fetch time, TAN use, respondent editing, the stored
// passwords and the questions chosen for the duplicate search.
#pragma once
#include <QChar>
#include <QString>

// "No last fetch": the stored value of lastdata before the first take-over.
inline const QString KeinLetzterAbruf = QStringLiteral("000000000");

struct TWebDspStatus {
    QString edq;             // the settings file
    bool edqVorhanden = false;
    int dspTyp = 0;          // DSPInfo/DSPTyp
    QString dspName;         // the survey's name on the point (fbgName or DSPFbgName, by DSPTyp)
    QChar klasse;            // the active server class letter
    QString serverAdresse;   // DSPInfo/ServerAdress; empty when the key is missing
    bool adresseBekannt = false;
    bool klassisch = true;   // no edit URL: a classic point
    bool ohneSsl = false;    // DSPInfo/notSSLconnect
    QString features;        // DSPInfo/features
    QString lastdata = KeinLetzterAbruf; // DSPInfo/lastdata
    bool mitTan = false;     // security/tan = 1
    bool editierbar = false; // Form/editable
    QString serverKennwort;  // kws/spw, unscrambled
    QString befragungsKennwort; // kws/fpw, unscrambled
    QString dubletten;       // Extra/Dubletten: question numbers, ";"-separated

    // "fulledit" or "extended": every run takes all rows anew.
    bool alleNeuPflicht() const;
    // The last fetch time in seconds since 1970 (0 for none, and always with alleNeuPflicht()).
    qint64 letzterAbruf() const;
};

// Reads the settings of the survey `qdfPath` (defaults where the file or a key is missing).
TWebDspStatus DspStatusLesen(const QString& qdfPath);

// After a successful fetch: the name used on the point and the class.
bool DspNameSchreiben(const QString& qdfPath, const QString& name, QChar klasse);
// The state of "ohne SSL".
bool DspOhneSslSchreiben(const QString& qdfPath, bool ohneSsl);
// The last fetch time (seconds since 1970 as decimal text, or KeinLetzterAbruf).
bool LastdataSchreiben(const QString& qdfPath, const QString& wert, QString* fehler = nullptr);
// The questions chosen for the duplicate search.
bool DublettenFelderSchreiben(const QString& qdfPath, const QString& felder);

// The default server address of the server list (second ";"-item of the first line of
// `listenDatei`); empty when there is none.
QString StandardServerLesen(const QString& listenDatei);
