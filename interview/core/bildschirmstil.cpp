// The screen style file.
#include "interview/core/bildschirmstil.h"

#include "common/settings/inifile.h"

#include <QFileInfo>

#include <cmath>

namespace {

// Carries a screen style between its struct and an ini file. Three tables pair each colour, size
// step and font with its key through a member pointer, and reading and writing both walk them, so
// a new one of these needs a member and a table row; the remaining values are named singly in
// StilLesen and StilSchreiben and must be kept alike in both. Reading lays the file over given
// defaults, writing loads the file first and then replaces its own keys.
const QString kScreen = QStringLiteral("Screen");
const QString kWebForm = QStringLiteral("WebForm");

// A blank name becomes Arial; any other name is returned as it is, with its outer spaces.
QString schrift(const QString& name) {
    return name.trimmed().isEmpty() ? QStringLiteral("Arial") : name;
}

// The member pointer is bound to no object, so the same row serves reading into one style and
// writing from another.
struct Farbfeld {
    const char* key;
    quint32 TBildschirmStil::*feld;
};
const Farbfeld kFarben[] = {
    {"QuestionBgColor", &TBildschirmStil::QuestionBgColor},
    {"BeforeQuestBgColor", &TBildschirmStil::BeforeQuestBgColor},
    {"AfterQuestBgColor", &TBildschirmStil::AfterQuestBgColor},
    {"ItemBgColor", &TBildschirmStil::ItemBgColor},
    {"CheckColor", &TBildschirmStil::CheckColor},
    {"ItemfontColor", &TBildschirmStil::ItemfontColor},
    {"ItemHeadfontColor", &TBildschirmStil::ItemHeadfontColor},
    {"AfterQuestfontColor", &TBildschirmStil::AfterQuestfontColor},
    {"QuestionfontColor", &TBildschirmStil::QuestionfontColor},
    {"BeforeQuestfontColor", &TBildschirmStil::BeforeQuestfontColor},
};

struct Stufenfeld {
    const char* key;
    int TBildschirmStil::*feld;
};
const Stufenfeld kStufen[] = {
    {"Questionsize", &TBildschirmStil::Questionsize},       {"Addresssize", &TBildschirmStil::Addresssize},
    {"Itemsize", &TBildschirmStil::Itemsize},               {"ItemHeadsize", &TBildschirmStil::ItemHeadsize},
    {"BeforeQuestsize", &TBildschirmStil::BeforeQuestsize}, {"AfterQuestsize", &TBildschirmStil::AfterQuestsize},
    {"Headingsize", &TBildschirmStil::Headingsize},
};

struct Schriftfeld {
    const char* key;
    QString TBildschirmStil::*feld;
};
const Schriftfeld kSchriften[] = {
    {"Headfont", &TBildschirmStil::Headfont},           {"Addressfont", &TBildschirmStil::Addressfont},
    {"AfterQuestfont", &TBildschirmStil::AfterQuestfont}, {"Questionfont", &TBildschirmStil::Questionfont},
    {"Itemsfont", &TBildschirmStil::Itemsfont},         {"ItemsHeadfont", &TBildschirmStil::ItemsHeadfont},
    {"BeforeQuestfont", &TBildschirmStil::BeforeQuestfont},
};

} // namespace

// The member initialisers in the header are these defaults. Changing one there also changes
// DesignVorgabe, except for the four colours it sets itself.
TBildschirmStil TBildschirmStil::AntwortformVorgabe() {
    return {};
}

TBildschirmStil TBildschirmStil::DesignVorgabe() {
    TBildschirmStil s;
    s.BeforeQuestBgColor = 0xFFFFDD;
    s.AfterQuestBgColor = 0xFFFFDD;
    s.AfterQuestfontColor = 0x003366;
    s.BeforeQuestfontColor = 0x99CCFF;
    return s;
}

// Pads with zeros to six digits: 0x003366 gives "003366", not "3366". Bits above the lower 24 are
// dropped.
QString FarbeText(quint32 rgb) {
    return QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The "$" goes first, then all but the last six digits: "$00FFCC99" gives 0xFFCC99. On failure
// *rgb is untouched, which is how StilLesen keeps its default.
bool FarbeLesen(const QString& text, quint32* rgb) {
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('$')))
        t.remove(0, 1);
    if (t.size() > 6)
        t = t.right(6);
    // Also reached by a lone "$".
    if (t.isEmpty())
        return false;
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    if (ok && rgb)
        *rgb = v & 0xFFFFFF;
    return ok;
}

// Ten significant digits keep binary noise out of the file: 1.1 is written as "1,1".
QString FaktorText(double faktor) {
    return QString::number(faktor, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool FaktorLesen(const QString& text, double* faktor) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v) && faktor)
        *faktor = v;
    return ok && std::isfinite(v);
}

// Divides by 10.0, since a whole-number division would turn step 3 into 0 instead of 0.3.
double StufenFaktor(int stufe) {
    return 1.0 + stufe / 10.0;
}

// Rounds because factors are not exact in binary: (1.2 - 1.0) * 10 comes out just below 2, and
// cutting it off would give step 1. The result is not held to the range of the steps.
int FaktorStufe(double faktor) {
    return int(std::lround((faktor - 1.0) * 10.0));
}

TBildschirmStil StilLesen(const QString& datei, const TBildschirmStil& vorgabe) {
    TBildschirmStil s = vorgabe;
    if (!QFileInfo(datei).isFile())
        return s;
    const TIniFile ini(datei);
    // The present value serves as default text for a missing key; text that cannot be read leaves
    // the member alone.
    FaktorLesen(ini.readString(kScreen, QStringLiteral("BsiAdressSize"), FaktorText(s.BsiAdressSize)), &s.BsiAdressSize);
    s.Width = ini.readInteger(kScreen, QStringLiteral("Width"), s.Width);
    for (const Stufenfeld& f : kStufen)
        s.*f.feld = ini.readInteger(kScreen, QLatin1String(f.key), s.*f.feld);
    for (const Farbfeld& f : kFarben)
        if (ini.valueExists(kScreen, QLatin1String(f.key)))
            FarbeLesen(ini.readString(kScreen, QLatin1String(f.key)), &(s.*f.feld));
    s.Numbers = ini.readBool(kScreen, QStringLiteral("Numbers"), s.Numbers);
    s.ShowCoding = ini.readBool(kScreen, QStringLiteral("ShowCoding"), s.ShowCoding);
    // A key that is there but blank gives Arial, while an absent key keeps the font of the
    // defaults.
    for (const Schriftfeld& f : kSchriften)
        if (ini.valueExists(kScreen, QLatin1String(f.key)))
            s.*f.feld = schrift(ini.readString(kScreen, QLatin1String(f.key)));
    s.noAnswer = ini.readBool(kWebForm, QStringLiteral("noAnswer"), s.noAnswer);
    s.noAnswerText = ini.readString(kWebForm, QStringLiteral("noAnswerText"), s.noAnswerText);
    return s;
}

bool StilSchreiben(const QString& datei, const TBildschirmStil& s, QString* fehler) {
    TIniFile ini(datei);
    // An existing file that cannot be loaded ends the call here, before anything is written, so
    // that sections not read are not lost.
    if (QFileInfo(datei).isFile() && !ini.reload(fehler))
        return false;
    ini.writeString(kScreen, QStringLiteral("BsiAdressSize"), FaktorText(s.BsiAdressSize));
    ini.writeInteger(kScreen, QStringLiteral("Width"), s.Width);
    for (const Stufenfeld& f : kStufen)
        ini.writeInteger(kScreen, QLatin1String(f.key), s.*f.feld);
    for (const Farbfeld& f : kFarben)
        ini.writeString(kScreen, QLatin1String(f.key), FarbeText(s.*f.feld));
    ini.writeBool(kScreen, QStringLiteral("Numbers"), s.Numbers);
    ini.writeBool(kScreen, QStringLiteral("ShowCoding"), s.ShowCoding);
    for (const Schriftfeld& f : kSchriften)
        ini.writeString(kScreen, QLatin1String(f.key), schrift(s.*f.feld));
    ini.writeBool(kWebForm, QStringLiteral("noAnswer"), s.noAnswer);
    ini.writeString(kWebForm, QStringLiteral("noAnswerText"), s.noAnswerText);
    return ini.updateFile(fehler);
}

// The value is written as it stands, so the caller must give it in the form StilLesen expects, for
// example through FarbeText for a colour.
bool StilWertSchreiben(const QString& datei, const QString& schluessel, const QString& wert, QString* fehler) {
    TIniFile ini(datei);
    if (QFileInfo(datei).isFile() && !ini.reload(fehler))
        return false;
    ini.writeString(kScreen, schluessel, wert);
    return ini.updateFile(fehler);
}

// The returned style is usable even when saving it fails. *angelegt is false both for a file that
// was already there and for a failed save.
TBildschirmStil StilFuerDesignLaden(const QString& datei, const QString& vorlage, bool* angelegt, QString* fehler) {
    if (angelegt)
        *angelegt = false;
    if (QFileInfo(datei).isFile())
        return StilLesen(datei, TBildschirmStil::DesignVorgabe());
    const TBildschirmStil s = StilLesen(vorlage, TBildschirmStil::DesignVorgabe());
    const bool ok = StilSchreiben(datei, s, fehler);
    if (angelegt)
        *angelegt = ok;
    return s;
}
