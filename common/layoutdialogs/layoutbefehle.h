// The paper layout's commands that open the text, block, scale, tick-box and picture-format
// dialogs: each fills its dialog from the survey, places it centred over the layout window 20
// pixels below its top, shows it and stores what the user confirmed. The main program's layout and
// the raw-data list's layout both call these; each returns true when the user confirmed (the
// caller then lays its pages out again).
#pragma once
#include "common/layoutdialogs/koppelraster.h"

#include <QFont>
#include <QString>

class QWidget;
class TTableForm;

// "Hauptüberschrift": info "header"; `header` (the layout's copy) takes the new heading.
bool HauptueberschriftBearbeiten(QWidget* layout, TTableForm& tf, QString* header = nullptr);
// "Anredetext": info "response".
bool AnredetextBearbeiten(QWidget* layout, TTableForm& tf);
// "Abschlusstext": info "appendix".
bool AbschlusstextBearbeiten(QWidget* layout, TTableForm& tf);
// "Zwischentexte" (from question 1) and "Überschriften / Anleitungen" (from the question clicked):
// the dialog stores the texts itself. With `verlinkungen` (the raw-data list's layout) its link bar
// "Verlinkungen" is offered; the overview of the texts is not. Without `ueberschriften` (the screen
// interview's designer) the section heading is not offered.
bool ZwischentexteBearbeiten(QWidget* layout, TTableForm& tf, int startFrage = 1, bool verlinkungen = false,
                             bool ueberschriften = true);
// The web form designers' "Zwischentexte": the overview panel "Übersichten" and the link bar;
// inserted pictures are also copied to `tempBildPfad` (the preview's folder) when not empty.
bool ZwischentexteImWebformular(QWidget* fenster, TTableForm& tf, const QString& tempBildPfad);
// The web form designers' "Hauptüberschrift", "Anredetext" and "Abschlusstext": the heading dialog
// with its picture bar, the salutation dialog with its link and picture bar, and the closing text
// (info "appendix") in that same dialog captioned "Abschlusstext"; pictures also go to
// `tempBildPfad` (the preview's folder) when not empty.
bool HauptueberschriftImWebformular(QWidget* fenster, TTableForm& tf, QString* header, const QString& tempBildPfad);
bool AnredetextImWebformular(QWidget* fenster, TTableForm& tf, const QString& tempBildPfad);
bool AbschlusstextImWebformular(QWidget* fenster, TTableForm& tf, const QString& tempBildPfad);
// The web form designers' profile of the shared picture chooser: web-safe file names, "Übernehmen"
// only once a picture is chosen. Call after LayoutFormenAnlegen().
void LayoutFormenWebProfil();

// The layout's header and footer fonts and its style-changed flag.
struct TKopfFussStil {
    QFont kopf, fuss;
    bool stilGeaendert = false;
};
// "Kopf- und Fußzeile": info "headerline", "footerline", "headerpages", "footerpages" (an empty
// page rule is 0, "alle"); the fonts and the flag come back in `stil`.
bool KopfFussBearbeiten(QWidget* layout, TTableForm& tf, TKopfFussStil& stil);
// "Fragen blocken": blocks into "Gruppe", widths into "MinWert", in one transaction.
bool FragenBlocken(QWidget* layout, TTableForm& tf, const TBlockVariante& variante);
// "Reihenfolge" of the scales.
bool SkalenDarstellungBearbeiten(QWidget* layout, TTableForm& tf);
// The tick-box grey: the level chosen, or -1 after cancel.
int KreuzFarbeWaehlen(QWidget* layout, int level, bool scanner);
// The logo: a picture file chosen, its format chosen, stored as "logo.bmp" in the questionnaire
// folder (a picture of another format passes through `tempOrdner`/temp.bmp). False after cancel or
// an error (reported).
bool LogoLaden(QWidget* layout, TTableForm& tf, const QString& tempOrdner);
