// The style file, recent fonts, colour compositions and template pictures.
#include "webform/core/stildatei.h"
#include "platform/file/gruppenordner.h"

#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/settings/inifile.h"
#include "common/surveydb/tableform.h"
#include "webform/core/webformular.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Webform {

namespace {

// Moves the look of a web form between an ini file and TFormularOptionen, and sets fonts and
// background colours in those options. Tables of key names and member pointers drive both
// StilLesen and StilSchreiben, so a row added there is read and written alike; keys with rules of
// their own are handled by hand. StilLaden makes a missing file through StilSpeichern and then
// reads it back, and both exchange the jump conditions with a connected question database. Colour
// compositions are picked out of CSS text, and the pictures a page template names are copied to a
// target folder.
const QString kWeb = QStringLiteral("Web");
const QString kFarben = QStringLiteral("WebColors");
const QString kForm = QStringLiteral("WebForm");

// Six hexadecimal digits RRGGBB, whatever the file held.
QString farbe(const TIniFile& ini, const QString& key, const QString& def) {
    return ColorToHtmlHex(HtmlHexToColor(ini.readString(kFarben, key, def)));
}

// Two keys hold one background: "QuestionBg" is the switch and "QuestionBgColor" the colour. With
// both missing, that row gives switched on and F0FFF0.
void hintergrundLesen(const TIniFile& ini, const QString& name, THintergrund& h, bool an, const QString& def) {
    h.An = ini.readBool(kFarben, name, an);
    h.Farbe = farbe(ini, name + QStringLiteral("Color"), def);
}

// The colour goes through the same conversion as on reading, so the file gets the six-digit form
// even when the option was set in another spelling.
void hintergrundSchreiben(TIniFile& ini, const QString& name, const THintergrund& h) {
    ini.writeBool(kFarben, name, h.An);
    ini.writeString(kFarben, name + QStringLiteral("Color"), ColorToHtmlHex(HtmlHexToColor(h.Farbe)));
}

// `feld` is a pointer to member, so one row serves for reading into an options object and for
// writing out of one. `an` and `farbe` are defaults for missing keys and play no part in writing.
struct THintergrundKey {
    const char* name;
    THintergrund TFormularOptionen::*feld;
    bool an;
    const char* farbe;
};

const THintergrundKey kHintergruende[] = {
    {"HtmlBG", &TFormularOptionen::Seite, false, "FFFFFF"},
    {"QuestionBg", &TFormularOptionen::FrageBg, true, "F0FFF0"},
    {"RemarkBg", &TFormularOptionen::HinweisBg, true, "F0F0F0"},
    {"AnleitBg", &TFormularOptionen::AnleitungBg, true, "F0F0F0"},
    {"MultiChoiceBg", &TFormularOptionen::MehrfachBg, false, "F0FFFF"},
    {"SingleChoiceBg", &TFormularOptionen::EinfachBg, false, "F0FFFF"},
    {"ScaleBg", &TFormularOptionen::SkalaBg, false, "F0FFFF"},
    {"HeadingBg", &TFormularOptionen::ZwischenBg, false, "F0FFFF"},
    {"HeadBg", &TFormularOptionen::KopfBg, false, "F0FFFF"},
    {"AddressBg", &TFormularOptionen::AnredeBg, false, "F0FFFF"},
};

// The prefix builds two key names: "Question" gives "QuestionItalic" and "QuestionBold". Where
// size or prefix is empty, reading leaves Stufe, or Fett and Kursiv, as the options already held
// them; no default is set in their place.
struct TSchriftKey {
    TSchrift TFormularOptionen::*feld;
    const char* font;
    const char* size;     // empty: no size key
    const char* prefix;   // empty: no bold and italic keys
    bool fett, kursiv;
};

// The two closing values are bold, then italic: without keys the salutation is italic and the
// question bold. The Text row stores a font name and nothing else.
const TSchriftKey kSchriften[] = {
    {&TFormularOptionen::Kopf, "Headerfont", "Headsize", "", false, false},
    {&TFormularOptionen::Anrede, "Addressfont", "Addresssize", "Address", false, true},
    {&TFormularOptionen::Text, "Textfont", "", "", false, false},
    {&TFormularOptionen::Anleitung, "Commentfont", "Commentsize", "", false, false},
    {&TFormularOptionen::Frage, "Questionfont", "Questionsize", "Question", true, false},
    {&TFormularOptionen::Items, "Itemsfont", "Itemsize", "Item", false, false},
    {&TFormularOptionen::Hinweis, "Remarkfont", "Remarksize", "Remark", false, false},
    {&TFormularOptionen::Zwischen, "Headingfont", "Headingsize", "Heading", false, false},
};

// Switches and texts stored as they are (the special keys are read and written by hand).
struct TSchalterKey {
    // The switches are split between "Web" and "WebForm", so each row carries its section.
    const QString& section;
    const char* name;
    bool TFormularOptionen::*feld;
    bool def;
};

const TSchalterKey kSchalter[] = {
    {kWeb, "Separator", &TFormularOptionen::Trennlinie, false},
    {kWeb, "BlankLine", &TFormularOptionen::Leerzeile, false},
    {kWeb, "Numbers", &TFormularOptionen::NummernUnsichtbar, false},
    {kWeb, "ShowCoding", &TFormularOptionen::CodierungZeigen, false},
    {kWeb, "UTF-8", &TFormularOptionen::UTF8, false},
    {kForm, "dropdowns", &TFormularOptionen::DropDowns, false},
    {kForm, "noAnswer", &TFormularOptionen::KeineAngabe, false},
    {kForm, "english", &TFormularOptionen::Englisch, false},
    {kForm, "french", &TFormularOptionen::Franzoesisch, false},
    {kForm, "abschnittebilden", &TFormularOptionen::AbschnitteBilden, false},
    {kForm, "backbtn", &TFormularOptionen::ZurueckKnopf, true},
    {kForm, "firstlastbtn", &TFormularOptionen::ErsteLetzteKnoepfe, true},
    {kForm, "nurlesensteuerung", &TFormularOptionen::NurLesenSteuerung, false},
    {kForm, "schieber", &TFormularOptionen::Schieber, false},
};

// No section here, because the loops over these rows use "WebForm" for all of them.
struct TTextKey {
    const char* name;
    QString TFormularOptionen::*feld;
};

const TTextKey kTexte[] = {
    {"segments", &TFormularOptionen::Segmente},
    {"segmentestarts", &TFormularOptionen::SegmenteStarts},
    {"jumplist", &TFormularOptionen::Jumplist},
    {"absjumplist", &TFormularOptionen::Absjumplist},
    {"abschnitte", &TFormularOptionen::Abschnitte},
    {"abschnittstarts", &TFormularOptionen::AbschnittStarts},
    {"jumpcondis", &TFormularOptionen::Jumpcondis},
    {"fragepositionen", &TFormularOptionen::Fragepositionen},
    {"nurlesenlist", &TFormularOptionen::NurLesenListe},
    {"hiddenlist", &TFormularOptionen::HiddenListe},
};

} // namespace

// Missing keys overwrite the options with defaults, so nothing of an earlier style survives in the
// fields that have a key. The data collection point settings in Dsp are not touched here.
void StilLesen(const TIniFile& ini, TFormularOptionen& o) {
    o.Breite = ini.readInteger(kWeb, QStringLiteral("Width"), 640);
    // Needs the new Breite and the old GenauBreite at once: the default 640 has no button and goes
    // into the field, 740 puts 1140 there, and 400 keeps the old value.
    o.GenauBreite = GenauFeld(o.Breite, o.GenauBreite);
    // A hand-edited file may hold anything: 0 becomes 1 and 7 becomes 4. StilSchreiben writes the
    // value without this limit.
    o.Spalten = std::clamp(ini.readInteger(kWeb, QStringLiteral("ItemsPerLine"), 2), 1, 4);
    for (const TSchriftKey& k : kSchriften) {
        TSchrift& s = o.*k.feld;
        s.Name = ini.readString(kWeb, QLatin1String(k.font), QStringLiteral("Arial"));
        if (*k.size)
            s.Stufe = ini.readInteger(kWeb, QLatin1String(k.size), 0);
        if (*k.prefix) {
            s.Kursiv = ini.readBool(kWeb, QLatin1String(k.prefix) + QStringLiteral("Italic"), k.kursiv);
            s.Fett = ini.readBool(kWeb, QLatin1String(k.prefix) + QStringLiteral("Bold"), k.fett);
        }
    }
    // An older key of the interim-heading font; "Headingfont" wins when both are there.
    if (ini.valueExists(kWeb, QStringLiteral("Ueberschriftfont")) && !ini.valueExists(kWeb, QStringLiteral("Headingfont")))
        o.Zwischen.Name = ini.readString(kWeb, QStringLiteral("Ueberschriftfont"), QStringLiteral("Arial"));
    for (const THintergrundKey& k : kHintergruende)
        hintergrundLesen(ini, QLatin1String(k.name), o.*k.feld, k.an, QLatin1String(k.farbe));

    for (const TSchalterKey& k : kSchalter)
        o.*k.feld = ini.readBool(k.section, QLatin1String(k.name), k.def);
    for (const TTextKey& k : kTexte)
        o.*k.feld = ini.readString(kForm, QLatin1String(k.name));
    // Limited to the modes 0 to 3, so a stored 9 is taken as 3.
    o.Pruefmodus = std::clamp(ini.readInteger(kForm, QStringLiteral("check"), 0), 0, 3);
    o.KeineAngabeText = ini.readString(kForm, QStringLiteral("noAnswerText"), QStringLiteral("k.A."));
    // Only a first value: StilLaden switches it off again unless the server class begins with "z"
    // or "e".
    o.Segmentieren = ini.readBool(kForm, QStringLiteral("segmenting"), false);
    o.Weichen = ini.readBool(kForm, QStringLiteral("jumps"), false);
    o.AbschnittSteuerung = ini.readBool(kForm, QStringLiteral("abschnittsteuerung"), false);
}

// Counterpart of StilLesen over the same tables. It only fills the ini object; StilSpeichern
// brings it to disk with updateFile.
void StilSchreiben(TIniFile& ini, const TFormularOptionen& o) {
    ini.writeInteger(kWeb, QStringLiteral("Width"), o.Breite);
    ini.writeInteger(kWeb, QStringLiteral("ItemsPerLine"), o.Spalten);
    for (const TSchriftKey& k : kSchriften) {
        const TSchrift& s = o.*k.feld;
        ini.writeString(kWeb, QLatin1String(k.font), s.Name);
        if (*k.size)
            ini.writeInteger(kWeb, QLatin1String(k.size), s.Stufe);
        if (*k.prefix) {
            ini.writeBool(kWeb, QLatin1String(k.prefix) + QStringLiteral("Italic"), s.Kursiv);
            ini.writeBool(kWeb, QLatin1String(k.prefix) + QStringLiteral("Bold"), s.Fett);
        }
    }
    for (const THintergrundKey& k : kHintergruende)
        hintergrundSchreiben(ini, QLatin1String(k.name), o.*k.feld);

    for (const TSchalterKey& k : kSchalter)
        ini.writeBool(k.section, QLatin1String(k.name), o.*k.feld);
    for (const TTextKey& k : kTexte)
        ini.writeString(kForm, QLatin1String(k.name), o.*k.feld);
    ini.writeInteger(kForm, QStringLiteral("check"), o.Pruefmodus);
    ini.writeString(kForm, QStringLiteral("noAnswerText"), o.KeineAngabeText);
    ini.writeBool(kForm, QStringLiteral("jumps"), o.Weichen);
    // The stored value is the answer of IstFragesteuerung(), not a direct copy of the
    // AbschnittSteuerung field that StilLesen fills from this key.
    ini.writeBool(kForm, QStringLiteral("abschnittsteuerung"), o.IstFragesteuerung());
}

// Only the exact widths tick a standard button: 740 gives KnopfNormal, while 739 and 741 give
// KnopfGenau.
TBreitenKnopf BreitenKnopf(int breite) {
    switch (breite) {
    case 400:
        return KnopfSmartphone;
    case 580:
        return KnopfSchmal;
    case 740:
        return KnopfNormal;
    case 940:
        return KnopfBreit;
    default:
        return KnopfGenau;
    }
}

int GenauFeld(int breite, int bisher) {
    if (breite == 300 || breite == 580 || breite == 740 || breite == 940)
        return 1140;
    // Reached with 400, this returns `bisher`, so a number typed earlier stays in the field beside
    // the smartphone button. A width such as 640 ticks KnopfGenau and is returned itself.
    return BreitenKnopf(breite) == KnopfGenau ? breite : bisher;
}

void TLetzteSchriften::Gewaehlt(const QString& name) {
    // Removing the name before putting it in front keeps the list free of duplicates: choosing
    // Tahoma in Arial, Tahoma, Trebuchet MS gives Tahoma, Arial, Trebuchet MS. The comparison is
    // case-sensitive.
    Namen.removeAll(name);
    Namen.prepend(name);
    // A loop, since Namen is public and may have been filled with more than seven names from
    // outside.
    while (Namen.size() > 6)
        Namen.removeLast();
}

void SchriftWaehlen(TFormularOptionen& o, int art, const QString& name, TLetzteSchriften& letzte) {
    const QString n = name.trimmed().isEmpty() ? QStringLiteral("Arial") : name.trimmed();
    // The name joins the recent fonts even when `art` is outside 1 to 7 and no font is set.
    letzte.Gewaehlt(n);
    // The order is that of the `art` numbers and differs from kSchriften; `art` 3 is Hinweis and 5
    // is Anleitung. The Text font has no number and cannot be set here.
    TSchrift* ziel[] = {&o.Kopf, &o.Anrede, &o.Hinweis, &o.Frage, &o.Anleitung, &o.Items, &o.Zwischen};
    if (art >= 1 && art <= 7)
        ziel[art - 1]->Name = n;
}

const QStringList& Farbkompositionen() {
    // The names are parts of file names and must match the installed files letter by letter, so an
    // odd spelling has to stay unless the file is renamed too. The list also decides which names
    // FarbkompositionLaden accepts.
    static const QStringList namen = QStringLiteral(
        "default airy-blue almondbuff aurora-red autumnmaple balletslipperrose blue-izis bodacious-violett boyblue "
        "buttercup butterum-brown chili-oil chili-pepper-red crocus dark emerald-green flame-red goldenlime greenery "
        "green-flash grey hazelnut honeysucle-red ice icedcoffee kale-olive lapis-blue light lilac-grey limepunch "
        "limpetshell-turqoise lushmedowgreen marinablue mauve mimosa-brown nebulasblue neutral-grey niagara-blue "
        "peachecho-red pimrose-yellow pinklavender pink-yarrow pottersclay-brown radian-orchid-violett redpear "
        "rose-quartz russetorange sailor sand-dollar sargassosea serenity-blue snorkel-blue spicy-mustard tawnyport "
        "tofu tomato turqise valiant-poppy warm-taupe white")
                                          .split(u' ');
    return namen;
}

bool FarbkompositionLaden(const QString& programmOrdner, const QString& name, TFormularOptionen& o, QString* fehler) {
    const QString pfad = AddBackslash(programmOrdner) + QStringLiteral("scripte/farben/orvanto-") + name + QStringLiteral(".css");
    QString text;
    // The name is checked against the list first, so no file is looked up for an unlisted name.
    // All three tests come before the first change to `o`, which is why a failure leaves the
    // colours alone.
    if (!Farbkompositionen().contains(name) || !QFileInfo(pfad).isFile() || !ReadTextFile(pfad, text)) {
        if (fehler)
            *fehler = QStringLiteral("Die CSS-Datei: \r\n%1\r\ngibt es nicht!").arg(QDir::toNativeSeparators(pfad));
        return false;
    }
    // Plain text search, no CSS parser: from the first place where the dot and selector occur to
    // the next "}", then the first "#" after "background-color:". A block ".ov-frage {
    // background-color: #f0fff0; }" gives F0FFF0. Where a step finds nothing, the target keeps its
    // value.
    const auto lesen = [&](const QString& selektor, QString& ziel) {
        const qsizetype an = text.indexOf(QLatin1Char('.') + selektor);
        if (an < 0)
            return;
        const qsizetype ende = text.indexOf(u'}', an);
        // Without a closing brace, the length -1 takes the rest of the text.
        const QString block = text.mid(an, ende < 0 ? -1 : ende - an);
        const qsizetype bg = block.indexOf(QLatin1String("background-color:"));
        // The test of `bg` is needed because indexOf counts a negative start from the end of the
        // string and would search there.
        const qsizetype raute = bg < 0 ? -1 : block.indexOf(u'#', bg);
        if (raute < 0)
            return;
        const QString hex = block.mid(raute + 1, 6);
        bool ok = false;
        hex.toUInt(&ok, 16);
        // Both tests are needed: "#FFF" right before the brace is a valid number but has three
        // digits, and "#FFF;" followed by more text fails as a number. Short colours are thus
        // passed over.
        if (ok && hex.size() == 6)
            ziel = hex.toUpper();
    };
    lesen(QStringLiteral("ov-frage"), o.FrageBg.Farbe);
    lesen(QStringLiteral("ov-anleitung"), o.AnleitungBg.Farbe);
    lesen(QStringLiteral("ov-vorwort"), o.AnredeBg.Farbe);
    lesen(QStringLiteral("ov-titel"), o.KopfBg.Farbe);
    lesen(QStringLiteral("ov-hinweis"), o.HinweisBg.Farbe);
    lesen(QStringLiteral("ov-zwischenueberschrift"), o.ZwischenBg.Farbe);
    // One CSS colour serves three kinds of items, so it is caught in a variable first; if the rule
    // is missing, all three keep their colours.
    QString item;
    lesen(QStringLiteral("container input:checked"), item);
    if (!item.isEmpty())
        o.MehrfachBg.Farbe = o.EinfachBg.Farbe = o.SkalaBg.Farbe = item;
    // Has to follow the assignment above, since this composition gives each kind of item its own
    // colour in place of the shared one.
    if (name == QLatin1String("default")) {
        o.MehrfachBg.Farbe = QStringLiteral("C8F9F8");
        o.EinfachBg.Farbe = QStringLiteral("C4F8C2");
        o.SkalaBg.Farbe = QStringLiteral("FFFEE1");
    }
    return true;
}

QStringList BildQuellen(const QString& html) {
    // Three alternatives for the value: in double quotes, in single quotes, or bare up to a blank
    // or ">". Exactly one of the groups 1 to 3 takes part in a match.
    static const QRegularExpression img(QStringLiteral("<img\\b[^>]*?\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList quellen;
    for (auto it = img.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Asking for the start position instead of the text tells an empty value from a group that
        // did not match: src="" has a start and gives an empty entry.
        quellen << (m.capturedStart(1) >= 0 ? m.captured(1) : m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3));
    }
    return quellen;
}

bool RelativerBildpfad(const QString& src) {
    // Backslashes are turned before the tests, so "..\a.png" is recognised as leaving the folder
    // and "\a.png" as rooted.
    const QString pfad = src.trimmed().replace(u'\\', u'/');
    // The colon test covers drives and schemes together. Only a whole step ".." is refused:
    // "bilder/../a.png" fails, "bilder/a..b.png" passes.
    return !pfad.isEmpty() && !pfad.contains(u':') && !pfad.startsWith(u'/') &&
           !pfad.split(u'/').contains(QStringLiteral(".."));
}

QStringList VorlagenBilderKopieren(const QString& vorlage, const QString& zielordner, bool* ok) {
    if (ok)
        *ok = true;
    QString html;
    // A template that cannot be read gives an empty list and leaves `ok` true.
    if (!ReadTextFile(vorlage, html))
        return {};
    const QStringList quellen = BildQuellen(html);
    // Picture names count from the folder of the template, not from the working directory.
    const QDir von = QFileInfo(vorlage).absoluteDir();
    const QDir nach(zielordner);
    for (const QString& src : quellen) {
        const QString pfad = QString(src).replace(u'\\', u'/');
        // A refused or missing picture is passed over without touching `ok`; its src still appears
        // in the returned list.
        if (!RelativerBildpfad(src) || !QFileInfo(von.filePath(pfad)).isFile())
            continue;
        QByteArray daten;
        QFile quelle(von.filePath(pfad));
        if (!quelle.open(QIODevice::ReadOnly)) {
            if (ok)
                *ok = false;
            continue;
        }
        daten = quelle.readAll();
        const QString ziel = nach.filePath(pfad);
        // The name may contain subfolders, as in "bilder/logo.png", and these must exist below the
        // target before the file is written.
        OrdnerAnlegen(QFileInfo(ziel).absolutePath());
        // The write has to stand first in the condition; with `ok` tested before it, a caller
        // passing no `ok` would get no files.
        if (!WriteFileAtomically(ziel, daten) && ok)
            *ok = false;
    }
    return quellen;
}

// --- Loading and saving the style of the designer's form ------------------------------------------

bool TWebFormular::StilSpeichern(const QString& pfad, QString* fehler) {
    const QString meldung = QStringLiteral("Beim Sichern der Stildatei trat ein Fehler auf!");
    StilChanged = false;
    TIniFile ini(pfad);
    StilSchreiben(ini, Optionen);
    QString grund;
    if (!ini.updateFile(&grund)) {
        if (fehler)
            *fehler = meldung + QStringLiteral("\r\n") + grund;
        return false;
    }
    // The data collection point settings (with the scrambled passwords) go beside the survey's own
    // style file only, never beside a template saved elsewhere.
    const QString cfg = fTf.GetConfigName();
    // Absolute paths are compared, so a relative spelling of the survey's style file still
    // matches. DspInfoSpeichern is the last operand and runs only on a match.
    if (!cfg.isEmpty() && QFileInfo(pfad).absoluteFilePath() == QFileInfo(cfg).absoluteFilePath() &&
        !DspInfoSpeichern(&grund)) {
        if (fehler)
            *fehler = meldung + QStringLiteral("\r\n") + grund;
        return false;
    }
    // The database copy of the jump conditions has one condition per line: "a|b" is stored as "a",
    // a line break and "b". A failure here returns false, though the style file is already
    // written.
    if (fTf.FragenDBConnected()) {
        QString sprung = Optionen.Jumpcondis;
        sprung.replace(QLatin1String("- Ziel ist"), QLatin1String("X"));
        sprung.replace(QLatin1String("|"), QLatin1String("\r\n"));
        if (!fTf.SetInfoMemo(QStringLiteral("jumpcondis"), sprung)) {
            if (fehler)
                *fehler = meldung + QStringLiteral("\r\n") + fTf.LastError();
            return false;
        }
    }
    return true;
}

bool TWebFormular::DspInfoSpeichern(QString* fehler) {
    const QString cfg = fTf.GetConfigName();
    // Without a configuration name there is nothing to write, which counts as success; otherwise
    // the result 0 of WriteDspInfo means success.
    return cfg.isEmpty() || WriteDspInfo(cfg, Optionen.Dsp, fehler) == 0;
}

bool TWebFormular::StilLaden(const QString& pfad, QString* fehler) {
    if (!QFileInfo(pfad).isFile()) {
        // A missing style file is made from the default style file (or the defaults).
        const TIniFile standard(QFileInfo(StandardStil).isFile() ? StandardStil : QString());
        StilLesen(standard, Optionen);
        if (!StilSpeichern(pfad, fehler))
            return false;
    }
    TIniFile ini(pfad);
    if (!ini.exists()) {
        if (fehler)
            *fehler = QStringLiteral("Die Stildatei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(pfad));
        return false;
    }
    // Also runs for a file made just above, so the options always come from what the file really
    // holds.
    StilLesen(ini, Optionen);
    StilName = FileNameWithoutExt(pfad);
    // Must follow StilLesen, which sets Segmentieren from the file. Only the first letter of the
    // server class counts, in either case, and Dsp has to be filled before this call.
    const QString sel = Optionen.Dsp.selserverclass.left(1).toLower();
    if (sel != QLatin1String("z") && sel != QLatin1String("e"))
        Optionen.Segmentieren = false;
    // Fewer than four characters count as no conditions, and the copy in the database is used
    // instead.
    if (Optionen.Jumpcondis.size() < 4 && fTf.FragenDBConnected()) {
        QString sprung = fTf.GetInfoMemo(QStringLiteral("jumpcondis"));
        sprung.replace(QLatin1String("- Ziel ist"), QLatin1String("X"));
        // The pair goes first, then single line feeds; the other way round, "a\r\nb" would keep a
        // stray "\r" before the "|".
        sprung.replace(QLatin1String("\r\n"), QLatin1String("|"));
        sprung.replace(QLatin1Char('\n'), QLatin1Char('|'));
        Optionen.Jumpcondis = sprung;
    }
    // Reset at the end, since StilLaden has just brought the options in line with the file.
    StilChanged = false;
    return true;
}

} // namespace Webform
