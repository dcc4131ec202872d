// The mobile web form of one survey, without any window: the options record (the classic form's
// options plus the colour sheet and the print button), the section positions, and SeiteErzeugen,
// which fills the page template question by question through the mobile page writer, puts in the
// form scripts and writes the page, its copies beside the survey and the server templates.
#pragma once
#include "webform/core/formularoptionen.h"
#include "webform/core/javatemplates.h"
#include "webform/core/webformular.h"
#include "webform/mobile/mobilhtmlseite.h"

#include <QString>

class TTableForm;

namespace Webform {

// The mobile designer's own version (caption, form footer); the classic form has WebformVersion.
inline const QString MobilVersion = QStringLiteral("6.57");

// The section of every question (";"-joined, from 1) from the section starts "0;<first question of
// section 1>;<of section 2>;...", for `anzahl` questions; empty when `abschnitte` is empty.
QString FragepositionenBerechnen(const QString& abschnitte, const QString& starts, int anzahl);

class TMobilFormular {
public:
    // `programmOrdner` holds the installation ("templates/", "scripte/", the language files).
    TMobilFormular(TTableForm& tf, const QString& programmOrdner);

    TFormularOptionen Optionen;
    QString Farbe = QStringLiteral("default"); // colour sheet orvanto-<Farbe>.css (Farbkompositionen)
    bool DruckButton = false;
    // The suite's temporary folder: tempmobile.htm, the pictures of the preview, the browser-start
    // marker.
    QString TempOrdner;

    // Builds the page from the open survey and writes its files. The options' Dsp record gets the
    // form-file fields (httyp, htfname, struktstr).
    TErzeugung SeiteErzeugen();
    // The page of the last run.
    const QString& Seite() const { return fSeite.Seite; }
    // tempmobile.htm of the last run, and <survey>.html.
    QString VorschauPfad() const;
    QString Htmldatei;

private:
    TTableForm& fTf;
    QString fProgrammOrdner;
    TJavaTemplates fVorlagen;
    TMobilHtmlSeite fSeite;
};

} // namespace Webform
