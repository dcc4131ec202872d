// The dialogs the paper layout's commands open: text dialogs, blocks, scales, tick-box grey, the
// logo picture (the suite's layout dialogs, filled in from the start) and the question builder
// for one question, which the programs that bring it fill in at start (main.cpp). A command whose
// hook is empty tells the user so and changes nothing. Each hook returns true when the user
// confirmed (the layout then builds its pages again); tests put in their own.
#pragma once
#include <QFont>
#include <QString>

#include <functional>

class QWidget;
class TTableForm;

struct TKopfFussSchriften {
    QFont kopf, fuss;          // name, point size and style of the header and footer lines
    bool stilGeaendert = false;
};

struct TGestaltungsDialoge {
    // "Hauptüberschrift": the survey's info "header"; `header` takes the new heading.
    std::function<bool(QWidget* layout, TTableForm& tf, QString* header)> Hauptueberschrift;
    // "Anredetext" (info "response") and "Abschlusstext" (info "appendix").
    std::function<bool(QWidget* layout, TTableForm& tf)> Anredetext, Abschlusstext;
    // "Zwischentexte" and "Überschriften / Anleitungen" from a question on.
    std::function<bool(QWidget* layout, TTableForm& tf, int startFrage)> Zwischentexte;
    // "Kopf- und Fußzeile": header and footer texts and page rules in the survey's info, the
    // fonts and the style-changed flag in `schriften`.
    std::function<bool(QWidget* layout, TTableForm& tf, TKopfFussSchriften& schriften)> KopfFuss;
    // "Fragen blocken" with the question types that may be blocked ("sa" with the rule that a
    // question of more than 7 items and a second item text is marked "x"; or "s").
    std::function<bool(QWidget* layout, TTableForm& tf, const QString& koppelTypen, bool xRegel)> FragenBlocken;
    // "Reihenfolge" of the scales.
    std::function<bool(QWidget* layout, TTableForm& tf)> SkalenDarstellung;
    // The tick-box grey level chosen, -1 after cancel.
    std::function<int(QWidget* layout, int level, bool scanner)> KreuzFarbe;
    // A logo picture chosen, converted and stored as logo.bmp in the questionnaire folder.
    std::function<bool(QWidget* layout, TTableForm& tf, const QString& tempOrdner)> LogoLaden;
    // "Frage bearbeiten": the question builder for question `frage` (restricted when the survey
    // has answers).
    std::function<bool(QWidget* layout, TTableForm& tf, int frage)> FrageBearbeiten;
};

// The hooks of the running program.
TGestaltungsDialoge& GestaltungsDialoge();
