// The steps the classic and the mobile designer window share: the question option dialogs with
// what is stored after them, the imprint and other texts, the texter window, the first step of the
// answer destination button for a registered survey, and the TAN extension with its upload. Each
// takes the window that owns its dialogs and the open survey; the window refreshes itself after.
#pragma once
#include "common/settings/dspinfo.h"
#include "webform/core/formularoptionen.h"

#include <QString>

#include <functional>

class QWidget;
class TDSPConnect;
class TTableForm;

namespace Webform {

// The option dialogs through the designer's hooks; true when the user confirmed and the result
// was stored in the survey (a failed store is reported).
bool DropDownsWaehlen(QWidget* owner, TTableForm& tf);
bool SchreibschutzWaehlen(QWidget* owner, TTableForm& tf);
bool FeldpruefungenWaehlen(QWidget* owner, TTableForm& tf);

// The text dialogs of the page "Texte": 0 main heading (also into `header`), 1 salutation,
// 2 closing text, 3 imprint, 4 interim texts, 5 other texts; true when the user confirmed. After 4,
// and after 1 while no sections are formed, the window re-aligns its sections. Heading, salutation
// and closing text open with their picture (and link) bars; pictures inserted there and into the
// interim texts are also copied to `bildOrdner` (the preview's folder) when not empty.
enum TTextDialog { tdUeberschrift, tdAnrede, tdAbschluss, tdAutor, tdZwischentexte, tdSonstige };
bool TextDialogOeffnen(QWidget* owner, TTableForm& tf, int welcher, QString* header,
                       const QString& bildOrdner = QString());

// The imprint (first line of info "copyright", "<br>" shown as line breaks) and the other texts
// of the survey; true when changed.
bool AutorBearbeiten(QWidget* owner, TTableForm& tf);
bool SonstigeTexteBearbeiten(QWidget* owner, TTableForm& tf);

// The texter window over the survey, 100 narrower and 200 lower than `owner`; the questions are
// read again afterwards.
void TexterOeffnen(QWidget* owner, TTableForm& tf, const QString& befragung);

// The text of the hint file `datei` in the installation's folder "doc", else `ersatz`.
QString DocHinweis(const QString& programmOrdner, const QString& datei, const QString& ersatz);

// Switching sections on: question 1 gets the heading "- Erster Abschnitt (ergänzt) -" when it has
// none, and the user is told; true when it was added.
bool ErstenAbschnittSichern(TTableForm& tf, const QString& programmOrdner);

// The section dialog (hook "abschnitte") over the survey's headings, or without showing it the
// sections the headings give. On acceptance the options take the section strings and the section
// of every question, and `weitere` tells whether the user asked to define further sections (the
// interim-texts dialog comes next); the caller saves its settings.
bool AbschnitteWaehlen(QWidget* owner, TTableForm& tf, TFormularOptionen& o, bool zeigen, bool& weitere);

// The jump dialog (hook "sprungsteuerung", as wide as `breite`) for a survey of more than 2
// sections: on acceptance the options take the jump string ("- Ziel ist" as "X") and the section of
// every question. With fewer sections the user is asked whether to define further sections
// (`weitere`), and jump control is off. `vorschlag` gives the jump proposal from the answers' jump
// marks ("Sprünge aus -> Antworten übernehmen"); without one the dialog reads the notes alone.
enum class TSprungLage { Festgelegt, OhneDialog, ZuWenigeAbschnitte };
TSprungLage SprungsteuerungFestlegen(QWidget* owner, TTableForm& tf, TFormularOptionen& o, const QString& zielOrdner,
                                     int breite, bool zeigen, const QString& programmOrdner, bool& weitere,
                                     std::function<QString()> vorschlag = {});

// Starts the QR code maker `qr_maker` of `programmOrdner`, when installed, with one argument: the
// form address, the window's left and top edge + 100 and, when given, the survey folder, joined by
// ";". It leaves its picture on the clipboard.
void QrCodeMacherStarten(const QString& programmOrdner, const QString& adresse, const QWidget* fenster,
                         const QString& ordner = QString());

// Asks for both passwords with the password dialog, unless the settings hold a survey password.
bool DspKennworteHolen(QWidget* owner, const TDspInfo& d, const QString& titel, const QString& hinweis, QString& pw,
                       QString& spw);

// The answer destination button for a survey registered on its collection point: "Dort löschen?"
// with yes (the delete wizard over `dsp` with the settings `d`), no (only cut the link: the .edq
// flag and `d.FbgRegistered` cleared) or cancel.
struct TRegistrierungFrage {
    bool datenGeaendert = false; // the wizard changed the survey's data there
    bool abgemeldet = false;     // the wizard deleted the survey there
};
TRegistrierungFrage RegistrierteBefragungFragen(QWidget* owner, TDSPConnect& dsp, TDspInfo& d,
                                                const QString& befragung);

// "TANs erweitern" for answer destination classes z and v with TANs: the TAN generator program
// `orvtan` in `programmOrdner` when installed and wanted, else the TAN list dialog; a changed
// .tan file goes to the collection point and its lists come back. `status` gets the first line of
// a failure.
void TansErweiternAblauf(QWidget* owner, TDSPConnect& dsp, const TDspInfo& d, const QString& befragung,
                         const QString& programmOrdner, const std::function<void(const QString&)>& status = {});

} // namespace Webform
