// The settings of the questionnaire's RTF export and their style file (<survey>.stv): five fonts
// (title, salutation, question, items, comment), the items side by side, the tick-box text and the
// alignment by blanks or tabs, one "key=value" line each. The same file may hold the paper layout's
// print style in sections ("[Print]" ...); the export reads and writes only its own lines before
// the first section and leaves the rest of the file as it is.
#pragma once
#include "platform/rtf/rtfschreiber.h"

#include <QString>

struct TRtfExportStil {
    TRtfSchrift titel{QStringLiteral("arial"), 14, true, false, false, false, QColor(0, 128, 0)};
    TRtfSchrift anrede{QStringLiteral("arial"), 10, false, true, false, false, QColor(128, 128, 128)};
    TRtfSchrift frage{QStringLiteral("arial"), 11, true, false, false, false, QColor(0, 0, 0)};
    TRtfSchrift items{QStringLiteral("arial"), 10, false, false, false, false, QColor(0, 0, 255)};
    TRtfSchrift kommentar{QStringLiteral("arial"), 10, false, true, false, false, QColor(128, 128, 128)};
    int spalten = 1;                        // items side by side, 1 to 4
    QString kasten = QStringLiteral("[  ]"); // tick-box text, at most 8 characters
    bool tabulator = false;                 // align with tabs (else blanks, one item a row)
};

// A font as the style file writes it: "name;size;styles;colour", e.g. "arial;14;fett;clGreen".
QString SchriftAlsText(const TRtfSchrift& s);
// Reads a font value; false when the size is no number (the font then keeps what it had).
bool SchriftAusText(const QString& text, TRtfSchrift& s);
// The colour in the style file's form: "cl" and its name for the named colours, else "$00BBGGRR".
QString StilFarbeAlsText(const QColor& c);
QColor StilFarbeAusText(const QString& text);
// "14pt; fett; kursiv" for the label beside a font.
QString SchriftBeschreibung(const TRtfSchrift& s);

// Reads the export's lines of a style file; a missing file leaves the settings as they are. A size
// that is no number stops the reading at that line: false with a German message (the lines before
// it are taken).
bool StilDateiLesen(const QString& datei, TRtfExportStil& stil, QString* fehler = nullptr);
// Writes the export's lines: in an existing file each of its lines is replaced where it stands and
// missing "Kasten=" and "Tabulator=" lines are added to the export's part; every other line and
// section stays. A new file gets the eight lines. Written through a temporary file.
bool StilDateiSchreiben(const QString& datei, const TRtfExportStil& stil, QString* fehler = nullptr);
