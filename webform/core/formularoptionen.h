// The options of one classic web form, as the designer window holds them: the style values that the
// survey's style file keeps, the switches of the window that are not stored, and the survey's data
// collection point settings. A plain record: the window maps its controls onto it, the page builder
// and the style file read and write it.
#pragma once
#include "common/settings/dspinfo.h"

#include <QString>

namespace Webform {

// Font of one kind of text: name, size step relative to the standard size, bold, italic.
struct TSchrift {
    QString Name = QStringLiteral("Arial");
    int Stufe = 0;
    bool Fett = false;
    bool Kursiv = false;
};

// Background of one kind of text: switched on, colour as six hexadecimal digits RRGGBB.
struct THintergrund {
    bool An = false;
    QString Farbe = QStringLiteral("F0FFFF");
};

// The answer-check modes of the radio buttons on the page "Erweitert".
enum TPruefmodus : int { PruefKeine = 0, PruefMasszahlen = 1, PruefAlle = 2, PruefBestimmte = 3 };

struct TFormularOptionen {
    // --- Page ("Seite") ---
    int Breite = 640;          // text width in pixels
    int GenauBreite = 720;     // the value of the exact-width field ("genau:")
    int Spalten = 2;           // items side by side, 1 to 4
    bool Trennlinie = false;   // separator line between questions
    bool Leerzeile = false;    // empty line between questions
    bool NummernUnsichtbar = false;
    bool CodierungZeigen = false;
    bool KurztexteZeigen = false;  // not stored
    bool RoemischeZeigen = false;  // "IVX in Überschriften zeigen"; not stored
    bool KeineAngabe = false;      // scales get the extra option for no answer
    QString KeineAngabeText = QStringLiteral("k.A.");
    bool UTF8 = false;             // stored only

    // --- Fonts ("Schrift") ---
    TSchrift Kopf;                                   // main heading ("Überschrift")
    TSchrift Anrede{QStringLiteral("Arial"), 0, false, true}; // salutation and closing text
    TSchrift Text;                                   // the page's text font
    TSchrift Anleitung;                              // instructions after a question
    TSchrift Frage{QStringLiteral("Arial"), 0, true, false};  // question texts
    TSchrift Items;                                  // answer items
    TSchrift Hinweis;                                // hints before a question
    TSchrift Zwischen;                               // interim headings

    // --- Backgrounds ---
    THintergrund Seite{false, QStringLiteral("FFFFFF")};
    THintergrund FrageBg{true, QStringLiteral("F0FFF0")};
    THintergrund HinweisBg{true, QStringLiteral("F0F0F0")};
    THintergrund AnleitungBg{true, QStringLiteral("F0F0F0")};
    THintergrund MehrfachBg;
    THintergrund EinfachBg;
    THintergrund SkalaBg;
    THintergrund ZwischenBg;
    THintergrund KopfBg;
    THintergrund AnredeBg;

    // --- Form ("Erweitert") ---
    int Pruefmodus = PruefKeine;
    bool DropDowns = false;        // "Drop-Down-Listen"
    bool Englisch = false;
    bool Franzoesisch = false;
    bool Segmentieren = false;     // paged server template
    QString Segmente;              // first question of every page, ";"-separated
    QString SegmenteStarts;
    bool Weichen = false;          // hidden check box "Weichen einsetzen"; written only
    QString Jumplist;              // page jumps
    QString Absjumplist;
    bool AbschnitteBilden = false; // the form is split into sections
    bool AbschnittSteuerung = false; // jump control ("Fragesteuerung")
    QString Abschnitte;            // "s"/"f"/"p", then the section numbers
    QString AbschnittStarts;       // "0;" and the first question of every section
    QString Jumpcondis;            // jump conditions
    QString Fragepositionen;       // section of every question
    bool ZurueckKnopf = true;      // "[zurück] - Button"
    bool ErsteLetzteKnoepfe = true; // "[<< erste] [letzte >>] - Buttons"
    bool NurLesenSteuerung = false; // "Geschützte Felder"
    QString NurLesenListe;
    QString HiddenListe;
    bool Schieber = false;         // sliders in use
    bool SprunghinweiseZeigen = false; // not stored

    // --- Blocks, preview ---
    bool FrageSpalte = true;       // question blocks show a question column; not stored
    bool BearbeitenZulassen = false; // edit links of the preview ("Fragen bearbeiten")

    // --- The survey's data collection point settings ---
    TDspInfo Dsp;

    // The script language of the form: 1 German, 2 English, 3 French.
    int JavaSprache() const { return Franzoesisch ? 3 : Englisch ? 2 : 1; }
    // Navigation buttons of a form with sections: bit 8 first, 4 back, 2 next, 1 last.
    int ButtonsVis() const {
        return ErsteLetzteKnoepfe && ZurueckKnopf ? 15 : ErsteLetzteKnoepfe ? 11 : ZurueckKnopf ? 6 : 2;
    }
    // The jump control is in force: ticked while sections are built.
    bool IstFragesteuerung() const { return AbschnittSteuerung && AbschnitteBilden; }
};

} // namespace Webform
