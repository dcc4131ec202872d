// The mobile form's keys in the survey's settings file.
#include "webform/mobile/mobilstil.h"

#include "common/settings/inifile.h"

#include <QFile>
#include <QFileInfo>

namespace Webform {

namespace {

// Maps the options of a mobile form to keys in an ini file and back. MobilStilLaden makes a
// missing settings file from the default style first and then reads it; MobilStilSpeichern merges
// the options into whatever the file already holds. Both go through lesen and schreiben, which are
// counterparts: an option must appear in both to survive closing and reopening a survey. Errors
// travel out through the caller's `fehler` string and a false result.
const QString kWeb = QStringLiteral("Web"), kForm = QStringLiteral("WebForm"), kFormAlt = QStringLiteral("Webform");

// Overwrites each option that has a key here, with the given default where the key is missing. The
// check mode and the jump hint switch have no key and stay as they are.
void lesen(const TIniFile& ini, TMobilFormular& f) {
    TFormularOptionen& o = f.Optionen;
    o.Trennlinie = ini.readBool(kWeb, QStringLiteral("Separator"), false);
    // The file stores the positive form, the option the negative one. A missing "Numbers" reads as
    // false and so gives NummernUnsichtbar = true; schreiben turns it round again.
    o.NummernUnsichtbar = !ini.readBool(kWeb, QStringLiteral("Numbers"), false);
    o.DropDowns = ini.readBool(kForm, QStringLiteral("dropdowns"), false);
    o.KeineAngabe = ini.readBool(kForm, QStringLiteral("noAnswer"), false);
    o.KeineAngabeText = ini.readString(kForm, QStringLiteral("noAnswerText"), QStringLiteral("k.A."));
    o.Englisch = ini.readBool(kForm, QStringLiteral("english"), false);
    o.Franzoesisch = ini.readBool(kForm, QStringLiteral("french"), false);
    // The two languages exclude each other; with both keys set to true, French wins.
    if (o.Englisch && o.Franzoesisch)
        o.Englisch = false;
    o.AbschnitteBilden = ini.readBool(kForm, QStringLiteral("abschnittebilden"), false);
    o.AbschnittSteuerung = ini.readBool(kForm, QStringLiteral("abschnittsteuerung"), false);
    o.Abschnitte = ini.readString(kForm, QStringLiteral("abschnitte"));
    o.AbschnittStarts = ini.readString(kForm, QStringLiteral("abschnittstarts"));
    o.Jumpcondis = ini.readString(kForm, QStringLiteral("jumpcondis"));
    o.Fragepositionen = ini.readString(kForm, QStringLiteral("fragepositionen"));
    o.Segmente = ini.readString(kForm, QStringLiteral("segments"));
    o.ZurueckKnopf = ini.readBool(kForm, QStringLiteral("backbtn"), true);
    o.ErsteLetzteKnoepfe = ini.readBool(kForm, QStringLiteral("firstlastbtn"), true);
    o.NurLesenSteuerung = ini.readBool(kForm, QStringLiteral("nurlesensteuerung"), false);
    o.NurLesenListe = ini.readString(kForm, QStringLiteral("nurlesenlist"));
    o.HiddenListe = ini.readString(kForm, QStringLiteral("hiddenlist"));
    f.Farbe = ini.readString(kWeb, QStringLiteral("mobilecss"), QStringLiteral("default"));
}

void schreiben(TIniFile& ini, const TMobilFormular& f) {
    const TFormularOptionen& o = f.Optionen;
    ini.writeBool(kWeb, QStringLiteral("Separator"), o.Trennlinie);
    ini.writeBool(kWeb, QStringLiteral("Numbers"), !o.NummernUnsichtbar);
    ini.writeBool(kFormAlt, QStringLiteral("dropdowns"), o.DropDowns);
    ini.writeBool(kForm, QStringLiteral("noAnswer"), o.KeineAngabe);
    ini.writeString(kFormAlt, QStringLiteral("noAnswerText"), o.KeineAngabeText);
    ini.writeBool(kForm, QStringLiteral("english"), o.Englisch);
    ini.writeBool(kFormAlt, QStringLiteral("french"), o.Franzoesisch);
    ini.writeBool(kForm, QStringLiteral("abschnittebilden"), o.AbschnitteBilden);
    ini.writeBool(kForm, QStringLiteral("abschnittsteuerung"), o.AbschnittSteuerung);
    ini.writeString(kForm, QStringLiteral("abschnitte"), o.Abschnitte);
    ini.writeString(kForm, QStringLiteral("abschnittstarts"), o.AbschnittStarts);
    ini.writeString(kForm, QStringLiteral("jumpcondis"), o.Jumpcondis);
    ini.writeString(kForm, QStringLiteral("fragepositionen"), o.Fragepositionen);
    ini.writeString(kForm, QStringLiteral("segments"), o.Segmente);
    ini.writeBool(kForm, QStringLiteral("backbtn"), o.ZurueckKnopf);
    ini.writeBool(kForm, QStringLiteral("firstlastbtn"), o.ErsteLetzteKnoepfe);
    ini.writeBool(kForm, QStringLiteral("nurlesensteuerung"), o.NurLesenSteuerung);
    ini.writeString(kForm, QStringLiteral("nurlesenlist"), o.NurLesenListe);
    ini.writeString(kForm, QStringLiteral("hiddenlist"), o.HiddenListe);
    ini.writeString(kWeb, QStringLiteral("mobilecss"), f.Farbe);
}

} // namespace

bool MobilStilLaden(const QString& pfad, const QString& standardStil, TMobilFormular& form, QString* fehler) {
    if (!QFileInfo::exists(pfad)) {
        TIniFile standard(standardStil);
        // A missing default style is no error: the ini object then has no keys, so lesen yields
        // its defaults. One that exists but cannot be read stops here, before `pfad` is created.
        if (standard.exists() && !standard.reload(fehler))
            return false;
        lesen(standard, form);
        if (!MobilStilSpeichern(pfad, form, fehler))
            return false;
    }
    TIniFile ini(pfad);
    if (!ini.reload(fehler))
        return false;
    // Runs for a newly made file too, so the form always holds what the file on disk says.
    lesen(ini, form);
    return true;
}

bool MobilStilSpeichern(const QString& pfad, const TMobilFormular& form, QString* fehler) {
    TIniFile ini(pfad);
    // Loads the present content before the keys are set, which keeps foreign keys. A file that
    // does not exist yet skips this step and is created by updateFile.
    if (ini.exists() && !ini.reload(fehler))
        return false;
    schreiben(ini, form);
    return ini.updateFile(fehler);
}

} // namespace Webform
