// The paper layout's dialog commands.
#include "common/layoutdialogs/layoutbefehle.h"

#include "common/base/prompt.h"
#include "common/layoutdialogs/abs_kommentardlg.h"
#include "common/layoutdialogs/anreddlg.h"
#include "common/layoutdialogs/bitmapkonvert.h"
#include "common/layoutdialogs/dlg_bildformat.h"
#include "common/layoutdialogs/headdlg.h"
#include "common/layoutdialogs/textdialoge.h"
#include "common/layoutdialogs/uabschlussdlg.h"
#include "common/layoutdialogs/ucrossboxcolordlg.h"
#include "common/layoutdialogs/uholegrafikdlg.h"
#include "common/layoutdialogs/ukoppelfragendlg.h"
#include "common/layoutdialogs/ukopffussdlg.h"
#include "common/layoutdialogs/uskalendarstelldlg.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QDir>
#include <QLineEdit>

using namespace SurveySchema;

namespace {

// Fits the dialog to its contents before placing it, so the placement works with the final size.
// The callers compare the result with 1, the value of QDialog::Accepted.
int zeigen(QDialog& dlg, QWidget* layout) {
    dlg.adjustSize();
    PlaceOverOwner(&dlg, layout, 20);
    return RunModal(&dlg);
}

// Reports a failure to the user itself and returns false, so callers can chain calls with && and
// need no message of their own.
bool infoSpeichern(TTableForm& tf, const QString& feld, const QString& text) {
    if (tf.SetInfo(feld, text))
        return true;
    AskUser(QStringLiteral("Der Text konnte nicht gespeichert werden!\r\n%1").arg(tf.LastError()), mtError, mbOK);
    return false;
}

// The heading dialog; with `grafiken` its picture bar, whose pictures also go to `tempBildPfad`.
bool ueberschriftBearbeiten(QWidget* fenster, TTableForm& tf, QString* header, bool grafiken,
                            const QString& tempBildPfad) {
    THeaderForm dlg(fenster);
    // A given `header` takes precedence over the stored heading, so text the caller holds but has
    // not saved is what gets edited.
    dlg.Edit1->setText(header ? *header : tf.GetInfo(Info::header));
    dlg.Setgrafiken(grafiken);
    dlg.TempGPfad = tempBildPfad;
    if (zeigen(dlg, fenster) != 1)
        return false;
    // The caller's string is updated before the save; if saving fails, it already holds the new
    // text although the function returns false.
    if (header)
        *header = dlg.Edit1->text();
    return infoSpeichern(tf, Info::header, dlg.Edit1->text());
}

// The salutation dialog on info `feld` under `titel`; with `grafiken` its link and picture bar.
bool anredeDialog(QWidget* fenster, TTableForm& tf, const QString& feld, const QString& titel, bool grafiken,
                  const QString& tempBildPfad) {
    TAnrededialog dlg(fenster);
    dlg.setWindowTitle(titel);
    dlg.SetText(tf.GetInfo(feld));
    dlg.SetGrafiken(grafiken);
    dlg.tempGPfad = tempBildPfad;
    // The short circuit stores the text only after an accepted dialog; a cancel and a failed save
    // both return false.
    return zeigen(dlg, fenster) == 1 && infoSpeichern(tf, feld, dlg.Text());
}

} // namespace

bool HauptueberschriftBearbeiten(QWidget* layout, TTableForm& tf, QString* header) {
    // The picture bar is hidden on this path, so an empty path for temporary pictures is enough.
    return ueberschriftBearbeiten(layout, tf, header, false, QString());
}

bool AnredetextBearbeiten(QWidget* layout, TTableForm& tf) {
    return anredeDialog(layout, tf, Info::response, QStringLiteral("Anredetext"), false, QString());
}

bool HauptueberschriftImWebformular(QWidget* fenster, TTableForm& tf, QString* header, const QString& tempBildPfad) {
    return ueberschriftBearbeiten(fenster, tf, header, true, tempBildPfad);
}

bool AnredetextImWebformular(QWidget* fenster, TTableForm& tf, const QString& tempBildPfad) {
    return anredeDialog(fenster, tf, Info::response, QStringLiteral("Anredetext"), true, tempBildPfad);
}

bool AbschlusstextImWebformular(QWidget* fenster, TTableForm& tf, const QString& tempBildPfad) {
    // Uses the salutation dialog on the closing text. It edits the same info entry as
    // AbschlusstextBearbeiten, so the web form and the paper layout share one text.
    return anredeDialog(fenster, tf, Info::appendix, QStringLiteral("Abschlusstext"), true, tempBildPfad);
}

// The paper layout has its own dialog for the closing text, without the link and picture settings
// of the web form's.
bool AbschlusstextBearbeiten(QWidget* layout, TTableForm& tf) {
    TAbschlussDlg dlg(layout);
    dlg.SetText(tf.GetInfo(Info::appendix));
    return zeigen(dlg, layout) == 1 && infoSpeichern(tf, Info::appendix, dlg.Text());
}

bool ZwischentexteBearbeiten(QWidget* layout, TTableForm& tf, int startFrage, bool verlinkungen,
                             bool ueberschriften) {
    // The dialog gets the survey itself and nothing is stored here, so the result just tells
    // whether it was accepted.
    TAbsKommentarDlg dlg(layout, &tf);
    dlg.SetWebProfil(verlinkungen);
    dlg.SetGrafiken(false);
    dlg.SetUeberschriften(ueberschriften);
    dlg.SetStartFrage(startFrage);
    return zeigen(dlg, layout) == 1;
}

bool ZwischentexteImWebformular(QWidget* fenster, TTableForm& tf, const QString& tempBildPfad) {
    // Start question and headings are not set on this path, so the dialog's own defaults apply.
    TAbsKommentarDlg dlg(fenster, &tf);
    dlg.SetWebProfil(true);
    dlg.SetGrafiken(true);
    dlg.TempGPfad = tempBildPfad;
    return zeigen(dlg, fenster) == 1;
}

// Takes effect only once the shared picture dialog exists. Nothing is remembered for a dialog
// created later, so a call made too early is lost.
void LayoutFormenWebProfil() {
    if (HoleGrafikDlg)
        HoleGrafikDlg->SetWebProfil(true);
}

bool KopfFussBearbeiten(QWidget* layout, TTableForm& tf, TKopfFussStil& stil) {
    TKopfFussDlg dlg(layout);
    dlg.SetKopfText(tf.GetInfo(QStringLiteral("headerline")));
    dlg.SetFussText(tf.GetInfo(QStringLiteral("footerline")));
    dlg.SetHeaderPages(SeitenRegel(tf.GetInfo(QStringLiteral("headerpages"))));
    dlg.SetFooterPages(SeitenRegel(tf.GetInfo(QStringLiteral("footerpages"))));
    dlg.SetHeadfont(stil.kopf);
    dlg.SetFootfont(stil.fuss);
    dlg.Setstilneu(stil.stilGeaendert);
    if (zeigen(dlg, layout) != 1)
        return false;
    // The style goes back to the caller only after acceptance, but before the texts are saved, so
    // it is changed even when a save below fails.
    stil.stilGeaendert = dlg.stilneu();
    stil.kopf = dlg.Headfont();
    stil.fuss = dlg.Footfont();
    // The four entries are saved one by one and the chain ends at the first failure: if
    // "footerline" fails, "headerline" is already stored and the two page rules are not tried.
    return infoSpeichern(tf, QStringLiteral("headerline"), dlg.KopfText()) &&
           infoSpeichern(tf, QStringLiteral("footerline"), dlg.FussText()) &&
           infoSpeichern(tf, QStringLiteral("headerpages"), QString::number(dlg.HeaderPages())) &&
           infoSpeichern(tf, QStringLiteral("footerpages"), QString::number(dlg.FooterPages()));
}

bool FragenBlocken(QWidget* layout, TTableForm& tf, const TBlockVariante& variante) {
    const TKoppelListen l = FragenBlockenListen(tf, variante);
    tf.SetKoppelTypen(variante.koppelTypen);
    TKoppelFragenDlg dlg(layout);
    // The allowed letters and the type codes have to be in the dialog before the block list,
    // because the grid decides from them which rows to lock.
    dlg.SetKoppelTypen(variante.koppelTypen);
    dlg.SetFragStr(l.fragen);
    dlg.SetTypStr(l.typen);
    dlg.SetKoppelStr(l.bloecke);
    dlg.Setspbrstr(l.breiten);
    if (zeigen(dlg, layout) != 1)
        return false;
    QString fehler;
    // No `minSkalaTypen` are passed, so the widths of all blockable types go into "MinWert" here.
    if (!FragenBlockenSpeichern(tf, dlg.KoppelStr(), dlg.spbrstr(), variante.koppelTypen, &fehler)) {
        AskUser(QStringLiteral("Die Frageblöcke konnten nicht gespeichert werden!\r\n%1").arg(fehler), mtError, mbOK);
        return false;
    }
    // The blocks were written by SQL past the question list in memory, so it is read again;
    // otherwise it would keep the old block numbers.
    tf.FragenEinlesen(false);
    return true;
}

bool SkalenDarstellungBearbeiten(QWidget* layout, TTableForm& tf) {
    TSkalenDarstellDlg dlg(layout, &tf);
    return zeigen(dlg, layout) == 1;
}

int KreuzFarbeWaehlen(QWidget* layout, int level, bool scanner) {
    TCrossBoxColorDlg dlg(layout);
    dlg.SetLevel(level);
    dlg.SetScanner(scanner);
    // -1 stands for a cancelled dialog, so callers must test for it before using the result as a
    // level.
    return zeigen(dlg, layout) == 1 ? dlg.Level() : -1;
}

bool LogoLaden(QWidget* layout, TTableForm& tf, const QString& tempOrdner) {
    const QString datei = PromptOpenFileName(layout, QStringLiteral("Die Logo-Datei auswählen (Windows Bitmap)"),
                                             tf.GetFragebogenOrdner(),
                                             QStringLiteral("Bitmaps (*.bmp);;JPEGs (*.jpg *.jpeg);;Alle Bilder (*.bmp "
                                                            "*.jpg *.jpeg *.png *.gif)"));
    // An empty name means the file choice was cancelled; that ends the command without a message.
    if (datei.isEmpty())
        return false;
    TBildFormatDlg dlg(layout);
    // The format dialog gets a fixed file name in the temporary folder, so a second run uses the
    // same file again. filePath adds the separator if the folder lacks one.
    dlg.tempfile = QDir(tempOrdner).filePath(QStringLiteral("temp.bmp"));
    dlg.SetQuellbildname(datei);
    if (RunModal(&dlg) != 1)
        return false;
    QString fehler;
    // The source is the file the dialog names at the end, which need not be the one chosen above.
    // The target path is joined without a separator, so the questionnaire folder has to end with
    // one.
    if (!BildKonvertiertSpeichern(dlg.BildDatei(), dlg.conversion(),
                                  tf.GetFragebogenOrdner() + QStringLiteral("logo.bmp"), &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    return true;
}
