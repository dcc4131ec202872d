// What the form generation does to the page text and how it writes the form files: the removal of
// the server-template markers, the form to fill in, the insertion of the script and of the step
// indicator style in front of the form element, the form action, and the writing of a form file
// (UTF-8 with byte-order mark, through a save file).
#pragma once
#include "common/settings/dspinfo.h"

#include <QString>

namespace Webform {

// Removes every marker "{--" ... "--}" (an opening "{--" without a closing "--}" loses only its three
// characters) until none is left. Markers in square brackets stay.
QString MarkenEntfernen(const QString& text);

// The form to fill in from the page with markers: without the submit blocks "{--submit--}" ...
// "{--/submit--}", without the table of the OK radio pair and without the closing table behind the
// form.
QString Ausfuellformular(const QString& text);

// Inserts `text` immediately before the first "<form action"; a page without one stays as it is.
// `eingefuegt` tells whether it was inserted.
QString VorFormEinfuegen(const QString& seite, const QString& text, bool* eingefuegt = nullptr);

// Inserts the script before the first "<form action" and fills the slider placeholders
// "{--slidervars--}" and "{--slidervalues--}" from the page writer's slider list (entries joined by
// "|", each a ","-list whose first element is the slider's name). Without "<form action" nothing
// is inserted and nothing is filled.
QString SkriptEinfuegen(const QString& seite, const QString& skript, const QString& sliderWerte);

// Inserts the step indicator style of the installation ("stepindicators.css" in `scripteOrdner`,
// comments removed, tidied) before the first "<form action". A missing file leaves the page as it
// is and sets `hinweis` to "Datei: <path> nicht gefunden!".
QString SchrittanzeigeStilEinfuegen(const QString& seite, const QString& scripteOrdner, QString* hinweis);

// The form action: "mailto:" and the address when the answers go by e-mail; else the server address
// as it is when its path ends in a script (".php", ".pl" or ".cgi" starting within its last five
// characters), else the address with "/" and the collection point's script for its class.
QString FormularAktion(const TDspInfo& dsp, bool serverFormular);

// Writes a form file as UTF-8 with byte-order mark, the text's own line ends, through a save file:
// the old file stays whole when the write fails. False with a German message that names the file.
bool FormularDateiSchreiben(const QString& pfad, const QString& text, QString* fehler);

} // namespace Webform
