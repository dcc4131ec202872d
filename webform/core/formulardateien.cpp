// Page text operations and file writing of the form generation.
#include "webform/core/formulardateien.h"

#include "common/base/textfile.h"
#include "common/base/textutils.h"

#include <QDir>
#include <QStringList>

namespace Webform {

// For "{{--a--}--b--}x" the first pass cuts "{--a--}" and leaves "{--b--}x", the second leaves
// "x". Each pass shortens the text by at least three characters, so the loop ends.
QString MarkenEntfernen(const QString& text) {
    QString s = text;
    // One pass removes every marker it meets; joining the rest can form a new "{--", so passes
    // repeat until none is left.
    while (s.contains(QLatin1String("{--"))) {
        QString out;
        out.reserve(s.size());
        qsizetype pos = 0;
        for (;;) {
            const qsizetype auf = s.indexOf(QLatin1String("{--"), pos);
            if (auf < 0) {
                out += QStringView(s).mid(pos);
                break;
            }
            out += QStringView(s).mid(pos, auf - pos);
            const qsizetype zu = s.indexOf(QLatin1String("--}"), auf + 3);
            // A marker that is never closed loses only its "{--", and the text behind it stays:
            // "a{--b" becomes "ab". The search for the end starts behind the opening, so "{--}"
            // does not close itself.
            pos = zu < 0 ? auf + 3 : zu + 3;
        }
        s = out;
    }
    return s;
}

QString Ausfuellformular(const QString& text) {
    QString s = text;
    // 1. Submit blocks.
    const QLatin1String auf("{--submit--}"), zu("{--/submit--}");
    // After a removal the following text has moved up to p, so the search goes on from p and not
    // behind it. An opening mark without its end is removed alone, which also keeps the loop from
    // finding it again.
    for (qsizetype p = s.indexOf(auf); p >= 0; p = s.indexOf(auf, p)) {
        const qsizetype e = s.indexOf(zu, p + auf.size());
        s.remove(p, e < 0 ? auf.size() : e + zu.size() - p);
    }
    // 2. The table that asks whether the form is ready to send.
    const qsizetype ok = s.indexOf(QLatin1String("<input type=\"radio\" value=\"N\" checked name=\"OK\">"));
    if (ok >= 0) {
        const qsizetype tabelle = s.lastIndexOf(QLatin1String("<table"), ok);
        const qsizetype form = s.indexOf(QLatin1String("</form>"), ok);
        // The cut runs from the nearest table start before the radio button to one character short
        // of "</form>": with the table at 100 and the form's end at 500, characters 100 to 498 go
        // and 499 stays.
        if (tabelle >= 0 && form > tabelle + 1)
            s.remove(tabelle, form - 1 - tabelle);
    }
    // 3. The closing table behind the form.
    const qsizetype form = s.indexOf(QLatin1String("</form>"));
    // The position is searched anew because the cuts above have moved the text.
    if (form >= 0) {
        const qsizetype punkt = form + 40;
        // With "</form>" at 1000, the last "<table" starting at 1039 or before is taken, and the
        // first "</table>" from 1040 on. The minimum keeps the start inside a shorter page, and
        // the 8 below is the length of "</table>".
        const qsizetype tabelle = s.lastIndexOf(QLatin1String("<table"), std::min(punkt - 1, s.size() - 1));
        const qsizetype ende = s.indexOf(QLatin1String("</table>"), punkt);
        if (tabelle >= 0 && ende >= 0)
            s.remove(tabelle, ende + 8 - tabelle);
    }
    return s;
}

QString VorFormEinfuegen(const QString& seite, const QString& text, bool* eingefuegt) {
    // The match is exact, including case and the single space; a page without it comes back
    // unchanged.
    const qsizetype p = seite.indexOf(QLatin1String("<form action"));
    if (eingefuegt)
        *eingefuegt = p >= 0;
    if (p < 0)
        return seite;
    QString s = seite;
    s.insert(p, text);
    return s;
}

// The values "'a',1,5|'b',2,6" turn {--slidervars--} into "a","b" with the double quotes, and
// {--slidervalues--} into ['a',1,5],['b',2,6]. The script goes in first, so that placeholders
// inside it are filled as well.
QString SkriptEinfuegen(const QString& seite, const QString& skript, const QString& sliderWerte) {
    bool drin = false;
    QString s = VorFormEinfuegen(seite, skript, &drin);
    if (!drin)
        return s;
    QStringList namen;
    const QStringList eintraege = sliderWerte.split(u'|', Qt::SkipEmptyParts);
    for (const QString& e : eintraege) {
        QString name = e.section(u',', 0, 0);
        name.remove(u'\'');
        namen << QLatin1Char('"') + name.trimmed() + QLatin1Char('"');
    }
    QString werte = sliderWerte;
    werte.replace(QLatin1String("|"), QLatin1String("],["));
    s.replace(QLatin1String("{--slidervars--}"), namen.join(u','));
    s.replace(QLatin1String("{--slidervalues--}"), QLatin1Char('[') + werte + QLatin1Char(']'));
    return s;
}

QString SchrittanzeigeStilEinfuegen(const QString& seite, const QString& scripteOrdner, QString* hinweis) {
    // The folder must end with its separator, as the file name is appended directly.
    const QString datei = scripteOrdner + QStringLiteral("stepindicators.css");
    QStringList css;
    if (!ReadTextLines(datei, css)) {
        if (hinweis)
            *hinweis = QStringLiteral("Datei: %1 nicht gefunden!").arg(QDir::toNativeSeparators(datei));
        return seite;
    }
    StripComments(css);
    CompactCssText(css);
    return VorFormEinfuegen(seite, css.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

namespace {

// The path of an address: behind the scheme and the host, without query and fragment.
QString pfadTeil(const QString& adresse) {
    QString rest = adresse;
    const qsizetype schema = rest.indexOf(QLatin1String("://"));
    if (schema >= 0)
        rest = rest.mid(schema + 3);
    // The host is cut off so that one ending in ".pl" is not taken for a script. An address
    // without a path gives an empty string.
    const qsizetype strich = rest.indexOf(u'/');
    if (strich < 0)
        return {};
    rest = rest.mid(strich);
    for (const QChar c : {QChar(u'?'), QChar(u'#')}) {
        const qsizetype p = rest.indexOf(c);
        if (p >= 0)
            rest.truncate(p);
    }
    return rest.toLower();
}

} // namespace

// The order decides: e-mail first, then an address that already names a script, then the server
// class, and the mode letter only for classes other than i, x, l and w. `serverFormular` therefore
// matters only in that last case.
QString FormularAktion(const TDspInfo& dsp, bool serverFormular) {
    if (dsp.perEmail)
        return QStringLiteral("mailto:") + dsp.EmailEmail;
    QString adresse = dsp.ServerAdresse.trimmed();
    if (adresse.isEmpty())
        return {};
    const QString pfad = pfadTeil(adresse);
    for (const QLatin1String endung : {QLatin1String(".cgi"), QLatin1String(".pl"), QLatin1String(".php")}) {
        // The limit of 5 lets a little follow the ending: "/f.php5" has length 7 and the match at
        // 2, and 2 >= 2 passes; "/f.php/x" has length 8, and 2 >= 3 fails.
        const qsizetype p = pfad.lastIndexOf(endung);
        if (p >= 0 && p >= pfad.size() - 5)
            return adresse;
    }
    // Only after the script check, since a slash behind a complete script address would change it.
    if (!adresse.endsWith(u'/'))
        adresse += u'/';
    if (dsp.ServerClass.isEmpty())
        return adresse;
    const QChar klasse = dsp.ServerClass.at(0).toLower();
    if (klasse == u'i' || klasse == u'x')
        return adresse + QStringLiteral("ovdaten.cgi");
    if (klasse == u'l' || klasse == u'w')
        return adresse + QStringLiteral("ovdaten.pl");
    if (dsp.selserverclass.isEmpty())
        return adresse;
    if (QStringLiteral("ekopsuvz").contains(dsp.selserverclass.at(0).toLower()))
        return adresse + (serverFormular ? QStringLiteral("ovdata-p.php") : QStringLiteral("ovdaten.php"));
    return adresse;
}

bool FormularDateiSchreiben(const QString& pfad, const QString& text, QString* fehler) {
    QString grund;
    if (WriteTextFile(pfad, text, TextFileOptions{true, LineEnding::Keep}, &grund))
        return true;
    // `fehler` is written only on failure and may be null; after a success it keeps its old
    // content.
    if (fehler)
        *fehler = grund + QStringLiteral("\r\nDie bisherige Datei bleibt erhalten.");
    return false;
}

} // namespace Webform
