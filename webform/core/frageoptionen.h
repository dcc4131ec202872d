// The per-question options of the web form as the designer keeps them: what its dialogs are handed
// (type list, question texts, flag lists, limits, slider candidates, block lists) and where their
// results are stored (fields of the questions table, the info table, the options record). Sections
// and jump control are re-aligned here after the heading texts changed. No windows: the designer
// window opens the dialogs and calls these functions with what they returned.
#pragma once
#include "common/layoutdialogs/abschnittsregeln.h"
#include "webform/core/formularoptionen.h"

#include <QString>
#include <QStringList>
#include <QVector>

class TTableForm;

namespace Webform {

// Item `i` (from 0) of a flag list ("x;-;x;..."): true for "x".
bool ListenFlag(const QString& liste, int i);

// Per question, in question order: the type letter and the number of items ("a5").
QStringList TypListe(TTableForm& tf);
// Per question its question text as the question list holds it.
QStringList FrageTexte(TTableForm& tf);

// Stores the drop-down choice (one flag per question) for every question whose type is neither "A"
// nor "F", then reads the question list again.
bool DropDownsSpeichern(TTableForm& tf, const QString& dropdownstr, QString* fehler = nullptr);
// Stores read-only and hidden for free-text questions (types "f", "F"); every other question gets
// both off. Reads the question list again.
bool SchreibschutzSpeichern(TTableForm& tf, const QString& nurlesenstr, const QString& hiddenstr,
                            QString* fehler = nullptr);

// The lists of the answer-check dialog: per question its minimum and maximum ("0.##" for the types
// A, a, f, m, s, w; "0" for F; empty otherwise) and the mandatory flags.
struct TPruefListen {
    QStringList Min, Max;
    QString Zwang;
};
TPruefListen PruefListen(TTableForm& tf);
// Stores minimum, maximum and mandatory of every question whose items changed; reads the question
// list again. `geaendert` tells whether any question changed.
bool PruefungenSpeichern(TTableForm& tf, const TPruefListen& alt, const TPruefListen& neu, bool* geaendert = nullptr,
                         QString* fehler = nullptr);

// A question the slider dialog offers: number questions without decimals and scale questions.
struct TSchieberKandidat {
    int Nr = 0;
    QString Text;
    QString TypZeile;         // type entry; upper case for a descending scale; "-<group>" for a grouped scale
    bool Slider = false, Wert = false, Label = false;
    QString Links, Rechts;    // end labels
    QChar Typ;
    bool Absteigend = false;
};
QVector<TSchieberKandidat> SchieberKandidaten(TTableForm& tf);
// What the slider dialog returned: per candidate (in order) the three flags, and the label text
// (entries "<question>;<left>><right>" joined by "´").
struct TSchieberErgebnis {
    QVector<bool> Slider, Wert, Label;
    QString Beschriftungen;
};
// Stores the slider flags of every question (candidates from the result, all others off) and the
// end labels; reads the question list again.
bool SchieberSpeichern(TTableForm& tf, const QVector<TSchieberKandidat>& kandidaten, const TSchieberErgebnis& e,
                       QString* fehler = nullptr);

// The lists of the block dialog, each joined by "|", one item per question.
struct TBlockListen {
    QString Texte, Typen, Gruppen, Breiten;
    int FrageSpaltenbreite = 0;
    bool FrageSpalte = true;
    int MaxFrageSpaltenbreite = 0;
};
// `cfgPfad` is the survey's style file (its value "itemcols" of section "Formoptions" gives the
// widths when present); `textBreite` the form's text width.
TBlockListen KoppelListen(TTableForm& tf, const QString& cfgPfad, int frageSpaltenbreite, bool frageSpalte,
                           int textBreite);
// Stores group numbers and widths (number and free-text questions in "MinSkala", the other coupling
// types in "MinWert"), hands a block's slider settings from its first question to the number and
// scale questions of the block, and the question column width to the info value "colwidth".
bool KoppelnSpeichern(TTableForm& tf, const QString& gruppen, const QString& breiten, int frageSpaltenbreite,
                      QString* fehler = nullptr);

// --- Sections ---

// The first question of every section (the third item of each heading line).
QStringList AbschnittAnfaenge(TTableForm& tf);
// For every question (1 .. question count) the number of sections that begin at or before it,
// ";"-joined.
QString FragePositionen(const QStringList& anfaenge, int frageAnzahl);

// The section strings the section dialog makes from the headings (lines "<n>;<heading>;<first
// question>"): the salutation's mode letter (the first character of `gespeichert`: "s" separate,
// "p" permanent, "f" in the first section; "p" without a salutation of more than two characters,
// "s" when nothing was chosen) followed by the section numbers, and "0" followed by the first
// question of every section.
using ::TAbschnittStrings;
TAbschnittStrings AbschnittStrings(const QStringList& ueberschriften, const QString& gespeichert, const QString& anrede);

struct TAbgleich {
    bool geaendert = false;      // the sections moved: starts, sections and positions renewed, jumps cleared
    bool sprungsteuerungAus = false; // fewer than 3 sections: jump control off
};
// Re-aligns the section fields of `o` with the headings of the survey.
TAbgleich AbschnitteAbgleichen(TTableForm& tf, TFormularOptionen& o);
// The jump proposal from the jump marks in the item texts, put into `o.Jumpcondis`, when the survey
// has more than one choice question of the types a, w, s, F; otherwise empty and nothing changes.
QString AusEintraegen(TTableForm& tf, TFormularOptionen& o);

} // namespace Webform
