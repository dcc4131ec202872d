// The per-question options of the designer window: what it hands the option dialogs and what it
// does with their results (stored by the core's question options), blocks, sections and the jump
// control.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/layoutdialogs/ukoppelfragendlg.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"
#include "webform/core/frageoptionen.h"
#include "webform/designer/designerablaeufe.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/ovhtmlform.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace Webform {

namespace {

// Connects the dialogs for questions, blocks, sections and jumps with the survey table fTf and the
// options record. Simple choices are handed on whole to the core or dialog functions; sliders and
// blocks collect their data here, run the dialog and store the result, and an empty error text
// means that storing worked. For sections the check boxes lead: their click handlers settle the
// boxes, let AbschnittOptionenAbgleichen derive options and buttons from them, then mark the style
// changed and regenerate.
void speicherFehler(const QString& fehler) {
    if (!fehler.isEmpty())
        AskUser(QStringLiteral("Die Einstellungen der Fragen konnten nicht gespeichert werden:\r\n") + fehler, mtError,
                mbOK);
}

} // namespace

void TOVHtmlForm::DropDownsWaehlen() {
    // The qualified name is needed because the method of the same name would otherwise hide the
    // function of the namespace.
    Webform::DropDownsWaehlen(this, fTf);
}

void TOVHtmlForm::SchreibschutzWaehlen() {
    Webform::SchreibschutzWaehlen(this, fTf);
}

void TOVHtmlForm::FeldpruefungenWaehlen() {
    if (Webform::FeldpruefungenWaehlen(this, fTf))
        SetStilChanged(true);
}

bool TOVHtmlForm::SchiebereglerWaehlen() {
    if (!DesignerAnschluesse().schieber) {
        NichtEnthalten(QStringLiteral("Schieberegler"));
        return false;
    }
    const QVector<TSchieberKandidat> kandidaten = SchieberKandidaten(fTf);
    TSchieberErgebnis e;
    // Fills the result with the present values, so the dialog starts from them. The three lists
    // run parallel: entry i of each belongs to kandidaten[i].
    for (const TSchieberKandidat& k : kandidaten) {
        e.Slider << k.Slider;
        e.Wert << k.Wert;
        e.Label << k.Label;
    }
    const bool ok = DesignerAnschluesse().schieber(this, kandidaten, e);
    QString fehler;
    // Only a confirmed dialog is stored; otherwise the questions are read again and fehler stays
    // empty, so no message appears. The return value is the dialog's answer, and a storage error
    // is reported by message only.
    if (ok)
        SchieberSpeichern(fTf, kandidaten, e, &fehler);
    else
        fTf.FragenEinlesen(false);
    speicherFehler(fehler);
    return ok;
}

void TOVHtmlForm::FragenBlocken() {
    if (!BefragungOffen())
        return;
    const QString koppel = QStringLiteral("awsfmAF");
    // Table and dialog get the same string, so both go by the same types. The table gets it before
    // KoppelListen collects the lists.
    fTf.SetKoppelTypen(koppel);
    const TBlockListen l = KoppelListen(fTf, fTf.GetConfigName(), fTf.GetInfoInt(QStringLiteral("colwidth")),
                                        Optionen().FrageSpalte, Optionen().Breite);
    TKoppelFragenDlg dlg(this);
    dlg.setWindowTitle(QStringLiteral("Fragen zu Blöcken zusammenfassen (blocken)"));
    dlg.SetKoppelTypen(koppel);
    dlg.SetFragStr(l.Texte);
    dlg.SetTypStr(l.Typen);
    dlg.SetKoppelStr(l.Gruppen);
    dlg.Setspbrstr(l.Breiten);
    dlg.SetFrSpaltenbreite(l.FrageSpaltenbreite);
    dlg.SetFrSpalte(l.FrageSpalte);
    dlg.SetMaxFrSpalte(l.MaxFrageSpaltenbreite);
    dlg.adjustSize();
    PlaceOverOwner(&dlg, this, 20);
    if (RunModal(&dlg) != mrOk)
        return;
    QString fehler;
    // Groups and widths go into the survey, while the column setting goes into the form options.
    // This method does not regenerate the form; that is left to its caller.
    KoppelnSpeichern(fTf, dlg.KoppelStr(), dlg.spbrstr(), dlg.FrSpaltenbreite(), &fehler);
    speicherFehler(fehler);
    Optionen().FrageSpalte = dlg.FrSpalte();
    TextbreiteLbl->setText(QString::number(dlg.FrSpaltenbreite()));
}

// Returns false when the choice was not accepted, and then saves nothing; abschnitteCbxGeklickt
// relies on this to take its tick back.
bool TOVHtmlForm::SetAbschnitte2(bool showit) {
    bool weitere = false;
    if (!AbschnitteWaehlen(this, fTf, Optionen(), showit, weitere))
        return false;
    StilSpeichern(fTf.GetConfigName());
    if (weitere)
        textDialog(4);
    return true;
}

void TOVHtmlForm::abschnitteCbxGeklickt() {
    // ErstenAbschnittSichern runs only when the box has just been ticked. If it returns true, the
    // background of the interim headings is switched on in the option and in its check box
    // together.
    if (AbschnitteCbx->isChecked() && ErstenAbschnittSichern(fTf, PrgPfad)) {
        Optionen().ZwischenBg.An = true;
        Schriften[6].HgChk->setChecked(true);
    }
    // Needed before and after the dialog: first so that the dialog sees options matching the new
    // tick, then again because a refused dialog unticks the box and the options must follow.
    AbschnittOptionenAbgleichen();
    SetStilChanged(true);
    if (AbschnitteCbx->isChecked() && !SetAbschnitte2(true))
        AbschnitteCbx->setChecked(false);
    SetAbschnitteBilden(AbschnitteCbx->isEnabled() && AbschnitteCbx->isChecked());
    AbschnittOptionenAbgleichen();
    neu();
}

void TOVHtmlForm::abschnittProFrageGeklickt(bool gedrueckt) {
    if (!BefragungOffen())
        return;
    if (gedrueckt) {
        fTf.AllesAbschnitteEin(QStringLiteral("Abschnitt"));
        SetAbschnitte2(false);
    } else {
        fTf.AllesAbschnitteAus(QStringLiteral("Abschnitt"));
    }
    // Both branches change the sections in the table, so the questions are read again before the
    // form is regenerated.
    fTf.FragenEinlesen(false);
    SetAbschnitteBilden(gedrueckt);
    AbschnittOptionenAbgleichen();
    SetStilChanged(true);
    neu();
}

void TOVHtmlForm::AbschnittOptionenAbgleichen() {
    const bool abschnitte = AbschnitteCbx->isChecked();
    // Must come before AbschnittSteuerung is computed, which counts only an enabled box. Example:
    // with sections off and jump control still ticked, the box is disabled here and the option
    // becomes false; ticking the sections again brings it back, as the tick itself was kept.
    AbschnittSteuerungsCbx->setEnabled(abschnitte);
    Optionen().AbschnitteBilden = AbschnitteCbx->isEnabled() && abschnitte;
    Optionen().Dsp.abschnittbildung = Optionen().AbschnitteBilden;
    Optionen().AbschnittSteuerung = AbschnittSteuerungsCbx->isEnabled() && AbschnittSteuerungsCbx->isChecked();
    AbschnittWahlBtn0->setEnabled(Optionen().AbschnitteBilden);
    AbschnittWahlBtn->setEnabled(Optionen().AbschnittSteuerung);
}

void TOVHtmlForm::sprungsteuerungGeklickt() {
    if (AbschnittSteuerungsCbx->isChecked())
        SprungsteuerungFestlegen(true);
    // Comes after the dialog, which may have unticked the box; the option then follows the final
    // tick.
    AbschnittOptionenAbgleichen();
    SetStilChanged(true);
    neu();
}

void TOVHtmlForm::SprungsteuerungFestlegen(bool zeigen) {
    bool weitere = false;
    const TSprungLage lage =
        Webform::SprungsteuerungFestlegen(this, fTf, Optionen(), temphtmpfad, width() - 20, zeigen, PrgPfad, weitere,
                                          [this] {
                                              // Works on a copy, so changes to the options made on
                                              // this path do not reach the window's own record,
                                              // unlike in the method AusEintraegen.
                                              TFormularOptionen kopie = Optionen();
                                              return Webform::AusEintraegen(fTf, kopie);
                                          });
    // Without a dialog the box follows the option. With too few sections jump control is switched
    // off and locked. Any other outcome leaves the controls alone.
    if (lage == TSprungLage::OhneDialog) {
        AbschnittSteuerungsCbx->setChecked(Optionen().AbschnittSteuerung);
    } else if (lage == TSprungLage::ZuWenigeAbschnitte) {
        if (weitere)
            textDialog(4);
        AbschnittSteuerungsCbx->setChecked(false);
        AbschnittSteuerungsCbx->setEnabled(false);
        AbschnittWahlBtn->setEnabled(false);
    }
}

QString TOVHtmlForm::AusEintraegen(bool mitnachfrage) {
    // Refusing the question returns a null string and leaves the jump table untouched; with
    // mitnachfrage false the table is emptied without asking.
    if (mitnachfrage && AskUser(QStringLiteral("Achtung: vorhandene Sprungtabelle wird geleert!\r\n\r\nWirklich ausführen?"),
                                mtConfirmation, mbYesNo) != mrYes)
        return QString();
    return Webform::AusEintraegen(fTf, Optionen());
}

bool TOVHtmlForm::AbschnitteAbgleichen() {
    // The core adjusts first, then the boxes follow its result. The return value tells the caller
    // whether anything changed.
    const TAbgleich a = Webform::AbschnitteAbgleichen(fTf, Optionen());
    if (a.sprungsteuerungAus) {
        AbschnittSteuerungsCbx->setChecked(false);
        AbschnittSteuerungsCbx->setEnabled(false);
        AbschnittWahlBtn->setEnabled(false);
    }
    if (!Optionen().AbschnitteBilden)
        SetAbschnitteBilden(false);
    return a.geaendert;
}

} // namespace Webform
