// Where the designer window hands over to the option dialogs of the web form that another part of
// the program brings: other texts, imprint, drop-downs, read-only fields, answer checks, sliders,
// sections and jumps, and the reply page. Each hook receives what the window hands that
// dialog and gives back what the user confirmed (true for OK); the window stores the result itself.
// The program fills the hooks at start; a hook left empty means the dialog is not part of this
// program, and the command says so.
#pragma once
#include "common/settings/dspinfo.h"
#include "webform/core/frageoptionen.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace Webform {

// The section dialog: the headings (lines "<n>;<heading>;<first question>"), the stored section
// string, the salutation; back the section string, the start string and whether the user asked
// to define further sections.
struct TAbschnittAuftrag {
    QStringList Ueberschriften;
    QString Abschnitte;
    QString Anrede;
};
struct TAbschnittErgebnis {
    QString Abschnitte;
    QString Starts;
    bool WeitereAbschnitte = false;
};

// The jump table: question count, headings with short texts, the controlling questions (lines
// "<n>;<text>" joined by "|"), the stored jump string, the survey folder and the dialog's width;
// back the jump string and the question-in-section list.
struct TSprungAuftrag {
    int FrageAnzahl = 0;
    QStringList Ueberschriften;
    QString FragenListe;
    QString SteuerString;
    QString ZielOrdner;
    int Breite = 0;
    // The jump proposal from the jump marks of the item texts ("Sprünge aus -> Antworten
    // übernehmen"); stores nothing.
    std::function<QString()> Vorschlag;
};
struct TSprungErgebnis {
    QString SteuerString;
    QString FrageInAbschnitt;
};

struct TDesignerAnschluesse {
    std::function<bool(QWidget*, QString& texte)> sonstigeTexte;          // "Sonstige Texte"
    std::function<bool(QWidget*, QString& text)> autor;                   // "Autor / Impressum"
    std::function<bool(QWidget*, const QStringList& typen, const QStringList& texte, QString& dropdownstr)> dropDowns;
    std::function<bool(QWidget*, const QStringList& typen, const QStringList& texte, QString& nurlesen,
                       QString& hidden)>
        schreibschutz;
    std::function<bool(QWidget*, const QStringList& typen, const QStringList& texte, TPruefListen& listen)>
        feldpruefungen;
    std::function<bool(QWidget*, const QVector<TSchieberKandidat>& kandidaten, TSchieberErgebnis& ergebnis)> schieber;
    std::function<bool(QWidget*, const TAbschnittAuftrag&, TAbschnittErgebnis&)> abschnitte;
    std::function<bool(QWidget*, const TSprungAuftrag&, TSprungErgebnis&)> sprungsteuerung;
    // The reply page of the collection point: edits a copy of the settings.
    std::function<bool(QWidget*, TDspInfo& info)> rueckmeldeseite;
};

// The hooks of the running program.
TDesignerAnschluesse& DesignerAnschluesse();

// Tells the user that `was` is not part of this program.
void NichtEnthalten(const QString& was);

} // namespace Webform
