// Values of the data collection point requests that are settings, not code: the access values of
// the local data collection point, the passwords of the maker's list and service scripts and the
// maker's server addresses. Read from section [dsp] of the main settings file; a missing key keeps
// its default.
#pragma once
#include <QString>

struct TDspSettings {
    // Server password of a local data collection point (server class "o"); key localaccess.
    QString LocalAccessValue = QStringLiteral("kel72tqz");
    // Survey password of a local data collection point when fetching, emptying or deleting its
    // data, also the six-character filler of the delete wizard; key localsurveypw.
    QString LocalSurveyPassword = QStringLiteral("tumbek");
    // Survey password of a local data collection point when the web form designer registers a
    // survey there; key designersurveypw.
    QString DesignerSurveyPassword = QStringLiteral("qerbul");
    // E-mail address the web form designer registers a survey with on a local data collection
    // point, which needs one but sends no mail; key localemail.
    QString LocalEmail = QStringLiteral("webformular@dsp.local");
    // Password of the extra list download; key listpassword.
    QString ListPassword = QStringLiteral("Qwelmbri42");
    // Password of the service request scripts; key servicepassword.
    QString ServicePassword = QStringLiteral("kv_molt-83");
    // The maker's service server (service requests, questionnaire download, server list); key
    // serviceserver. No trailing "/".
    QString ServiceServer = QStringLiteral("https://service.orvanto.example");
    // The maker's web server of the extra list; key listserver. No trailing "/".
    QString ListServer = QStringLiteral("https://www.orvanto.example");
};

// The values in force.
TDspSettings& DspSettings();
// Reads section [dsp] of `iniFile` over the defaults (a missing file keeps them).
void ReadDspSettings(const QString& iniFile);
