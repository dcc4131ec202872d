// The style file of a web form (the survey's <survey>.cfg, or a style template .stw): the keys of
// the sections "Web", "WebColors" and "WebForm" read into and written from the options, the width
// buttons of the page "Seite", the recent fonts, the colour compositions of the installation and
// the pictures of a user page template.
#pragma once
#include "webform/core/formularoptionen.h"

#include <QString>
#include <QStringList>

class TIniFile;

namespace Webform {

// Every stored key into the options; a missing key gives its default.
void StilLesen(const TIniFile& ini, TFormularOptionen& o);
// Every stored key from the options ("segmenting" is never written).
void StilSchreiben(TIniFile& ini, const TFormularOptionen& o);

// The width button a text width ticks, and what the exact-width field then shows.
enum TBreitenKnopf { KnopfSmartphone, KnopfSchmal, KnopfNormal, KnopfBreit, KnopfGenau };
TBreitenKnopf BreitenKnopf(int breite);
// The exact-width field after a style file set `breite`: 1140 beside a standard width, the width
// itself beside "genau:", unchanged (`bisher`) beside "Smartphone (400)".
int GenauFeld(int breite, int bisher);

// The recently chosen font names (at most six, the latest first).
class TLetzteSchriften {
public:
    QStringList Namen{QStringLiteral("Arial"), QStringLiteral("Tahoma"), QStringLiteral("Trebuchet MS")};
    void Gewaehlt(const QString& name);
};
// Sets the font of a text kind (1 main heading, 2 salutation and closing text, 3 hints before a
// question, 4 questions, 5 instructions after a question, 6 items, 7 interim headings); an empty
// name becomes "Arial". The name joins the recent fonts.
void SchriftWaehlen(TFormularOptionen& o, int art, const QString& name, TLetzteSchriften& letzte);

// The names of the colour compositions ("default" first).
const QStringList& Farbkompositionen();
// Takes the background colours of a colour composition of the installation (program folder +
// "scripte/farben/orvanto-<name>.css"). False with the message "Die CSS-Datei: ... gibt es nicht!"
// when the name or its file is unknown; the colours then stay.
bool FarbkompositionLaden(const QString& programmOrdner, const QString& name, TFormularOptionen& o,
                          QString* fehler);

// The src values of the picture tags of an HTML page, as written (";"-joined by the caller).
QStringList BildQuellen(const QString& html);
// Whether a picture source is a relative path inside the page's folder: no drive, no scheme, no
// leading slash, no ".." step.
bool RelativerBildpfad(const QString& src);
// Copies the pictures of a user page template into the survey folder: only relative names inside
// the template's folder (no scheme, no root, no ".." step) whose file exists there, each to the
// same relative place, overwriting. Returns the src values of the template (all of them); false in
// `ok` when a copy failed.
QStringList VorlagenBilderKopieren(const QString& vorlage, const QString& zielordner, bool* ok = nullptr);

} // namespace Webform
