// The validation and navigation script of the classic form.
#include "webform/core/formularskript.h"

#include "common/base/listutils.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "webform/core/htmlseite.h"

#include <QFileInfo>

#include <cmath>

// The shared functions are a resource of this static library: it is bound in where it is read.
static void basisSkriptEinbinden() {
    // Q_INIT_RESOURCE declares a function of its own and cannot be used inside a namespace, so
    // this helper has to stay at file scope, outside Webform.
    Q_INIT_RESOURCE(basisskript);
}

namespace Webform {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A whole number, or false for anything else (a blank, "X", a word).
bool zahl(const QString& text, int& wert) {
    // On failure `wert` is set to 0 and does not keep its earlier value; a caller with a default
    // must look at the result.
    bool ok = false;
    wert = text.trimmed().toInt(&ok);
    return ok && !text.trimmed().isEmpty();
}

// `fehler` may be null, in which case the failure shows only in the return value.
bool leseDatei(const QString& pfad, QStringList& zeilen, QString* fehler) {
    if (ReadTextLines(pfad, zeilen))
        return true;
    if (fehler)
        *fehler = QStringLiteral("Datei: %1 nicht gefunden!").arg(pfad);
    return false;
}

// The position (from 1) of `wert` among the ";"-items of `liste`, 0 when absent.
int position(const QString& wert, const QString& liste) {
    // The first match wins when a value occurs twice. With "5;9" the value "9" gives 2, and the
    // page jumps build on this to turn a first question into a page number.
    const QStringList items = liste.split(u';');
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).trimmed() == wert.trimmed())
            return static_cast<int>(i) + 1;
    return 0;
}

// Question `nr` is a drop-down in the form: by its flag where drop-downs are on, and a list answer
// (type "A") always where lists are written as drop-downs.
bool dropDownFrage(int nr, const QStringList& dropdownListe, bool dropdowns, const QString& typBuchstaben,
                   bool listenAlsDropDown) {
    // Question numbers count from 1 and the list from 0. A number outside the list or the letter
    // string is simply no drop-down.
    if (dropdowns && nr >= 1 && nr <= dropdownListe.size() &&
        dropdownListe.at(nr - 1).trimmed() == QLatin1String("x"))
        return true;
    return listenAlsDropDown && nr >= 1 && nr <= typBuchstaben.size() && typBuchstaben.at(nr - 1) == u'A';
}

} // namespace

bool BasisSkriptLesen(const QString& scripteOrdner, bool mobil, QStringList& zeilen, QString* fehler) {
    // The folder and the file name are joined without a separator, so `scripteOrdner` must end in
    // "/".
    if (!leseDatei(scripteOrdner + (mobil ? QStringLiteral("basis_funcs_mobile.js") : QStringLiteral("basis_funcs_classic.js")),
                   zeilen, fehler))
        return false;
    // The marker has to be the whole line: with indentation or other text beside it, indexOf finds
    // nothing and the file is returned as read.
    const qsizetype stelle = zeilen.indexOf(QStringLiteral("{--basis_funcs--}"));
    if (stelle >= 0) {
        // The resource must be bound in before the ":/" path below is opened; otherwise the linker
        // may drop it from a static library and the path would not exist.
        basisSkriptEinbinden();
        QStringList gemeinsam;
        ReadTextLines(QStringLiteral(":/webform/basis_funcs.js"), gemeinsam);
        // The marker line itself goes; the lines before and after it keep their order around the
        // shared functions.
        zeilen = zeilen.mid(0, stelle) + gemeinsam + zeilen.mid(stelle + 1);
    }
    return true;
}

// Options and templates are held as references, not copies: both must outlive this object, and a
// change to them between two calls affects what is written next. The folder is copied.
TFormularSkript::TFormularSkript(const TFormularOptionen& optionen, const TJavaTemplates& vorlagen,
                                 const QString& scripteOrdner)
    : fOpt(optionen), fVorlagen(vorlagen), fScripteOrdner(scripteOrdner) {}

// Appends text as complete lines to the script. Existing CR LF pairs are first reduced to LF, or
// the second replacement would turn them into CR CR LF. "a\nb" becomes two lines that both end in
// CR LF, and an empty text gives an empty line.
void TFormularSkript::zeilen(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\n'), kCrLf);
    fText += s;
    if (!s.endsWith(kCrLf))
        fText += kCrLf;
}

// Just "x" counts as set; "-", a blank or a question number outside the list means not set.
bool TFormularSkript::gesetzt(const QStringList& liste, int nr) const {
    return nr >= 1 && nr <= liste.size() && liste.at(nr - 1).trimmed() == QLatin1String("x");
}

bool TFormularSkript::alsDropDown(int nr) const {
    return dropDownFrage(nr, dropdownListe, fOpt.DropDowns, typBuchstaben, ListenAlsDropDown);
}

// --- Start -------------------------------------------------------------------------------------------

bool TFormularSkript::SkriptBeginnen(bool datumsfeld, QString* fehler) {
    // Clearing here lets one object build several scripts in turn. After a failure the text may
    // already hold a part of the script, so it must not be used.
    fText.clear();
    // The mobile form's date fields are the browser's own: it needs no calendar script.
    if (datumsfeld && !Mobil) {
        // The date-input script of the installation is written into the page.
        QStringList kalender;
        if (!leseDatei(fScripteOrdner + QStringLiteral("cal/calendarDateInput.js"), kalender, fehler))
            return false;
        // The calendar gets a script element of its own, closed again before the common functions
        // follow.
        zeilen(QStringLiteral("<script>"));
        zeilen(kalender.join(kCrLf));
        zeilen(QStringLiteral("</script>"));
    }
    QStringList basis;
    if (!BasisSkriptLesen(fScripteOrdner, Mobil, basis, fehler))
        return false;
    // The loop ends one line early: the last line of the common functions is not written.
    for (qsizetype i = 0; i + 1 < basis.size(); ++i) {
        QString z = basis.at(i);
        // The whole line is dropped wherever "//" occurs in it, even behind code or inside a
        // string. Code in the script files that has to reach the page must not share a line with
        // "//".
        if (z.contains(QLatin1String("//")))
            continue;
        // This marker is itself a comment, so it has to be handled before the comment removal
        // below would erase it. Without sections an empty line takes its place.
        if (z.contains(QLatin1String("/*initvalues();*/")))
            z = fOpt.AbschnitteBilden ? QStringLiteral("  initvalues();") : QString();
        const qsizetype auf = z.indexOf(QLatin1String("/*"));
        if (auf >= 0) {
            const qsizetype zu = z.indexOf(QLatin1String("*/"), auf + 2);
            if (zu >= 0)
                z.remove(auf, zu + 2 - auf);
        }
        zeilen(z);
    }
    if (Mobil) {
        // The validator is left open here: the closing brace ends the inner "if". The checks of
        // the questions form the rest of the body, and SkriptAbschliessen writes its end.
        zeilen(QStringLiteral("function OV_Validator(theForm, akttab)\r\n{\r\n  if (isreturn) {\r\n  isreturn=false;\r\n"
                              "    return(false);}"));
        return true;
    }
    if (fOpt.AbschnitteBilden) {
        const QString tab = abschnittsSkript(fehler);
        // A null text is the sign that the section script could not be read; its message is
        // already in `fehler`.
        if (tab.isNull())
            return false;
        zeilen(tab);
    }
    zeilen(QStringLiteral("function OV_Valid_allways(theForm)\r\n{  return(true); }\r\n\r\n"
                          "function OV_Validator(theForm, akttab)\r\n{\r\n  if (isreturn) {\r\n  isreturn=false;\r\n"
                          "    return(false);}"));
    return true;
}

// Builds one forward and one backward step per section. "s" adds a section in front of the
// numbered ones: "s;1;2;3" gives "1,1,1,0" and "0,-1,-1,-1", while "f;1;2;3" gives "1,1,0" and
// "0,-1,-1". The last section has no step forward and the first none back. An empty section string
// still gives "0" for both.
QString TFormularSkript::abschnittsSkript(QString* fehler) {
    const QStringList teile = Abschnitte.split(u';', Qt::SkipEmptyParts);
    int n = std::max(0, static_cast<int>(teile.size()) - 1);
    if (teile.value(0) != QLatin1String("s"))
        n = std::max(0, n - 1);
    const QString vorwaerts = QStringLiteral("1,").repeated(n) + QStringLiteral("0");
    QString rueckwaerts = QStringLiteral("0,") + QStringLiteral("-1,").repeated(n);
    rueckwaerts.chop(1);

    QStringList tab;
    if (!leseDatei(fScripteOrdner + QStringLiteral("tabcontrol.js"), tab, fehler))
        return {};
    StripComments(tab);
    const int sichtbar = fOpt.ButtonsVis();
    const struct {
        const char* name;
        int bit;
    } knoepfe[] = {{"firstBtn", 8}, {"prevBtn", 4}, {"nextBtn", 2}, {"lastBtn", 1}};
    // Lines that name a hidden button are turned into comments. ButtonsVis() 11 is 8 + 2 + 1, so
    // bit 4 is missing and the lines with "prevBtn" are disabled. One prefix is enough, so the
    // first hidden button found on a line ends the search.
    for (QString& z : tab)
        for (const auto& k : knoepfe)
            if (z.contains(QLatin1String(k.name)) && !(sichtbar & k.bit)) {
                z.prepend(QStringLiteral("// "));
                break;
            }
    // Without jump control the placeholder is filled with an empty text, so the sections keep
    // their plain steps of 1.
    const QString bedingungen =
        fOpt.IstFragesteuerung()
            ? Sprungbedingungen(fOpt.Jumpcondis, Abschnitte, Fragepositionen, dropdownListe, fOpt.DropDowns,
                                typBuchstaben, ListenAlsDropDown)
            : QString();
    // The script gets comma lists, but the members must keep their ";" because Sprungbedingungen
    // splits them there; hence the copies.
    QString frapos = Fragepositionen, abschnitte = Abschnitte;
    frapos.replace(u';', u',');
    abschnitte.replace(u';', u',');
    return PlatzhalterFuellen(tab.join(kCrLf), {{QStringLiteral("{--vorwaerts--}"), vorwaerts},
                                                {QStringLiteral("{--rueckwaerts--}"), rueckwaerts},
                                                {QStringLiteral("{--radiochecks--}"), bedingungen},
                                                {QStringLiteral("{--frapos--}"), SkriptString(frapos, false)},
                                                {QStringLiteral("{--abschnitte--}"), SkriptString(abschnitte, false)},
                                                {QStringLiteral("{--formname--}"), SkriptString(QStringLiteral("Orvanto_Form"), false)}});
}

// An entry reads "question;option;option", entries joined by "|"; an option's targets follow its
// "/" as "t1-t2-t3". With sections "s;1;2;3;4;5" and question 3 in section 1, "3;/3;/2" writes
// jpv[1]=2 and jpr[1+2]=-2 for option 0. Option 1 leads to the next section anyway and writes
// nothing.
QString TFormularSkript::Sprungbedingungen(const QString& jumpcondis, const QString& abschnitte,
                                           const QString& fragepositionen, const QStringList& dropdownListe,
                                           bool dropdowns, const QString& typBuchstaben,
                                           bool listenAlsDropDown) {
    if (fragepositionen.trimmed().isEmpty())
        return {};
    const QStringList abs = abschnitte.split(u';', Qt::SkipEmptyParts);
    // Turns a section number into an index from 0: with "s" section 1 has index 1, since the
    // additional section takes index 0; otherwise section 1 has index 0.
    const int basis = abs.value(0) == QLatin1String("s") ? 0 : -1;
    int letzter = 0;
    zahl(abs.isEmpty() ? QString() : abs.last(), letzter);
    const QStringList positionen = fragepositionen.split(u';');
    QString text;
    for (const QString& eintrag : jumpcondis.split(u'|')) {
        // The shortest entry that can hold a question, an option and a target has four characters,
        // such as "1;/3".
        if (eintrag.trimmed().size() <= 3)
            continue;
        const QStringList items = eintrag.split(u';');
        int q = 0, s = 0;
        // value() gives an empty text for a question without a position, even for question 0, so
        // such entries are skipped instead of reading outside the list.
        if (!zahl(items.value(0), q) || !zahl(positionen.value(q - 1), s))
            continue;
        const bool dropdown = dropDownFrage(q, dropdownListe, dropdowns, typBuchstaben, listenAlsDropDown);
        const bool listenFrage = q >= 1 && q <= typBuchstaben.size() && typBuchstaben.at(q - 1) == u'F';
        for (qsizetype i = 1; i < items.size(); ++i) {
            const QString item = items.at(i);
            const qsizetype strich = item.indexOf(u'/');
            if (strich < 0)
                continue;
            const QStringList ziele = item.mid(strich + 1).split(u'-');
            int t1 = 0, t2 = 0, t3 = 0;
            const bool hat1 = zahl(ziele.value(0), t1);
            const bool hat2 = zahl(ziele.value(1), t2);
            const bool hat3 = zahl(ziele.value(2), t3);
            const int von1 = s + basis;
            const int bis1 = hat1 ? t1 + basis : von1 + 1;
            int von2 = 0, bis2 = 0;
            // The second pair sets the way on from section t2: to t3, or to the last section when
            // t3 is missing. "/3-3-5" thus leads to section 3 and from there straight to 5. A t3
            // without t2 has no effect.
            if (hat2) {
                von2 = t2 + basis;
                bis2 = (hat3 ? t3 : letzter) + basis;
            }
            const int w1 = bis1 - von1, w2 = bis2 - von2;
            // Item 0 is the question number, so item 1 is the option with index 0, as used in the
            // element ids and drop-down values.
            const int antwort = static_cast<int>(i) - 1;
            QString bedingung;
            if (dropdown)
                bedingung = QStringLiteral("  if (document.getElementById(\"F%1\").value==%2) {").arg(q).arg(antwort);
            else if (listenFrage)
                bedingung = QStringLiteral("  if (document.getElementById(\"F%1_%2\").selected) {").arg(q).arg(antwort);
            else
                bedingung = QStringLiteral("  if (document.getElementById(\"F%1_%2\").checked) {").arg(q).arg(antwort);
            // The backward step is stored at the landing index, so going back returns to the
            // section the jump came from.
            auto block = [&](int von, int weite) {
                return bedingung + kCrLf + QStringLiteral("    jpv[%1]=%2;").arg(von).arg(weite) + kCrLf +
                       QStringLiteral("    jpr[%1+%2]=-%2; }").arg(von).arg(weite) + kCrLf;
            };
            // Steps of 1, steps back and jumps to the own section are not written. Because blocks
            // are prepended, the entry listed first runs last in the script and wins where two set
            // the same step.
            if (w1 > 1)
                text.prepend(block(von1, w1));
            if (w2 > 0)
                text.prepend(block(von2, w2));
        }
    }
    return text;
}

// --- Checks ------------------------------------------------------------------------------------------

void TFormularSkript::VorlageAnhaengen(TJavaTemplates::Vorlage vorlage, int nr, int gruppe, const QString& feldname,
                                       const TPlatzhalter& werte) {
    anhaengen(fVorlagen.Text(vorlage), nr, gruppe, feldname, werte);
}

// Fills the placeholders common to the checks, then adds the caller's own values. Line breaks are
// taken out of the label because it ends up in a quoted script string.
void TFormularSkript::anhaengen(const QString& vorlage, int nr, int gruppe, const QString& feldname,
                                const TPlatzhalter& werte) {
    QString label = feldname;
    label.remove(QStringLiteral("<br>"), Qt::CaseInsensitive);
    TPlatzhalter p{
        {QStringLiteral("$varname"), QStringLiteral("F%1").arg(nr)},
        {QStringLiteral("$feldname"), QLatin1Char('\'') + SkriptString(label, true) + QLatin1Char('\'')},
        {QStringLiteral("$tanbez"), QLatin1Char('\'') + SkriptString(tanbeschriftung, true) + QLatin1Char('\'')},
        {QStringLiteral("$frageanker"), QStringLiteral("#A%1").arg(gruppe > 0 && !Mobil ? gruppe : nr)},
    };
    // The script counts sections from 0: in section 3 the check gets gotoTab(2) and "&& (akttab ==
    // 2)". Without sections both placeholders must still be filled, with nothing, or they would
    // remain in the script.
    if (fOpt.AbschnitteBilden) {
        p.append({QStringLiteral("[gototab]"), QStringLiteral("gotoTab(%1)").arg(aktAbschnittNr - 1)});
        p.append({QStringLiteral("[andakttab]"), QStringLiteral("&& (akttab == %1)").arg(aktAbschnittNr - 1)});
    } else {
        p.append({QStringLiteral("[gototab]"), QString()});
        p.append({QStringLiteral("[andakttab]"), QString()});
    }
    p.append(werte);
    zeilen(PlatzhalterFuellen(vorlage, p));
}

// Writes the checks of a number in the order characters, number format, mandatory entry. From a
// minimum of 0 upwards the minus sign is taken from the permitted characters; this needs the
// character list to stand in the template exactly as written here. The change is made to a local
// copy.
void TFormularSkript::zahlPruefung(int nr, int gruppe, double minwert, int stellen, bool zwang, const QString& feldname) {
    QString vorlage = fVorlagen.Text(TJavaTemplates::CheckZahlzeichen);
    if (minwert >= 0)
        vorlage.replace(QLatin1String("\"0123456789.,-\""), QLatin1String("\"0123456789.,\""));
    anhaengen(vorlage, nr, gruppe, feldname, {});
    VorlageAnhaengen(stellen > 0 ? TJavaTemplates::KommaZahl : TJavaTemplates::GanzeZahl, nr, gruppe, feldname);
    if (zwang)
        VorlageAnhaengen(TJavaTemplates::MassZwang, nr, gruppe, feldname);
}

void TFormularSkript::FeldPruefungSchreiben(int nr, int gruppe, int typ, double minwert, double maxwert, int stellen,
                                            int aktseg, int prevseg, const QString& feldname, bool pruefen) {
    // The page change comes before the `pruefen` test, since a question without checks can still
    // be the first of its page and the markers must not be lost.
    if (aktseg != prevseg)
        SeitenSprungSchreiben(aktseg);
    if (!pruefen)
        return;
    // Ends the validation at the first question of a section not yet reached: for section 3 it
    // writes "if (akttab<2) { return true; }". Questions must therefore be written in section
    // order, or later lines for earlier sections would be skipped.
    if (fOpt.AbschnitteBilden)
        zeilen(QStringLiteral("    if (akttab<%1) { return true; }").arg(aktAbschnittNr - 1));
    const int modus = fOpt.Pruefmodus;
    const bool dropdown = alsDropDown(nr);
    const bool dropdownZwang = dropdown && gesetzt(zwangListe, nr);
    const bool zwang = modus == PruefBestimmte && gesetzt(zwangListe, nr);
    const auto zahlText = [](double v) { return SkriptZahl(v); };
    // Fractions differ by form: 3.5 becomes 4 in the mobile form and 3 in the classic one, while
    // 2.5 becomes 2 in both. The value limits of numbers do not pass through here and keep their
    // decimals.
    const auto ganz = [this](double v) { return static_cast<int>(Mobil ? std::nearbyint(v) : std::trunc(v)); };
    const int minGanz = ganz(minwert), maxGanz = ganz(maxwert);
    using V = TJavaTemplates;
    switch (modus) {
    case PruefMasszahlen:
        // In this mode a number is mandatory whatever the list of mandatory questions says, and
        // its minimum and maximum are not checked.
        if (typ == Masszahl)
            zahlPruefung(nr, gruppe, minwert, stellen, true, feldname);
        break;
    case PruefAlle:
        if (typ == Einfachwahl || typ == Skala)
            VorlageAnhaengen(dropdown ? V::DropDownNotFirstMemo : V::RadioMemo, nr, gruppe, feldname);
        else if (typ == Auswahl)
            VorlageAnhaengen(V::checkboxMemo, nr, gruppe, feldname);
        else if (typ == Masszahl)
            zahlPruefung(nr, gruppe, minwert, stellen, true, feldname);
        else if (typ == Frei) {
            // Free text looks at the list flag directly, so the form's drop-down option plays no
            // part here, unlike in alsDropDown.
            if (gesetzt(dropdownListe, nr))
                VorlageAnhaengen(V::DropDownNotFirstMemo, nr, gruppe, feldname);
            else
                VorlageAnhaengen(V::MinFreiLaenge, nr, gruppe, feldname, {{QStringLiteral("$minlaenge"), QStringLiteral("1")}});
        }
        break;
    case PruefBestimmte:
        if (typ == Einfachwahl || typ == Skala) {
            if (dropdownZwang)
                VorlageAnhaengen(V::DropDownNotFirstMemo, nr, gruppe, feldname);
            else if (zwang)
                VorlageAnhaengen(V::RadioMemo, nr, gruppe, feldname);
        } else if (typ == Auswahl) {
            if (zwang)
                VorlageAnhaengen(V::checkboxMemo, nr, gruppe, feldname);
            // The limits hold for questions that are not mandatory too. A limit that comes to 0 or
            // less writes no check.
            if (minGanz > 0)
                VorlageAnhaengen(V::WahlMinMemo, nr, gruppe, feldname, {{QStringLiteral("$minwahl"), QString::number(minGanz)}});
            if (maxGanz > 0)
                VorlageAnhaengen(V::WahlmaxMemo, nr, gruppe, feldname, {{QStringLiteral("$maxwahl"), QString::number(maxGanz)}});
        } else if (typ == Masszahl) {
            zahlPruefung(nr, gruppe, minwert, stellen, zwang, feldname);
            // A value of 0 means that no limit is set. For a mandatory drop-down the check against
            // the first entry replaces the minimum, and the maximum is left out.
            if (minwert != 0) {
                if (dropdownZwang)
                    VorlageAnhaengen(V::DropDownNotFirstMemo, nr, gruppe, feldname);
                else
                    VorlageAnhaengen(V::MassMin, nr, gruppe, feldname, {{QStringLiteral("$minwert"), zahlText(minwert)}});
            }
            if (maxwert != 0 && !dropdownZwang)
                VorlageAnhaengen(V::MassMax, nr, gruppe, feldname, {{QStringLiteral("$maxwert"), zahlText(maxwert)}});
        } else if (typ == Frei) {
            if (gesetzt(dropdownListe, nr) && gesetzt(zwangListe, nr)) {
                VorlageAnhaengen(V::DropDownNotFirstMemo, nr, gruppe, feldname);
            } else {
                // The minimum length uses a different template for mandatory questions than for
                // optional ones; the maximum length uses the same one for both.
                const V::Vorlage kurz = zwang ? V::MinFreiLaenge : V::minlaenge;
                if (minGanz > 0)
                    VorlageAnhaengen(kurz, nr, gruppe, feldname, {{QStringLiteral("$minlaenge"), QString::number(minGanz)}});
                if (maxGanz > 0)
                    VorlageAnhaengen(V::maxLaenge, nr, gruppe, feldname, {{QStringLiteral("$maxlaenge"), QString::number(maxGanz)}});
            }
        }
        break;
    default:
        break;
    }
}

// --- Pages of a paged server template ------------------------------------------------------------------

void TFormularSkript::SeitenSprungSchreiben(int seite) {
    if (!segmentiert)
        return;
    // Closes the page before and opens the new one: page 3 writes "{--/j2--}" and "{--j3--}".
    // Pages must follow each other without a gap, or the markers would not pair up.
    if (seite > 1)
        zeilen(QStringLiteral("{--/j%1--}").arg(seite - 1));
    zeilen(QStringLiteral("{--j%1--}").arg(seite));
    if (seite <= 1)
        return;
    // `von` is the first question of the page and `bis` the first one behind it. Segmente names
    // the starts from page 2 on: "5;9" gives page 2 the questions 5 to 8, and page 3 starts at 9
    // with 499 as its end.
    int von = 0, bis = 499;
    const QStringList seg = Segmente.split(u';');
    if (!zahl(seg.value(seite - 2), von))
        return;
    if (seite - 1 < seg.size())
        zahl(seg.value(seite - 1), bis);
    const auto aufSeite = [&](int q) { return von <= q && q < bis; };
    // Turns a target question into its page: with "5;9" question 9 is page 3. "E" is passed on as
    // it is, and a question that starts no listed page gives page 1.
    const auto zielSeite = [&](const QString& z) {
        return z.trimmed() == QLatin1String("E") ? QStringLiteral("E") : QString::number(position(z, Segmente) + 1);
    };
    // Conditional jumps: the first entry of mode "x" whose question is on the page.
    for (const QString& eintrag : fOpt.Jumplist.split(u'|', Qt::SkipEmptyParts)) {
        const QStringList teile = eintrag.split(u':');
        int q = 0;
        if (teile.size() < 2 || !zahl(teile.at(0), q))
            continue;
        // An entry has the form "question:mode:pairs"; with two parts the mode counts as "x". On
        // page 2 of "5;9" the entry "6:x:2>9;3>E" writes page "3" for F6 value "1" and "E" for
        // value "2", because answers count from 1 and form values from 0.
        const QString modus = teile.size() >= 3 ? teile.at(1).trimmed() : QStringLiteral("x");
        if (modus != QLatin1String("x") || !aufSeite(q))
            continue;
        for (const QString& paar : teile.last().split(u';', Qt::SkipEmptyParts)) {
            const QStringList vz = paar.split(u'>');
            int v = 0;
            if (vz.size() != 2 || !zahl(vz.at(0), v))
                continue;
            zeilen(QStringLiteral("  if (theForm.F%1.value == \"%2\") theForm.nextp.value = \"%3\";")
                       .arg(q)
                       .arg(v - 1)
                       .arg(zielSeite(vz.at(1))));
        }
        break;
    }
    // Fixed jumps: in the first entry that lists a question of the page, the last such pair wins.
    for (const QString& eintrag : fOpt.Absjumplist.split(u'|', Qt::SkipEmptyParts)) {
        // Takes the text behind the last ":"; without a colon lastIndexOf gives -1 and the whole
        // entry is used.
        const QString paare = eintrag.mid(eintrag.lastIndexOf(u':') + 1);
        QString ziel;
        for (const QString& paar : paare.split(u';', Qt::SkipEmptyParts)) {
            const QStringList qz = paar.split(u'>');
            int q = 0;
            if (qz.size() == 2 && zahl(qz.at(0), q) && aufSeite(q))
                ziel = zielSeite(qz.at(1));
        }
        if (!ziel.isEmpty()) {
            // This assignment has no condition and stands behind the conditional ones, so it
            // overrides them when the script runs.
            zeilen(QStringLiteral("  theForm.nextp.value = \"%1\";").arg(ziel));
            break;
        }
    }
}

// Must be the last call, after the checks of the questions. Page 0 means that no page marker is
// open. The final return(true) is reached when none of the checks before it has returned.
void TFormularSkript::SkriptAbschliessen(int aktuelleSeite) {
    if (segmentiert) {
        if (aktuelleSeite > 0)
            zeilen(QStringLiteral("{--/j%1--}").arg(aktuelleSeite));
        zeilen(QStringLiteral("{--middle--}"));
    }
    zeilen(QStringLiteral("  return(true);"));
    zeilen(QStringLiteral("}"));
    zeilen(QStringLiteral("</script>"));
}

} // namespace Webform
