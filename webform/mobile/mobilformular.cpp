// The mobile form generation: the page template filled from the open survey, the scripts put in,
// and the page written with its copies, server templates and pictures.
#include "webform/mobile/mobilformular.h"
#include "platform/file/gruppenordner.h"

#include "common/base/htmlurl.h"
#include "common/base/pathutils.h"
#include "common/base/progress.h"
#include "common/base/textfile.h"
#include "common/launch/handoverfile.h"
#include "common/settings/settings.h"
#include "common/surveydb/frage.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "webform/core/formulardateien.h"
#include "webform/core/formularskript.h"
#include "webform/core/stildatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Webform {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Separates the answer items in the single string that the page object takes for a question.
const QChar kGrad(0x00B0);

// Memo lines as HTML: every line followed by a break unless it ends in a blank, caret codes and
// characters converted.
QString zeilenHtml(const QString& memo) {
    // "##" stands for the break until FormularText converts the whole text. The lines "Guten Tag"
    // and "wie " become "Guten Tag##wie ", so a blank at the end of a line joins it to the next
    // one.
    QString out;
    for (const QString& z : MemoLines(memo))
        out += z.endsWith(u' ') ? z : z + QStringLiteral("##");
    return FormularText(out);
}

// A memo whose first line is empty counts as empty.
QString ersteZeileOderLeer(const QString& memo) {
    // An empty memo has no first line, and value(0) then gives an empty string as well. Text that
    // starts in the second line is dropped on purpose of this rule.
    return MemoLines(memo).value(0).isEmpty() ? QString() : zeilenHtml(memo);
}

// Items converted one by one and joined by "°" (the conversion would turn the separator itself into
// an entity); without `sprunghinweise` each loses its jump hint first.
QString itemText(const QStringList& zeilen, bool sprunghinweise) {
    QStringList items;
    for (const QString& z : zeilen)
        items << FormularText(sprunghinweise ? z : OhneSprunghinweis(z));
    return items.join(kGrad);
}

// The options of a list answer (type "A"), joined by "°": each entry of its list as "i|label", so
// the value it sends is its index from 0 whatever its text holds (a "|" of its own, a "--" in front
// that would otherwise drop the "- bitte wählen -" option); without `sprunghinweise` the labels
// lose their jump hints.
QString listenOptionen(const TWebFrage& f, bool sprunghinweise) {
    // The entries "rot" and "blau" give "0|rot°1|blau". The index counts along the list, so
    // reordering its entries changes the values that are sent.
    const QStringList eintraege = ListenAuswahl(MemoLines(f.Dropdowntext), MemoLines(f.Items));
    QStringList optionen;
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const QString& z = eintraege.at(i);
        optionen << QString::number(i) + u'|' + FormularText(sprunghinweise ? z : OhneSprunghinweis(z));
    }
    return optionen.join(kGrad);
}

// The type index of the checks: that of the classic form, any other letter as single choice.
int pruefTyp(QChar typ) {
    const TFrageArt art = FrageArtVonTyp(typ);
    return art == Ungueltig ? Einfachwahl : art;
}

// A plain file name without folder parts.
bool einfacherName(const QString& name) {
    // Applied to names from the collection point settings before a file in the survey folder is
    // written or deleted under them. "a/b.htf", "..", "C:x" and the empty name are all refused.
    return !name.isEmpty() && QFileInfo(name).fileName() == name && !name.contains(u'\\') && !name.startsWith(u'.') &&
           !name.contains(u':');
}

// The caller may pass no error string; the return value alone then tells of the failure.
bool lesen(const QString& pfad, QString& text, QString* fehler) {
    if (ReadTextFile(pfad, text))
        return true;
    if (fehler)
        *fehler = QStringLiteral("Datei: %1 nicht gefunden!").arg(QDir::toNativeSeparators(pfad));
    return false;
}

} // namespace

// Gives the section number of every question, counted from 1. With starts "x;1;4;6" and 7
// questions the first two parts are skipped, 4 and 6 remain, and the result is "1;1;1;2;2;3;3".
QString FragepositionenBerechnen(const QString& abschnitte, const QString& starts, int anzahl) {
    if (abschnitte.isEmpty())
        return {};
    QStringList rest = starts.split(u';');
    // The first section needs no start, as the counter already begins at 1. With fewer than three
    // parts nothing remains and every question falls into section 1.
    rest = rest.mid(2);
    int zaehler = 1;
    QStringList out;
    for (int n = 1; n <= anzahl; ++n) {
        // Just the front entry is compared, so the starts must ascend. With 6 ahead of 4, question
        // 6 opens a section and the 4 is never matched, which also blocks all starts behind it.
        if (!rest.isEmpty() && rest.first().trimmed() == QString::number(n)) {
            rest.removeFirst();
            ++zaehler;
        }
        out << QString::number(zaehler);
    }
    return out.join(u';');
}

// Members are initialised in the order of their declaration, so fProgrammOrdner has to be declared
// ahead of fVorlagen, which is built from it.
TMobilFormular::TMobilFormular(TTableForm& tf, const QString& programmOrdner)
    : TempOrdner(GetTempFolder()), fTf(tf), fProgrammOrdner(AddBackslash(programmOrdner)), fVorlagen(fProgrammOrdner) {}

QString TMobilFormular::VorschauPfad() const {
    return AddBackslash(TempOrdner) + QStringLiteral("tempmobile.htm");
}

// Builds the whole page in memory first and writes files after that, so an error up to the end of
// the questions leaves the disk untouched. A failure while writing keeps the files already
// written, which are listed in the result. The options and the collection point settings are used
// by reference: question positions, template type, template name and structure string are changed
// in them, and a caller that wants to keep these must save the settings afterwards.
TErzeugung TMobilFormular::SeiteErzeugen() {
    TErzeugung e;
    TFormularOptionen& o = Optionen;
    TDspInfo& dsp = o.Dsp;
    const QString scripte = fProgrammOrdner + QStringLiteral("scripte/");
    // 1.-2. Survey and template.
    QVector<TWebFrage> fragen;
    if (!WebFragenLesen(fTf, fragen, &e.fehler))
        return e;
    const QString ordner = AddBackslash(fTf.GetFragebogenOrdner());
    const QString name = FileNameWithoutExt(fTf.GetFragebogenDateiName());
    TProgressScope fortschritt(QStringLiteral("Mobiles Formular erzeugen"), static_cast<int>(fragen.size()) + 10);
    ResetTextToHtmlToggles();
    // A new page object for every run; otherwise a second generation would add to the content of
    // the first.
    fSeite = TMobilHtmlSeite();
    TMobilHtmlSeite& s = fSeite;
    if (!lesen(fProgrammOrdner + QStringLiteral("templates/template1.html"), s.Seite, &e.fehler))
        return e;
    bool erste1 = true, tabOffen = false;
    // 3. Language: French wins over English.
    if (!(o.Englisch && o.Franzoesisch))
        s.SetSprache(QStringLiteral("deu"));
    if (o.Englisch)
        s.SetSprache(QStringLiteral("eng"));
    if (o.Franzoesisch)
        s.SetSprache(QStringLiteral("fra"));
    // The language texts are loaded again only when the language has changed or none is loaded
    // yet. A problem here becomes a hint and does not stop the generation.
    if (fVorlagen.JavaSprache() != o.JavaSprache() || !fVorlagen.SpracheGeladen())
        fVorlagen.SetJavaSprache(o.JavaSprache(), &e.hinweis);
    // 4.-5. Form name, framework and colour sheet: addresses from the ini file when set, else the
    // installation's copies written into the page.
    s.Formname = QStringLiteral("Orvanto_Form");
    const QString ini = fProgrammOrdner + QStringLiteral("orvanto4.ini");
    // An address counts as set unless it is blank or says "unbekannt"; the spelling with one "n"
    // is accepted as well, both in any case.
    const auto gesetzt = [](const QString& v) {
        return !v.trimmed().isEmpty() && v.trimmed().compare(QLatin1String("unbekannt"), Qt::CaseInsensitive) != 0 &&
               v.trimmed().compare(QLatin1String("unbekant"), Qt::CaseInsensitive) != 0;
    };
    s.BootstrapCss = ReadIniString(ini, QStringLiteral("style"), QStringLiteral("BootStrapCSS"), QString()).trimmed();
    s.BootstrapJs = ReadIniString(ini, QStringLiteral("style"), QStringLiteral("BootStrapJS"), QString()).trimmed();
    // The value may still hold "unbekannt", so it is cleared before the text of the local copy
    // takes its place.
    if (!gesetzt(s.BootstrapCss)) {
        s.BootstrapCss.clear();
        ReadTextFile(scripte + QStringLiteral("bootstrap.min.css"), s.BootstrapCssText);
        // The note names a map file that would not lie beside the generated page, and browser
        // developer tools would look for it there.
        s.BootstrapCssText.remove(QRegularExpression(QStringLiteral("/\\*# sourceMappingURL=[^*]*\\*/")));
    }
    ReadTextFile(scripte + QStringLiteral("jquery.min.js"), s.JQueryText);
    s.JQueryText.remove(QRegularExpression(QStringLiteral("//# sourceMappingURL=\\S*")));
    if (!gesetzt(s.BootstrapJs)) {
        s.BootstrapJs.clear();
        ReadTextFile(scripte + QStringLiteral("bootstrap.min.js"), s.BootstrapJsText);
    }
    // A colour name that is not among the known compositions falls back to "default" and so never
    // becomes part of a file name. A missing sheet gives a hint, and the form is still made.
    const QString farbe = Farbkompositionen().contains(Farbe) ? Farbe : QStringLiteral("default");
    if (!ReadTextFile(scripte + QStringLiteral("farben/orvanto-") + farbe + QStringLiteral(".css"), s.EigeneCssText))
        e.hinweis = QStringLiteral("Datei: orvanto-%1.css nicht gefunden!").arg(farbe);
    // 6.-8. Options and flags.
    s.MitAbschnitten = o.AbschnitteBilden;
    s.Trennlinie = o.Trennlinie;
    s.DruckButton = DruckButton;
    s.ZurueckButton = o.ZurueckKnopf;
    s.AnfangEndeButtons = o.ErsteLetzteKnoepfe;
    s.ServerFormular = IsServerFormNeeded(dsp);
    s.Bestaetigung = dsp.confirmform;
    e.serverFormular = s.ServerFormular;
    // 9. Sheets and title.
    s.SetStylesheets();
    s.SetTitel(name);
    // 10. Sections.
    const QString abschnitte = o.AbschnitteBilden ? o.Abschnitte : QString();
    // With sections switched off the mode is empty, so none of the tests for "s" or "f" below can
    // match.
    const QString modus = abschnitte.section(u';', 0, 0).trimmed();
    int anzahl = 0;
    if (o.AbschnitteBilden) {
        // The first part is the mode, not a section. "f;A;B" has 3 parts and gives 2 tabs; "s;A;B"
        // stays at 3, because the introduction then has a tab of its own.
        anzahl = static_cast<int>(o.Abschnitte.split(u';').size());
        if (!o.Abschnitte.startsWith(u's'))
            --anzahl;
        anzahl = std::max(0, anzahl);
    }
    // Written back into the options, and calculated afresh on each run, so positions stored there
    // earlier have no effect.
    o.Fragepositionen = FragepositionenBerechnen(o.Abschnitte, o.AbschnittStarts, static_cast<int>(fragen.size()));
    const QStringList positionen = o.Fragepositionen.split(u';', Qt::SkipEmptyParts);
    // 11. Scripts.
    TFormularSkript skript(o, fVorlagen, scripte);
    skript.Mobil = true;
    skript.ListenAlsDropDown = true;
    // One entry per question goes into each of the three lists in survey order, so they stay
    // parallel.
    for (const TWebFrage& f : fragen) {
        skript.dropdownListe << (f.Dropdown ? QStringLiteral("x") : QStringLiteral("-"));
        skript.zwangListe << (f.Mandatory ? QStringLiteral("x") : QStringLiteral("-"));
        skript.typBuchstaben += f.Typ;
    }
    skript.Abschnitte = o.Abschnitte;
    skript.Fragepositionen = o.Fragepositionen;
    if (!skript.SkriptBeginnen(false, &e.fehler))
        return e;
    if (o.AbschnitteBilden) {
        s.Tabscript = skript.TabScriptErzeugen(&e.fehler);
        // A null string signals the failure here; an empty script that is not null is accepted.
        if (s.Tabscript.isNull())
            return e;
    }
    {
        QStringList basis;
        if (!BasisSkriptLesen(scripte, true, basis)) {
            e.fehler = QStringLiteral("Datei: %1 nicht gefunden!").arg(QDir::toNativeSeparators(scripte + QStringLiteral("basis_funcs_mobile.js")));
            return e;
        }
        // Drops the lines that begin with "//" in the first column. Indented comments and comments
        // behind code stay in the page.
        basis.erase(std::remove_if(basis.begin(), basis.end(), [](const QString& z) { return z.startsWith(QLatin1String("//")); }),
                    basis.end());
        s.Basisscript = basis.isEmpty() ? QString() : basis.join(kCrLf) + kCrLf;
    }
    // 12. Form action.
    const QChar klasse = dsp.selserverclass.isEmpty() ? QChar() : dsp.selserverclass.at(0).toLower();
    QString aktion = dsp.ServerAdresse;
    if (!klasse.isNull() && QStringLiteral("ekopsuvz").contains(klasse)) {
        // For a listed class "srv/umfragen" becomes "srv/umfragen/ovdata-p.php" with a server form
        // and "srv/umfragen/ovdaten.php" without. An empty address gets no slash, which leaves the
        // bare script name.
        if (!aktion.isEmpty() && !aktion.endsWith(u'/'))
            aktion += u'/';
        aktion += s.ServerFormular ? QStringLiteral("ovdata-p.php") : QStringLiteral("ovdaten.php");
    }
    s.FormAnfang(aktion, dsp.DspFbgName.isEmpty() ? name : dsp.DspFbgName);
    // 13. Access fields.
    if (dsp.replayprotect == 1)
        s.AddFormid();
    if (dsp.useTan)
        s.AddTanFeld();
    // 14.-17. Heading, salutation, introduction tab.
    s.SetUeberschrift(FormularText(fTf.GetInfo(QStringLiteral("header"))));
    // Mode "s" gives the introduction a tab that is closed again below. Mode "f" leaves the tab
    // open so that the questions of the first section follow in it. In other modes the
    // introduction stands outside the tabs.
    if (o.AbschnitteBilden && (modus == QLatin1String("s") || modus == QLatin1String("f"))) {
        s.VorwortTab(QStringLiteral("Einleitung"));
        tabOffen = modus == QLatin1String("f");
    }
    s.SetVorwort(zeilenHtml(fTf.GetInfo(QStringLiteral("response"))));
    int aktAbschnitt = 0, prevAbschnitt = 0, versatz = 0;
    // The introduction is tab 1 here, so all section numbers move up by one.
    if (o.AbschnitteBilden && modus == QLatin1String("s")) {
        s.TabEnde();
        aktAbschnitt = 1;
        versatz = 1;
    }
    fortschritt.step(5);
    // 18. The questions.
    const bool numeriert = !o.NummernUnsichtbar;
    for (qsizetype i = 0; i < fragen.size(); ++i) {
        const TWebFrage& f = fragen.at(i);
        const int n = f.Nr;
        prevAbschnitt = aktAbschnitt;
        // Question numbers start at 1, the list at 0. In mode "s" the positions "1;1;2" give tabs
        // 2, 2 and 3. A missing position reads as 0, and without sections the number is always 0.
        aktAbschnitt = o.AbschnitteBilden && !positionen.isEmpty() ? versatz + positionen.value(n - 1).toInt() : 0;
        if (o.AbschnitteBilden) {
            bool wechsel = false;
            // Tab 1 needs its own rule: in mode "f" the introduction has already opened it,
            // otherwise the first question there opens it, once. Any later tab opens when the
            // number differs from that of the previous question. In mode "s" the first question
            // compares 2 with 1 and opens "2 von 3".
            if (aktAbschnitt != 1) {
                wechsel = aktAbschnitt != prevAbschnitt;
            } else {
                wechsel = erste1 && modus != QLatin1String("f");
                erste1 = false;
            }
            if (wechsel) {
                if (tabOffen)
                    s.TabEnde();
                s.TabAnfang(QStringLiteral("%1 von %2").arg(aktAbschnitt).arg(anzahl));
                tabOffen = true;
            }
        }
        // A hidden question loses its text, its answers and its checks. Its heading, comment and
        // instruction are still written, and it still takes part in the change of tabs above.
        const bool versteckt = o.NurLesenSteuerung && f.hidden;
        const QString ueberschrift = zeilenHtml(f.Ueberschrift);
        if (!f.Ueberschrift.isEmpty())
            s.AddZwischenueberschrift(ueberschrift);
        const QString hinweis = ersteZeileOderLeer(f.Kommentar);
        if (!hinweis.isEmpty())
            s.AddHinweis(hinweis);
        if (!versteckt && !f.Frage.isEmpty())
            s.AddFragetext(n, (numeriert ? QStringLiteral("%1. ").arg(n) : QString()) + zeilenHtml(f.Frage));
        const QString anleitung = ersteZeileOderLeer(f.Anleitung);
        if (!anleitung.isEmpty())
            s.AddAnleitung(anleitung);
        if (!versteckt) {
            QStringList zeilen = MemoLines(f.Items);
            // Empty lines at the end go, but never below the item count: with a count of 3, five
            // lines of which the last two are empty shrink to 3, while five filled lines all stay.
            while (!zeilen.isEmpty() && zeilen.last().isEmpty() && zeilen.size() > f.Itemcount)
                zeilen.removeLast();
            // These types need exactly as many items as the question declares. With a count of 4
            // and the lines "ja" and "nein" two empty items are added, which keeps the item
            // positions; surplus lines are cut. A count of 0 cuts nothing.
            if (f.Typ == u'a' || f.Typ == u'w' || f.Typ == u's') {
                while (zeilen.size() < f.Itemcount)
                    zeilen << QString();
                if (f.Itemcount > 0)
                    zeilen = zeilen.mid(0, f.Itemcount);
            }
            // Type "F" follows its own setting even when drop-downs are switched off for the form;
            // the other types need both.
            const bool dropdown = (o.DropDowns && f.Dropdown) || (f.Typ == u'F' && f.Dropdown);
            const bool datum = f.Datumsfeld > 0;
            const bool hinweise = o.SprunghinweiseZeigen;
            QString items = itemText(zeilen, hinweise);
            // The choices of these types come from the drop-down text and replace the items built
            // above.
            if (dropdown && (f.Typ == u'F' || f.Typ == u'M')) {
                QStringList liste;
                for (QString z : MemoLines(f.Dropdowntext)) {
                    if (z.isEmpty())
                        continue;
                    // "1;sehr gut" becomes "1|sehr gut": the value in front of the first bar stays
                    // as written, and just the label behind it is converted. An entry without a
                    // separator, such as "gut", is passed on as a label alone.
                    z.replace(u';', u'|');
                    const qsizetype bar = z.indexOf(u'|');
                    const QString text = bar < 0 ? z : z.mid(bar + 1);
                    const QString label = FormularText(hinweise ? text : OhneSprunghinweis(text));
                    liste << (bar < 0 ? label : z.left(bar) + u'|' + label);
                }
                items = liste.join(kGrad);
            }
            const QString leer;
            switch (f.Typ.unicode()) {
            case u'A':
                // A list answer is a choice among the entries of its list, made in a drop-down.
                s.AddAntworten(n, f.Typ, listenOptionen(f, hinweise), QStringLiteral("dropdown"), leer, 0, false,
                               false, false);
                break;
            case u'F':
                s.AddAntworten(n, f.Typ, items, datum ? QStringLiteral("kalender") : QStringLiteral("dropdown"), leer, 0,
                               false, false, false);
                break;
            case u'M':
                s.AddAntworten(n, f.Typ, items, QStringLiteral("dropdown"), leer, 0, false, false, false);
                break;
            case u'a':
                s.AddAntworten(n, f.Typ, items, dropdown ? QStringLiteral("dropdown") : QString(), leer, 0, f.Sonstiges,
                               false, false);
                break;
            case u'f':
                // An item count of 0 is raised to 1 for this type.
                s.AddAntworten(n, f.Typ, items, datum ? QStringLiteral("kalender") : QString(), leer,
                               std::max(1, f.Itemcount), false, false, o.NurLesenSteuerung && f.nurlesen);
                break;
            case u'm':
                s.AddAntworten(n, f.Typ, items, QString(), QString::number(f.Stellen), 0, false, false, false);
                break;
            case u's': {
                const QString zweites = zeilen.value(1);
                // The second item decides: if it is missing, empty or a single blank, the question
                // is shown as a scale. "gut" followed by empty items is one, "gut" followed by
                // "mittel" is not.
                const bool skala = zeilen.size() < 2 || zweites.isEmpty() || zweites == QLatin1String(" ");
                s.AddAntworten(n, f.Typ, items, skala ? QStringLiteral("skala") : QString(), FormularText(o.KeineAngabeText),
                               f.MinSkala, o.KeineAngabe, f.descending, f.noCenter);
                break;
            }
            default:
                s.AddAntworten(n, f.Typ, items, QString(), leer, 0, f.Sonstiges, false, false);
                break;
            }
            // The checks; a read-only field cannot be filled, so it gets none.
            QString meldung = (numeriert ? QStringLiteral("%1. ").arg(n) : QString()) + f.Frage;
            // The message goes into the check script, so double quotes are replaced by two single
            // ones: Was heißt "oft"? becomes Was heißt ''oft''?
            meldung.replace(u'"', QLatin1String("''"));
            // Must be set before the check is written, because the script object is shared by all
            // questions and would otherwise still hold the previous tab.
            skript.aktAbschnittNr = aktAbschnitt;
            const bool nurlesen = o.NurLesenSteuerung && f.nurlesen && (f.Typ == u'f' || f.Typ == u'F');
            skript.FeldPruefungSchreiben(n, 0, pruefTyp(f.Typ), f.MinWert, f.MaxWert, f.Stellen, 0, 0, meldung,
                                         !nurlesen);
        }
        // A false return means the user has cancelled. No file has been written at this point, so
        // there is nothing to clean up.
        if (!fortschritt.step(static_cast<int>(i) + 6)) {
            e.fehler = QStringLiteral("Das Erzeugen des Formulars wurde abgebrochen.");
            return e;
        }
    }
    // 19.-22. Tab end, record number, closing text, footer.
    if (tabOffen)
        s.TabEnde();
    // The placeholder in the value stays in the finished page; it is not among the leftovers
    // removed below.
    s.AddVersteckt(QStringLiteral("<input type=\"hidden\" id=\"DSNR\" name=\"DSNR\" value=\"{--DSNR--}\">"));
    const QString anhang = zeilenHtml(fTf.GetInfo(QStringLiteral("appendix")));
    // The raw lines are tested, not the converted text, since blank lines already produce breaks
    // and would make the text look filled.
    if (!MemoLines(fTf.GetInfo(QStringLiteral("appendix"))).join(QString()).trimmed().isEmpty()) {
        s.SchlussTabAnfang(QStringLiteral("<b>[Abschicken]</b> anklicken, um die Antworten zum Server zu übertragen!"));
        s.AddSchlusstext(anhang);
        s.SchlussTabEnde();
    }
    QString fuss = QStringLiteral("Orvanto Ver. %1 (mobile) - Orvanto Befragungssoftware<br>").arg(MobilVersion) + kCrLf;
    const QString impressum = MemoLines(fTf.GetInfo(QStringLiteral("copyright"))).value(0);
    if (!impressum.isEmpty())
        fuss += FormularText(impressum) + QStringLiteral("<br>");
    s.AddNachspann(fuss);
    // 23. Scripts, buttons, steps.
    skript.SkriptAbschliessen(0);
    // Taken after the script has been completed, as the text would lack its end before that.
    s.Valiscript = skript.Text();
    // 24. Leftover placeholders and single bars (before the scripts go in: they need their bars).
    for (const char* marke : {"{--fragen--}", "{--untertitel--}", "{--schlusstext--}"})
        s.Seite.remove(QLatin1String(marke));
    s.Seite = EinzelneStricheEntfernen(s.Seite);
    s.SetScripts();
    s.AddButtons();
    s.AddSteps(anzahl);
    s.Seite.remove(QStringLiteral("{--step--}"));
    fortschritt.step(static_cast<int>(fragen.size()) + 7);

    // Every target gets the same page text. A path enters the list of files only after it was
    // written, so the list is right even when a later one fails.
    const auto schreiben = [&](const QString& pfad) {
        if (!FormularDateiSchreiben(pfad, s.Seite, &e.fehler))
            return false;
        e.dateien << pfad;
        return true;
    };
    // 25. Pictures beside the preview: relative names inside the survey folder only.
    static const QRegularExpression bild(QStringLiteral("img src=\"([^\"]*)\""));
    // "bilder/a.png" is copied to the same subfolder beside the preview, so the relative name
    // works in both places. "../a.png" resolves to a path outside the survey folder and is
    // skipped, as are absolute names, names with a colon or backslash, and missing files.
    for (auto it = bild.globalMatch(s.Seite); it.hasNext();) {
        const QString datei = it.next().captured(1);
        const QString quelle = QDir::cleanPath(ordner + datei);
        if (datei.isEmpty() || QDir::isAbsolutePath(datei) || datei.contains(u':') || datei.contains(u'\\') ||
            !quelle.startsWith(QDir::cleanPath(ordner) + u'/') || !QFileInfo(quelle).isFile())
            continue;
        const QString ziel = QDir::cleanPath(AddBackslash(TempOrdner) + datei);
        OrdnerAnlegen(QFileInfo(ziel).absolutePath());
        // QFile::copy does not overwrite, so without this step a changed picture would stay old in
        // the preview. A failed copy does not stop the generation.
        QFile::remove(ziel);
        if (QFile::copy(quelle, ziel))
            GruppenrechteGeben(ziel);
    }
    // 26.-27. Preview and the static page.
    OrdnerAnlegen(TempOrdner);
    if (!schreiben(VorschauPfad()))
        return e;
    e.vorschauPfad = VorschauPfad();
    Htmldatei = ordner + name + QStringLiteral(".html");
    if (!schreiben(Htmldatei))
        return e;
    e.htmPfad = Htmldatei;
    // 28. Server templates, or the removal of a stale one.
    if (s.ServerFormular) {
        // The type has to be set before the names below are formed, since it is their extension.
        dsp.httyp = dsp.segmentation ? QStringLiteral("htp") : QStringLiteral("htf");
        dsp.htfname = dsp.DspFbgName + u'.' + dsp.httyp;
        if (!schreiben(ordner + name + u'.' + dsp.httyp))
            return e;
        // A survey "umfrage" registered as "umfrage_2" gets both umfrage.htf and umfrage_2.htf.
        // With equal names one file is enough, and a name with folder parts is not written at all.
        if (einfacherName(dsp.htfname) && dsp.htfname != name + u'.' + dsp.httyp && !schreiben(ordner + dsp.htfname))
            return e;
        // The structure string is made from the question list, so the questions are read first
        // when the list holds at most one entry.
        if (fTf.Fragenliste().count() <= 1)
            fTf.FragenEinlesen(false);
        dsp.struktstr = fTf.StrukturString();
    } else {
        // The name in the settings may be anything, so a file is deleted only if it has a plain
        // name, ends in .htf or .htp and exists in the survey folder. The static page just written
        // can therefore not be hit.
        for (const QString& alt : {dsp.htfname, dsp.DspFbgName + QStringLiteral(".htf")})
            if (einfacherName(alt) && (alt.endsWith(QLatin1String(".htf")) || alt.endsWith(QLatin1String(".htp"))) && QFileInfo(ordner + alt).isFile())
                QFile::remove(ordner + alt);
        dsp.httyp = QStringLiteral("html");
    }
    // 29. The launcher waits for this marker.
    const QString marke = AddBackslash(TempOrdner) + QString::fromLatin1(BrowserStartMarker);
    QString grund;
    if (!WriteTextFile(marke, QStringLiteral("Der Browser ist nun bereit!"), TextFileOptions{false, LineEnding::CrLf},
                       &grund)) {
        e.fehler = grund; // names the file and the reason
        return e;
    }
    e.dateien << marke;
    fortschritt.step(static_cast<int>(fragen.size()) + 10);
    // Set nowhere else, so every earlier return leaves the result without success.
    e.ok = true;
    return e;
}

} // namespace Webform
