// The data-collection-point settings of one survey: the side file <survey>.edq (ini text beside
// the questions database) read into a TDspInfo record and written back, the single-key writers
// for the registration state and the fetch stamp, the TAN list reset, and the list of known data
// collection points "ovwinwww2.txt". Every operation takes the path of any file of the survey and
// replaces its extension itself. No operation creates a missing .edq except WriteDspInfo.
#pragma once
#include "common/settings/settings.h"

#include <QDateTime>
#include <QString>

struct TDspInfo {
    QString ServerName;
    QString ServerAdresse;
    QString FbgName;
    QString DspFbgName;
    bool FbgRegistered = false;
    bool mobilehtml = false;
    QString Vorname;
    QString Nachname;
    bool useTan = false;
    bool TanAnonym = false;
    bool repTan = false;
    bool usePIN = false;
    QString PINtext;
    QString DspEmail;
    bool perEmail = false;
    QString EmailEmail;
    qint32 neuDsp = 0;
    QString ServerTyp;
    QString ServerClass;
    QString DSPFeatures;
    QString DSPUrl;
    QString SSLServerAdresse;
    QString DSPEditUrl;
    bool segmentation = false;
    bool anonymus = false;
    bool editable = false;
    qint32 pages = 0;
    bool registered = false;
    bool useVorlage = false;
    QString Vorlage;
    QString VorlagePics;
    QString serverpw;     // plain text in memory, scrambled in the file
    QString befragungspw; // plain text in memory, scrambled in the file
    bool classicDSP = false;
    bool restricted = false;
    bool quoted = false;
    qint32 Quote = 0;
    bool defStart = false;
    bool defEnd = false;
    QDateTime StartTime;
    QDateTime EndTime;
    QString replyfile;
    bool notifyemail = false;
    QString notifysubject;
    bool confirmform = false;
    bool orvantoinfo = false;
    bool mitPrintBtn = false;
    bool dsprate = false;
    bool emailsend = false;
    QString emailfeldname;
    QString aktBefragungsPW; // typed in the current dialog; never stored
    QString aktServerPW;     // typed in the current dialog; never stored
    qint32 replayprotect = 0;
    QString selserverclass;
    QString struktstr;
    QString httyp;
    QString htfname;
    QString formfilename;
    bool abschnittbildung = false; // not stored
    bool notSSLconnect = false;
    bool classicandmobile = false;
    QString mobilecss; // not stored

    bool operator==(const TDspInfo&) const = default;
};

// The .edq beside the survey file `path`.
QString EdqDateiName(const QString& path);

// Fills `info` from the .edq when it exists (every field, with the defaults of missing keys);
// otherwise leaves it unchanged. The result is always 0. A missing server address or DSP URL is
// taken from the list of known data collection points. Times before 1 January 2018 (and times
// that cannot be read) become the current moment.
int ReadDspInfo(const QString& path, TDspInfo& info, TSettingsProgram program = SettingsProgram());
// Writes every stored field into the .edq (created when missing); the passwords only when
// `serverpw` is not empty, then scrambled. 0 written, 1 on any error (the old file stays whole).
int WriteDspInfo(const QString& path, const TDspInfo& info, QString* error = nullptr);
// Writes one key: 0 written, 3 no .edq (nothing created), 1 error.
int WriteEdqString(const QString& path, const QString& section, const QString& key, const QString& value);
// True when the .edq exists and names a server address longer than 5 characters.
bool EdqHatServerAdresse(const QString& path);
// True for the .edq of a survey made by a join of an earlier version: it copied the first survey's
// registration flag and marked the new survey, registered nowhere, with "registered=0" instead.
// Every reader of the flag counts such a survey as not registered.
bool EdqAusFruehererZusammenfuehrung(const TIniFile& ini);
// The registration flag; false without .edq. A file without the flag counts as registered when it
// names a server address longer than 5 characters, and that is then stored (SetAngemeldet).
bool IsFbgRegistered(const QString& path, TSettingsProgram program = SettingsProgram());
// Stores the registration state (and a non-empty edit URL when registered); unregistering clears
// the edit URL, the server address, the stored server password and the TAN use. Both clear the
// fetch stamp. False when there is no .edq or it cannot be written.
bool SetAngemeldet(const QString& path, bool registered, const QString& editUrl,
                   TSettingsProgram program = SettingsProgram());
inline bool SetFbgRegistered(const QString& path, bool registered, const QString& editUrl) {
    return SetAngemeldet(path, registered, editUrl);
}
// Restores the TAN list as first generated (.ta0 over .tan, when .ta0 exists) and clears the
// fetch stamp of an existing .edq, so the next fetch of web answers starts from the beginning.
void ResetDspFetch(const QString& path);

// The list of known data collection points (program folder + "ovwinwww2.txt" unless set).
QString ServerListFile();
void SetServerListFile(const QString& file);
// Field n (from 1) of the list line whose first field equals `serverName` without regard to
// case; empty when the file, the line or the field is missing.
QString DspListeFeld(const QString& serverName, int n);
inline QString GetServerListField(const QString& serverName, int n) { return DspListeFeld(serverName, n); }

// True when `file` has the section (name matched without regard to case) and it holds the key.
bool IniSectionHasKey(const QString& section, const QString& key, const QString& file);
// True when the form must be served by the data collection point (a server form template).
bool IsServerFormNeeded(const TDspInfo& info);
