// The mobile designer window's texts, sections and its link to the data collection point: the
// answer destination dialog in its mobile profile (registering and unregistering the survey), the
// upload wizard, the TAN extension and the reply page.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/dsp/dspconnect.h"
#include "common/layoutdialogs/usegmentdlg.h"
#include "common/settings/dspinfo.h"
#include "platform/ui/modalresponder.h"
#include "webform/core/dspschalter.h"
#include "webform/core/frageoptionen.h"
#include "webform/designer/datenadressdlg.h"
#include "webform/designer/designerablaeufe.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/ovftpwiz.h"
#include "webform/mobile/mobilstil.h"
#include "webform/mobile/ovcrhtml.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Webform;

// Hands out one client per window: the program's own when it exists, otherwise one made on the
// first call and kept until the window goes. HochladenStarten puts settings in through one call
// and reads them back through another, so both calls must reach the same object.
TDSPConnect& TOVCRhtml::dsp() {
    if (DSPConnect)
        return *DSPConnect;
    if (!fEigenerDsp)
        fEigenerDsp = std::make_unique<TDSPConnect>(TSettingsProgram::Satellite);
    return *fEigenerDsp;
}

bool TOVCRhtml::befragungOffen() const {
    return const_cast<TTableForm&>(fTf).FragenDBConnected();
}

QString TOVCRhtml::befragung() const {
    // Empty without an open survey, even if the field still shows a path; callers can't take
    // leftover text for a survey.
    return befragungOffen() ? FbgEd->text() : QString();
}

QString TOVCRhtml::AufruferBefragung() {
    return befragung();
}

TDspInfo TOVCRhtml::AufruferDspInfo() {
    DspSchalterAnpassen();
    return DspInfo1();
}

// Changes only the options in memory and the controls. The disk copy is written by stilSichern
// and, after the destination dialog, by DSPBtnClick.
void TOVCRhtml::SetDspInfo1(const TDspInfo& info) {
    fForm->Optionen.Dsp = info;
    DspSchalterAnpassen();
}

void TOVCRhtml::DspSchalterAnpassen() {
    // The previous TAN visibility goes into the new calculation, so Schalter must survive between
    // calls and not be reset beforehand.
    Schalter = MobilSchalterAnpassen(DspInfo1(), Schalter.tanSichtbar);
    const TMobilSchalter& s = Schalter;
    RueckmeldeTextBtn->setVisible(s.rueckmeldungSichtbar);
    RueckmeldeTextBtn->setEnabled(s.rueckmeldungAktiv);
    FTPBtn->setEnabled(s.hochladenAktiv);
    FTPBtn->setText(s.hochladenText);
    TANbtn->setVisible(s.tanSichtbar);
    TANbtn->setEnabled(s.tanAktiv);
    // Overwrites whatever address the field showed; anyone who still needs the old one must read
    // it first, as HochladenStarten does.
    FBGUrlEd->setText(s.adresse);
}

void TOVCRhtml::stilSichern() {
    optionenAusFenster();
    QString fehler;
    // The collection point settings go into the survey's .edq with its settings file. Only here:
    // the settings file made on opening is written before the survey's .edq has been read.
    const QString cfg = fTf.GetConfigName();
    // The second write runs only after the first has succeeded; a failure of either gives the same
    // warning.
    if (!MobilStilSpeichern(cfg, *fForm, &fehler) || WriteDspInfo(cfg, DspInfo1(), &fehler) != 0)
        AskUser(QStringLiteral("Beim Sichern der Stildatei trat ein Fehler auf!"), mtWarning, mbOK);
}

// ------------------------------------------------------------------------ data collection point

void TOVCRhtml::DSPBtnClick() {
    if (!befragungOffen())
        return;
    const QString pfad = befragung();
    TDspInfo d = DspInfo1();
    bool anmelden = true;
    // A registered survey first goes through the question dialog, and the destination dialog
    // follows only if it was unregistered there. With changed data alone, the new settings are
    // taken over and anmelden stays false.
    if (IsFbgRegistered(pfad, TSettingsProgram::Satellite)) {
        const TRegistrierungFrage frage = RegistrierteBefragungFragen(this, dsp(), d, pfad);
        anmelden = frage.abgemeldet;
        if (frage.datenGeaendert || frage.abgemeldet) {
            // The question dialog leaves its result in the client, so the settings are fetched
            // from there. Segmentation, page count, confirmation and the edit address are put
            // back, as they belonged to the earlier registration.
            d = dsp().DSPInfo4();
            d.segmentation = false;
            d.pages = 1;
            d.confirmform = d.restricted = false;
            d.DSPEditUrl.clear();
            if (frage.abgemeldet)
                d.FbgRegistered = false;
        }
        SetDspInfo1(d);
        setNeuerBogen(true);
    } else if (!d.FbgRegistered) {
        d.DSPEditUrl.clear();
    }
    if (anmelden) {
        setNeuerBogen(true);
        if (d.selserverclass.isEmpty())
            d.selserverclass = QStringLiteral("p");
        // An empty result leaves the name already in the settings untouched.
        const QString name = DspNameFuerDatei(d.DspFbgName);
        if (!name.isEmpty())
            d.DspFbgName = name;
        if (!d.DSPFeatures.contains(QLatin1String("extended")))
            d.editable = false;
        d.mobilehtml = true;
        d.classicandmobile = false;
        // Stored before the dialog is built, because the dialog can ask this window for its
        // settings through AufruferDspInfo. These presets therefore stay in the options in memory
        // after a cancel too.
        SetDspInfo1(d);
        TDatenAdressDlgM dlg(this, this);
        dlg.ParentRect = geometry();
        dlg.SetPHPUrl(d.ServerClass == QLatin1String("s") ? d.SSLServerAdresse : d.ServerAdresse);
        dlg.SetDspInfo2(d);
        if (RunModal(&dlg) == mrOk) {
            TDspInfo n = dlg.DspInfo2();
            n.mobilehtml = true;
            n.classicandmobile = false;
            fTf.setWWWServer(n.ServerName);
            // Only the modes z and e keep segmentation, several pages and the confirmation form.
            // With any other letter, a choice of 3 pages is stored as 1.
            const QChar m = ModusBuchstabe(n);
            if (m != u'z' && m != u'e') {
                n.segmentation = false;
                n.pages = 1;
                n.confirmform = false;
            }
            SetDspInfo1(n);
            // The chosen collection point outlives the window: the next Rerender reads it back.
            QString fehler;
            // A failed write is only reported: the new settings stay in force in the window and
            // the address is still shown.
            if (WriteDspInfo(EdqDateiName(pfad), n, &fehler) != 0)
                AskUser(QStringLiteral("Die Einstellungen des Datensammelpunkts konnten nicht gespeichert werden:\r\n") +
                            fehler,
                        mtError, mbOK);
            AdresseZeigen();
        }
    }
    setNeuerBogen(true);
    DspSchalterAnpassen();
}

bool TOVCRhtml::HochladenStarten() {
    if (!befragungOffen())
        return false;
    const QString verweigert = HochladenVerweigert(DspInfo1());
    if (!verweigert.isEmpty()) {
        AskUser(verweigert, mtInformation, mbOK);
        return false;
    }
    // Must be read before Rerender, which reloads the settings and can replace the field's text.
    // It serves as the wizard's starting address and as the fallback below.
    const QString bisher = FBGUrlEd->text();
    Rerender();
    // Copied after Rerender, so that the wizard works with the reloaded settings.
    TDspInfo d = DspInfo1();
    TOvFtpWiz wiz(dsp(), this);
    wiz.DSPFormUrl = bisher;
    wiz.SetFormularName(fForm->Htmldatei);
    wiz.SetDSPUrl(d.DSPUrl);
    wiz.SetPHPUrl(d.ServerClass == QLatin1String("s") ? d.SSLServerAdresse : d.ServerAdresse);
    wiz.SetServerFBGNameFTPwiz(d.DspFbgName);
    wiz.SetServerClass(d.selserverclass);
    wiz.registered = d.FbgRegistered;
    wiz.aktServerpw = d.serverpw;
    // The client must hold the current settings before the wizard runs, since they are read back
    // from it after a successful transfer.
    dsp().SetDSPInfo4(d);
    if (RunModal(&wiz) != mrOk || !wiz.Hochgeladen())
        return false; // a failed transfer hands back neither an address nor passwords
    d = dsp().DSPInfo4();
    // A wizard that returns no address leaves the one shown before the upload in force.
    d.DSPEditUrl = wiz.DSPFormUrl.isEmpty() ? bisher : wiz.DSPFormUrl;
    d.aktBefragungsPW = wiz.aktBefragungspw;
    d.aktServerPW = wiz.aktServerpw;
    SetDspInfo1(d);
    AdresseZeigen();
    return true;
}

void TOVCRhtml::TansErweitern() {
    if (befragungOffen())
        TansErweiternAblauf(this, dsp(), DspInfo1(), befragung(), fProgrammOrdner);
}

void TOVCRhtml::RueckmeldeTextBtnClick() {
    if (!DesignerAnschluesse().rueckmeldeseite) {
        NichtEnthalten(QStringLiteral("DSP-Rückmeldeseite"));
        return;
    }
    // The reply page edits a copy; if it returns false, the window's settings stay as they were.
    TDspInfo kopie = DspInfo1();
    if (DesignerAnschluesse().rueckmeldeseite(this, kopie))
        SetDspInfo1(kopie);
}

// ------------------------------------------------------------------------------------ texts

void TOVCRhtml::textDialog(int welcher) {
    if (!befragungOffen())
        return;
    // Pictures go beside the preview page too, so that the preview shows them.
    const bool ok = TextDialogOeffnen(this, fTf, welcher, &HeaderEd, fForm->TempOrdner);
    // Interim texts always call for matching the sections, the salutation only while no sections
    // are formed. This comes before the request for a new page, so the page is built from matched
    // options. A changed closing text (2) goes straight to the new page.
    if (ok && (welcher == tdZwischentexte || (welcher == tdAnrede && !fForm->Optionen.AbschnitteBilden)))
        AbschnitteAbgleichen();
    if (ok)
        setNeuerBogen(true);
}

// --------------------------------------------------------------------------------- sections

void TOVCRhtml::AbschnittOptionenAbgleichen() {
    TFormularOptionen& o = fForm->Optionen;
    // Has to come first, because the lines below read this enabled state. Example: with
    // AbschnitteCbx unticked and FrageSteuerungsCbx still ticked, the latter is disabled here, so
    // AbschnittSteuerung becomes false although its tick remains.
    FrageSteuerungsCbx->setEnabled(AbschnitteCbx->isChecked());
    o.AbschnitteBilden = AbschnitteCbx->isEnabled() && AbschnitteCbx->isChecked();
    o.AbschnittSteuerung = FrageSteuerungsCbx->isEnabled() && FrageSteuerungsCbx->isChecked();
    AbschnittWahlBtn->setEnabled(FrageSteuerungsCbx->isEnabled());
}

bool TOVCRhtml::AbschnitteWaehlen(bool zeigen) {
    bool weitere = false;
    if (!Webform::AbschnitteWaehlen(this, fTf, fForm->Optionen, zeigen, weitere))
        return false;
    // The choice is saved before the interim texts open, so cancelling those doesn't lose it; the
    // result is true either way.
    stilSichern();
    if (weitere)
        textDialog(4);
    return true;
}

bool TOVCRhtml::SegmenteWaehlen() {
    if (!befragungOffen())
        return false;
    TFormularOptionen& o = fForm->Optionen;
    // Texts, types and groups come from a single call, so the three lists handed to the dialog
    // describe the same questions.
    const TBlockListen l = KoppelListen(fTf, fTf.GetConfigName(), 0, o.FrageSpalte, o.Breite);
    TSegmentDlg dlg(this);
    dlg.SetFragStr(l.Texte);
    dlg.SetTypStr(l.Typen);
    dlg.SetKoppelStr(l.Gruppen);
    dlg.SetSegmentStr(o.Segmente);
    if (RunModal(&dlg) != mrOk)
        return false;
    o.Segmente = dlg.SegmentStr();
    stilSichern();
    return true;
}

void TOVCRhtml::SprungsteuerungFestlegen(bool zeigen) {
    bool weitere = false;
    // Opened from the mobile designer, the jump table's "Sprünge aus -> Antworten übernehmen" starts
    // from an empty table: no proposal from the answers' jump marks.
    const TSprungLage lage = Webform::SprungsteuerungFestlegen(this, fTf, fForm->Optionen, fForm->TempOrdner,
                                                               width() - 20, zeigen, fProgrammOrdner, weitere);
    // Without a dialog the tick follows the option. Results other than the two handled here leave
    // the controls alone.
    if (lage == TSprungLage::OhneDialog) {
        FrageSteuerungsCbx->setChecked(fForm->Optionen.AbschnittSteuerung);
    } else if (lage == TSprungLage::ZuWenigeAbschnitte) {
        if (weitere)
            textDialog(4);
        // Runs even if the interim texts were opened just before; the jump control then has to be
        // switched on anew.
        FrageSteuerungsCbx->setChecked(false);
        FrageSteuerungsCbx->setEnabled(false);
        AbschnittWahlBtn->setEnabled(false);
    }
}

bool TOVCRhtml::AbschnitteAbgleichen() {
    const TAbgleich a = Webform::AbschnitteAbgleichen(fTf, fForm->Optionen);
    if (a.sprungsteuerungAus) {
        FrageSteuerungsCbx->setChecked(false);
        FrageSteuerungsCbx->setEnabled(false);
        AbschnittWahlBtn->setEnabled(false);
    }
    if (!fForm->Optionen.AbschnitteBilden) {
        // The tick must go first, because AbschnittOptionenAbgleichen derives the options from the
        // boxes: a tick left standing would set AbschnitteBilden to true again.
        AbschnitteCbx->setChecked(false);
        AbschnittOptionenAbgleichen();
    }
    return a.geaendert;
}

void TOVCRhtml::abschnitteCbxGeklickt() {
    if (!befragungOffen()) {
        // The click has already set the tick, so it is taken back when no survey is open.
        AbschnitteCbx->setChecked(false);
        return;
    }
    if (AbschnitteCbx->isChecked())
        ErstenAbschnittSichern(fTf, fProgrammOrdner);
    // Called before the selection so that AbschnitteWaehlen finds AbschnitteBilden already set,
    // and again afterwards because the tick may have changed. Example: ticking sets it to true,
    // cancelling the selection removes the tick, and the second call sets it back to false.
    AbschnittOptionenAbgleichen();
    if (AbschnitteCbx->isChecked() && !AbschnitteWaehlen(true))
        AbschnitteCbx->setChecked(false);
    AbschnittOptionenAbgleichen();
    setNeuerBogen(true);
}

void TOVCRhtml::abschnittProFrageGeklickt(bool gedrueckt) {
    if (!befragungOffen())
        return;
    if (gedrueckt) {
        fTf.AllesAbschnitteEin(QStringLiteral("Abschnitt"));
        // The questions are read again after the table change, before the section selection works
        // on them.
        fTf.FragenEinlesen(false);
        // The result isn't used: the tick below follows the button's state, not the outcome of the
        // selection.
        AbschnitteWaehlen(false);
    } else {
        fTf.AllesAbschnitteAus(QStringLiteral("Abschnitt"));
        fTf.FragenEinlesen(false);
    }
    AbschnitteCbx->setChecked(gedrueckt);
    AbschnittOptionenAbgleichen();
    setNeuerBogen(true);
}
