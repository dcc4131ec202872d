// The classic web form of one survey as the designer builds it, without any window: the options
// (what the window holds), the page builder FormularVorbereiten that turns the survey and the
// options into one page with its script, the generation HtmlSeiteErzeugen that writes the form
// files, and the style file. The designer window, its dialogs and the mobile writer work through
// this class; it asks nothing and shows nothing, failures come back as German texts.
#pragma once
#include "webform/core/arbeitsdateien.h"
#include "webform/core/formularoptionen.h"
#include "webform/core/formularskript.h"
#include "webform/core/htmlseite.h"
#include "webform/core/javatemplates.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class TTableForm;

namespace Webform {

// The version text of the generated forms (imprint, page builder).
inline const QString WebformVersion = QStringLiteral("6.60");

// One question as the page builder reads it, in one pass over the questions table.
struct TWebFrage {
    int Nr = 0;
    QChar Typ = QLatin1Char('f');
    QString Frage, Kurztext, Anleitung, Kommentar, Ueberschrift, Items, Dropdowntext, SliderLeftText, SliderRightText;
    int Itemcount = 0, MinSkala = 0, MaxSkala = 0, Stellen = 0, Gruppe = 0, Datumsfeld = 0;
    double MinWert = 0, MaxWert = 0;
    bool descending = false, different = false, noCenter = false, Sonstiges = false, nurlesen = false, hidden = false,
         Dropdown = false, Slider = false, SliderWertanzeige = false, SliderLabelanzeige = false, Mandatory = false;
};

// Reads questions 1 .. question count of the open survey. False with `fehler` when it cannot.
bool WebFragenLesen(TTableForm& tf, QVector<TWebFrage>& fragen, QString* fehler);

// The kind of the page writer for a type letter.
TFrageArt FrageArtVonTyp(QChar typ);

// What one generation did.
struct TErzeugung {
    bool ok = false;
    QString fehler;          // why it stopped (German, names the file)
    QString hinweis;         // a message that did not stop it (a missing style file, say)
    QStringList dateien;     // the files written, in order
    QString htmPfad;         // the static form <survey>.htm
    QString vorschauPfad;    // temp.htm
    bool serverFormular = false;
};

class TWebFormular {
public:
    // `programmOrdner` holds the installation ("scripte/", the language files, the default style).
    TWebFormular(TTableForm& tf, const QString& programmOrdner);
    ~TWebFormular();

    TFormularOptionen Optionen;
    // Where the browser-start marker is written (the temporary folder the launcher watches).
    QString TempOrdner;

    QString ProgrammOrdner() const { return fProgrammOrdner; }
    QString ScripteOrdner() const { return fProgrammOrdner + QStringLiteral("scripte/"); }
    TJavaTemplates& JavaTemplates() { return fVorlagen; }

    // The form is a server template (the collection point fills it).
    bool IstServerFormular() const;

    // Builds the page named `seitenName` from the open survey: afterwards Seite() holds the page
    // lines, Skript() the script, and the options' Dsp record the form-file fields (pages, httyp,
    // htfname, struktstr). False with `fehler` when the questions or a script file of the
    // installation cannot be read.
    bool FormularVorbereiten(const QString& seitenName, QString* fehler);
    const THTMLSeite* Seite() const { return fSeite.get(); }
    QString Skript() const { return fSkript ? fSkript->Text() : QString(); }
    // Values the last build found.
    QString TanBeschriftung() const { return fTanBeschriftung; }
    int FrageSpaltenbreite() const { return fFrageSpaltenbreite; }
    bool Abschickkontrolle() const { return fAbschickkontrolle; }
    QString Hinweis() const { return fHinweis; }

    // Builds the page and writes the form files of its mode into the survey's folder, the preview
    // temp.htm and the browser-start marker.
    TErzeugung HtmlSeiteErzeugen();
    QString HTMLVorschauseite() const { return fVorschau; }
    // Removes the scratch files the generations wrote into the survey's folder (the preview
    // temp.htm and the form to fill in tofill.htm), once the survey is closed, where they are still
    // as this window last wrote them (another designer on a survey of the same folder may have
    // written its own since); the form files stay.
    void ArbeitsdateienEntfernen();

    // --- Style file ---
    // Reads the style file into the options (a missing one is made from the default style file
    // first). False with `fehler` when it cannot be read or made.
    bool StilLaden(const QString& pfad, QString* fehler);
    // Writes the options into the style file, the jump conditions into the survey's info memo and,
    // for the survey's own style file, the data collection point settings into its .edq.
    bool StilSpeichern(const QString& pfad, QString* fehler);
    // Writes the data collection point settings into the survey's .edq (nothing without a survey). They are
    // no part of the style: closing keeps them whatever is done with the style.
    bool DspInfoSpeichern(QString* fehler);
    bool StilChanged = false;
    QString StilName;        // the style edit field: file name without folder and extension
    // The default style file (setting htmlstyle; program folder + "orvanto4.stw" without it).
    QString StandardStil;

private:
    void frageAufbauen(const TWebFrage& f, bool letzte, bool numeriert, const QString& modus);
    QString abschnittsModus(bool anredeGeschrieben) const;

    TTableForm& fTf;
    QString fProgrammOrdner;
    TJavaTemplates fVorlagen;
    std::unique_ptr<THTMLSeite> fSeite;
    std::unique_ptr<TFormularSkript> fSkript;
    QString fTanBeschriftung, fHinweis, fVorschau;
    TArbeitsdateien fArbeitsdateien; // temp.htm and tofill.htm as written
    int fFrageSpaltenbreite = 0;
    bool fAbschickkontrolle = false;
    QChar fServerCl = QLatin1Char('x');
    // Working values of a build.
    int aktsegment = 0, prevsegment = 0, aktAbschnittNr = 0, prevAbschnittNr = 0, alteGruppe = 0;
    bool erste1 = true;
    QStringList fSegmentListe, fAbschnittStarts;
};

} // namespace Webform
