// The check snippets of the validator and their messages.
#include "webform/core/javatemplates.h"

#include "common/base/htmlurl.h"
#include "common/base/textfile.h"
#include "webform/core/skripttext.h"

#include <QFileInfo>

namespace Webform {

namespace {

// Every snippet tests its condition only together with [andakttab] (the tab being checked) and,
// when it holds, shows the message, turns to the question's tab and stops the check.
const char* const kVorlagen[TJavaTemplates::Anzahl] = {
    // MassMin
    "  if (theForm.$varname.value != \"\") {\n"
    "    if ((theForm.$varname.value < $minwert) [andakttab]) {\n"
    "      [meldung];\n"
    "      [gototab];\n"
    "      theForm.$varname.focus();\n"
    "      return (false);\n"
    "    }\n"
    "  }\n",
    // MassMax
    "  if (theForm.$varname.value != \"\") {\n"
    "    if ((theForm.$varname.value > $maxwert) [andakttab]) {\n"
    "      [meldung];\n"
    "      [gototab];\n"
    "      theForm.$varname.focus();\n"
    "      return (false);\n"
    "    }\n"
    "  }\n",
    // minlaenge
    "  if (theForm.$varname.value != \"\") {\n"
    "    if ((theForm.$varname.value.length < $minlaenge) [andakttab]) {\n"
    "      [meldung];\n"
    "      [gototab];\n"
    "      theForm.$varname.focus();\n"
    "      return (false);\n"
    "    }\n"
    "  }\n",
    // minwahl
    "  if ((theForm.$varname.value.length < $minwahl) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    theForm.$varname.focus();\n"
    "    return (false);\n"
    "  }\n",
    // ZwangsWahl
    "  if ((theForm.$varname.value == \"\") [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    theForm.$varname.focus();\n"
    "    return (false);\n"
    "  }\n",
    // MassZwang
    "  if ((theForm.$varname.value == \"\") [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    theForm.$varname.focus();\n"
    "    return (false);\n"
    "  }\n",
    // MinTanlaenge
    "  if ((theForm.TAN.value.length < $minlaenge) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    theForm.TAN.focus();\n"
    "    return (false);\n"
    "  }\n",
    // TanWdh
    "  if ((theForm.TAN.value != theForm.$varname.value) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    theForm.$varname.focus();\n"
    "    return (false);\n"
    "  }\n",
    // CheckZahlzeichen
    "  var dezPunkte = 0;\n"
    "  if (theForm.$varname.value == \"\") {\n"
    "    theForm.$varname.value = \"\";\n"
    "  } else {\n"
    "    var zahlText = theForm.$varname.value;\n"
    "    var erlaubt = \"0123456789.,-\";\n"
    "    var sauber = \"\";\n"
    "    for (var zi = 0; zi < zahlText.length; zi++) {\n"
    "      var zz = zahlText.charAt(zi);\n"
    "      if (zz == \"+\" && zi == 0) continue;\n"
    "      if (erlaubt.indexOf(zz) < 0) {\n"
    "        if (true [andakttab]) {\n"
    "          [meldung];\n"
    "          [gototab];\n"
    "          theForm.$varname.focus();\n"
    "          return (false);\n"
    "        }\n"
    "      }\n"
    "      if (zz == \",\") zz = \".\";\n"
    "      if (zz == \".\") dezPunkte++;\n"
    "      sauber = sauber + zz;\n"
    "    }\n"
    "    theForm.$varname.value = sauber;\n"
    "  }\n",
    // GanzeZahl
    "  if ((dezPunkte > 0) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    theForm.$varname.focus();\n"
    "    return (false);\n"
    "  }\n",
    // KommaZahl
    "  if ((dezPunkte > 1) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    theForm.$varname.focus();\n"
    "    return (false);\n"
    "  }\n",
    // OKCheck
    "  if (!theForm.OK[1].checked) {\n"
    "    return (false);\n"
    "  } else {\n"
    "    return (true);\n"
    "  }\n",
    // MinFreiLaenge
    "  if ((theForm.$varname.value.length < $minlaenge) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    theForm.$varname.focus();\n"
    "    return (false);\n"
    "  }\n",
    // maxLaenge
    "  if (theForm.$varname.value != \"\") {\n"
    "    if ((theForm.$varname.value.length > $maxlaenge) [andakttab]) {\n"
    "      [meldung];\n"
    "      [gototab];\n"
    "      theForm.$varname.focus();\n"
    "      return (false);\n"
    "    }\n"
    "  }\n",
    // checkboxMemo
    "  var anzahl = 0;\n"
    "  var boxen = document.getElementsByName(\"$varname[]\");\n"
    "  if (boxen.length == 0) boxen = document.getElementsByName(\"$varname\");\n"
    "  for (var bi = 0; bi < boxen.length; bi++) { if (boxen[bi].checked) anzahl++; }\n"
    "  if ((anzahl == 0) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    location.hash = \"$frageanker\";\n"
    "    return (false);\n"
    "  }\n",
    // RadioMemo
    "  var anzahl = 0;\n"
    "  var knoepfe = document.getElementsByName(\"$varname\");\n"
    "  for (var ri = 0; ri < knoepfe.length; ri++) { if (knoepfe[ri].checked) anzahl++; }\n"
    "  if ((anzahl == 0) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    location.hash = \"$frageanker\";\n"
    "    return (false);\n"
    "  }\n",
    // WahlMinMemo
    "  var anzahl = 0;\n"
    "  var boxen = document.getElementsByName(\"$varname[]\");\n"
    "  if (boxen.length == 0) boxen = document.getElementsByName(\"$varname\");\n"
    "  for (var bi = 0; bi < boxen.length; bi++) { if (boxen[bi].checked) anzahl++; }\n"
    "  if ((anzahl < $minwahl) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    location.hash = \"$frageanker\";\n"
    "    return (false);\n"
    "  }\n",
    // WahlmaxMemo
    "  var anzahl = 0;\n"
    "  var boxen = document.getElementsByName(\"$varname[]\");\n"
    "  if (boxen.length == 0) boxen = document.getElementsByName(\"$varname\");\n"
    "  for (var bi = 0; bi < boxen.length; bi++) { if (boxen[bi].checked) anzahl++; }\n"
    "  if ((anzahl > $maxwahl) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    location.hash = \"$frageanker\";\n"
    "    return (false);\n"
    "  }\n",
    // DropDownMemo
    "  if ((theForm.$varname.selectedIndex < 0) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    theForm.$varname.focus();\n"
    "    return (false);\n"
    "  }\n",
    // DropDownNotFirstMemo
    "  if ((theForm.$varname.selectedIndex == 0) [andakttab]) {\n"
    "    [meldung];\n"
    "    [gototab];\n"
    "    theForm.$varname.focus();\n"
    "    return (false);\n"
    "  }\n",
};

// Entry k - 1 is the marker for "%k" of a message line: "%1" gives $feldname, "%4" gives
// $minlaenge. Changing the order changes the meaning of the placeholders in every language file.
// Apart from $feldname these are the same markers the snippets use for their limits, so one
// replacement by the form scripts fills a limit in both the condition and its alert.
const char* const kMarken[] = {"$feldname", "$minwert", "$maxwert", "$minlaenge", "$minwahl", "$maxlaenge", "$maxwahl"};

} // namespace

// Reads no file: the path is put together only in SetJavaSprache(), so the folder may still be
// changed with SetProgrammOrdner() before that call.
TJavaTemplates::TJavaTemplates(const QString& programmOrdner) : fProgrammOrdner(programmOrdner) {
    // The list gets its full length here and is never resized later, which is what lets Text() and
    // SetJavaSprache() index it by template number without a check.
    for (int k = 0; k < Anzahl; ++k)
        fMeldungen << Alert(QStringLiteral("%1"));
}

// The order of the three steps matters. The placeholders must be replaced first, while a "%" still
// belongs to the message: once blanks have become "%20", the loop would read "%2" in it and
// produce "$minwert0". Then the text is made fit for a script string, and last come the URL codes
// that unescape() turns back in the browser. The blank and the line break at the end are added
// after the coding, so the script sees a plain \n escape. "%8" and "%9" are not placeholders and
// stay in the text.
QString TJavaTemplates::Alert(const QString& meldung) {
    QString s = meldung;
    // Placeholders from the highest number down, so that "%1" does not take the "1" of a "%10".
    for (int k = 7; k >= 1; --k)
        s.replace(QStringLiteral("%%1").arg(k), QLatin1String(kMarken[k - 1]));
    // A message line is a string of the script like every other text: nothing in it ends the string,
    // the script element or the unescape().
    return QStringLiteral("alert(unescape(\"") + TextToUrlCodes(SkriptString(s, true)) + QStringLiteral(" \\n\"))");
}

// Members change only after the file has been read, so a failed call leaves language, loaded flag
// and alerts as they were. It may be called again to switch the language.
bool TJavaTemplates::SetJavaSprache(int sprache, QString* fehler) {
    // Any number other than 2 and 3 selects the "txt" file, not just 1.
    const QString endung = sprache == 2 ? QStringLiteral("eng") : sprache == 3 ? QStringLiteral("frz") : QStringLiteral("txt");
    QString datei = fProgrammOrdner + QStringLiteral("javastrings.") + endung;
    // The fallback covers only a file that does not exist. One that exists but cannot be read ends
    // in the error below, which names the file tried last.
    if (!QFileInfo(datei).isFile())
        datei = fProgrammOrdner + QStringLiteral("javastrings.txt");
    QStringList zeilen;
    if (!ReadTextLines(datei, zeilen)) {
        if (fehler)
            *fehler = QStringLiteral("Datei: %1 nicht gefunden!").arg(datei);
        return false;
    }
    // The requested number is kept even when the fallback supplied the messages: with 3 and no
    // "javastrings.frz", JavaSprache() returns 3 while the alerts are those of "javastrings.txt".
    fJavaSprache = sprache;
    fGeladen = true;
    // Lines are matched by position, so a blank line has to stay in the file as a place holder: it
    // leaves its template's current alert alone and keeps the following lines aligned. A file that
    // is too short does the same for the remaining templates, and lines beyond the last template
    // are ignored.
    for (int k = 0; k < Anzahl && k < zeilen.size(); ++k)
        if (!zeilen.at(k).trimmed().isEmpty())
            fMeldungen[k] = Alert(zeilen.at(k).trimmed());
    return true;
}

// `vorlage` must be a real template; Anzahl lies past the end of both tables. The snippets are not
// all independent: GanzeZahl and KommaZahl read dezPunkte, which CheckZahlzeichen declares and
// counts, so that one has to run before them for the same field. For "12,5" it writes "12.5" back
// and counts 1, which GanzeZahl rejects (1 > 0) and KommaZahl accepts (1 > 1 is false); "1.234,5"
// counts 2 and fails both. The rewritten decimal point also matters to MassMin and MassMax,
// because a script cannot compare "12,5" with a number.
QString TJavaTemplates::Text(Vorlage vorlage) const {
    QString s = QString::fromLatin1(kVorlagen[vorlage]);
    // The alert goes in before the form scripts fill the "$" markers, so those inside the message
    // are still open at this point. OKCheck contains no "[meldung]", so its message line has no
    // effect on the snippet.
    s.replace(QLatin1String("[meldung]"), fMeldungen.at(vorlage));
    return s;
}

} // namespace Webform
