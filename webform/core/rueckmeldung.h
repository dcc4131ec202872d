// The reply page the data collection point shows after a form was sent: a text message or an HTML
// page with its pictures, kept in the folder "reply" beside the questionnaire and uploaded to the
// collection point. No windows: the reply dialog calls these.
#pragma once
#include "common/settings/dspinfo.h"
#include "webform/core/stildatei.h"

#include <QString>
#include <QStringList>

class TDSPConnect;

namespace Webform {

// The folder "reply" beside the questionnaire file (with a trailing "/").
QString RueckmeldeOrdner(const QString& qdfPfad);

// A memo text as "reply.txt" holds it: trailing line breaks removed, every line break as "<br>".
QString RueckmeldeTextZeile(const QString& memo);
// The stored line as the memo shows it: "<br>" as CR LF, trailing line breaks removed.
QString RueckmeldeTextMemo(const QString& zeile);
// What is uploaded for a stored line: "-" for an empty message, else the line as HTML of the page
// the collection point shows (its marks as tags, everything else escaped; FormularText).
QString RueckmeldeTextHochladen(const QString& zeile);

// The page with "[--formfolder--]" right after the opening quote of every src attribute that holds
// a relative path, so that the collection point can point them at the survey's form folder.
QString BildpfadeMarkieren(const QString& html);

// Copies the page `quelle` as `ziel` and the pictures it names by relative paths that exist beside
// it to the same places beside `ziel` (folders made, files replaced). `bilder` gets the page's
// picture sources. False with the reason when the page could not be copied.
bool RueckmeldeSeiteKopieren(const QString& quelle, const QString& ziel, QStringList* bilder, QString* fehler);

// Uploads the reply: the text file, or the HTML page (as "temp.htm" beside it with its picture
// paths marked) after its pictures. True when the text or page arrived; `fehlendeBilder` names
// pictures whose upload failed.
struct TRueckmeldeUpload {
    QString Datei;            // reply.txt (the text to send) or reply.htm
    bool Html = false;
    QString Pw, ServerPw;
};
bool RueckmeldungHochladen(TDSPConnect& dsp, const TDspInfo& info, const TRueckmeldeUpload& u,
                           QStringList* fehlendeBilder = nullptr);

} // namespace Webform
