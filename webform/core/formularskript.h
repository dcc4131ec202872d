// The one script element of a classic form: the common functions, the section navigation with the
// designer's jump conditions, and the validator OV_Validator with one block of checks per question
// (and, in paged server templates, the page markers and next-page assignments the data collection
// point evaluates). The page builder calls the operations in page order; the form generation puts
// the finished text in front of the form element.
#pragma once
#include "webform/core/formularoptionen.h"
#include "webform/core/javatemplates.h"
#include "webform/core/skripttext.h"

#include <QString>
#include <QStringList>

namespace Webform {

// The common functions of a form's page: the installation's "basis_funcs_classic.js" (or, for the
// mobile form, "basis_funcs_mobile.js") of `scripteOrdner`, its line "{--basis_funcs--}" replaced
// by the functions both forms share (compiled in). False with "Datei: ... nicht gefunden!" when
// the file cannot be read.
bool BasisSkriptLesen(const QString& scripteOrdner, bool mobil, QStringList& zeilen, QString* fehler = nullptr);

class TFormularSkript {
public:
    // `scripteOrdner` holds the script files of the installation (with a trailing "/").
    TFormularSkript(const TFormularOptionen& optionen, const TJavaTemplates& vorlagen, const QString& scripteOrdner);

    // State the page builder keeps current while it walks through the questions.
    QStringList dropdownListe;  // per question "x" or "-" (item n = question n + 1 ... index n - 1)
    QStringList zwangListe;     // mandatory questions, same form
    QString typBuchstaben;      // type letter of every question, question n at index n - 1
    QString Abschnitte;         // section string as the page shows it
    QString Fragepositionen;
    int aktAbschnittNr = 0;     // section of the question being written
    bool segmentiert = false;   // a paged server template
    QString Segmente;
    QString tanbeschriftung;
    // The script of a mobile form: its own common functions, the section script kept apart
    // (TabScriptErzeugen), anchors by question number, and the choice limits of multiple choice and
    // the length limits of free text rounded half to even.
    bool Mobil = false;
    // List answers (type "A") are drop-downs whatever the drop-down option: checked and jumped
    // from as drop-downs (the mobile form writes them so).
    bool ListenAlsDropDown = false;

    // Starts the script (calendar script when a question uses the date field, common functions,
    // section script, validator head). False with `fehler` when a script file of the installation
    // is missing; the build stops there.
    bool SkriptBeginnen(bool datumsfeld, QString* fehler);
    // The page markers and next-page assignments of a page change (paged server templates only).
    void SeitenSprungSchreiben(int seite);
    // The checks of one question, by check mode and question kind. Without `pruefen` (a question
    // that has no control the respondent can change) only a page change is written.
    void FeldPruefungSchreiben(int nr, int gruppe, int typ, double minwert, double maxwert, int stellen, int aktseg,
                               int prevseg, const QString& feldname, bool pruefen = true);
    // Appends one check snippet filled for question `nr` (the page builder's TAN checks).
    void VorlageAnhaengen(TJavaTemplates::Vorlage vorlage, int nr, int gruppe, const QString& feldname,
                          const TPlatzhalter& werte = {});
    // Ends the validator and the script element; `aktuelleSeite` is the last page of a paged form.
    void SkriptAbschliessen(int aktuelleSeite);

    const QString& Text() const { return fText; }

    // The section script: the installation's tabcontrol.js with the steps of the sections, the
    // jump conditions, the section of every question and the form name filled in. A null text with
    // `fehler` when the file is missing.
    QString TabScriptErzeugen(QString* fehler) { return abschnittsSkript(fehler); }

    // The jump conditions of the section script: for every option with a jump, the lines that set
    // the forward step of its section and the backward step of the landing section. Targets that
    // are no number count as empty (an empty first target means no jump).
    static QString Sprungbedingungen(const QString& jumpcondis, const QString& abschnitte,
                                     const QString& fragepositionen, const QStringList& dropdownListe,
                                     bool dropdowns, const QString& typBuchstaben,
                                     bool listenAlsDropDown = false);

private:
    void zeilen(const QString& text);
    bool gesetzt(const QStringList& liste, int nr) const;
    // Question `nr` is written as a drop-down.
    bool alsDropDown(int nr) const;
    QString abschnittsSkript(QString* fehler);
    void anhaengen(const QString& vorlage, int nr, int gruppe, const QString& feldname, const TPlatzhalter& werte);
    void zahlPruefung(int nr, int gruppe, double minwert, int stellen, bool zwang, const QString& feldname);

    const TFormularOptionen& fOpt;
    const TJavaTemplates& fVorlagen;
    QString fScripteOrdner;
    QString fText;
};

} // namespace Webform
