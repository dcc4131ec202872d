// The data collection point settings.
#include "common/dsp/dspsettings.h"

#include "common/settings/inifile.h"

#include <QFileInfo>

// Keeps one settings object for the whole program, created with its defaults on the first call,
// and refills it from an ini file. Callers hold a reference, so a later read shows through it.
TDspSettings& DspSettings() {
    static TDspSettings settings;
    return settings;
}

void ReadDspSettings(const QString& iniFile) {
    TDspSettings& s = DspSettings();
    // Resets first, so a repeated read carries nothing over from an earlier file.
    s = TDspSettings{};
    if (iniFile.isEmpty() || !QFileInfo::exists(iniFile))
        return;
    TIniFile ini(iniFile);
    const auto read = [&ini](const char* key, QString& value) {
        value = ini.readString(QStringLiteral("dsp"), QString::fromLatin1(key), value);
    };
    read("localaccess", s.LocalAccessValue);
    read("localsurveypw", s.LocalSurveyPassword);
    read("designersurveypw", s.DesignerSurveyPassword);
    read("localemail", s.LocalEmail);
    read("listpassword", s.ListPassword);
    read("servicepassword", s.ServicePassword);
    read("serviceserver", s.ServiceServer);
    read("listserver", s.ListServer);
    // Strips all trailing slashes, so "a//" becomes "a".
    while (s.ServiceServer.endsWith(QLatin1Char('/')))
        s.ServiceServer.chop(1);
    while (s.ListServer.endsWith(QLatin1Char('/')))
        s.ListServer.chop(1);
}
