// The publishing actions of the designer window: the buttons as the survey's data collection point
// settings decide them, the answer destination with the delete wizard, the form upload, the form to
// fill in, the reply page, the TAN list and its upload, and the URL bar.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/dsp/dspconnect.h"
#include "common/dspfenster/pwdlg.h"
#include "common/dspfenster/uwizdspdeldlg.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "webform/core/dspuebertragung.h"
#include "webform/designer/datenadressdlg.h"
#include "webform/designer/designerablaeufe.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/ovftpwiz.h"
#include "webform/designer/ovhtmlform.h"
#include "webform/designer/tandlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace Webform {

// Keeps three things in step while a survey is registered and its form uploaded: the record
// Optionen().Dsp, the controls of the window and the transfer object fDsp. The record is the
// shared state; dialogs and wizards start from its values, their results are written back into it,
// and DspSchalterAnpassen then derives buttons, ticks and the URL field from it. An upload runs
// from the button through the hint reset and a regeneration to the wizard, and takes the record
// back from fDsp only after a successful transfer. The answer destination, upload and TAN actions
// do nothing while no survey is open.
int TOVHtmlForm::AufruferFrageAnzahl() {
    return fTf.FrageAnzahl();
}

TDspInfo TOVHtmlForm::DspInfo() {
    // Brings the controls up to date first, so that they match the record at the moment the caller
    // gets its copy. Changes to that copy reach the window only through SetDspInfo.
    DspSchalterAnpassen();
    return Optionen().Dsp;
}

// Replaces the whole record, so a caller should change a copy from DspInfo() rather than fill a
// new one. No generation starts here; the caller asks for it separately.
void TOVHtmlForm::SetDspInfo(const TDspInfo& info) {
    Optionen().Dsp = info;
    confirmformcbx->setEnabled(BestaetigungMoeglich(info));
    DspSchalterAnpassen();
}

void TOVHtmlForm::rerender() {
    if (!FbgEd->text().isEmpty())
        DspInfoLesen(EdqDateiName(FbgEd->text()));
    // Comes after the reading above, so that the tick in the window wins over whatever value the
    // reading left in the record.
    Optionen().Dsp.mitPrintBtn = DruckenButtonCbx->isChecked();
    AdresseZeigen();
    neu();
}

void TOVHtmlForm::AdresseZeigen() {
    const TDspInfo& d = Optionen().Dsp;
    if (d.perEmail)
        AdressLbl->setText(QStringLiteral("mailTo: ") + d.EmailEmail);
    else
        AdressLbl->setText(QStringLiteral("DSP: %1     URL:").arg(d.ServerAdresse));
}

// The core function turns the record into plain switch values in Schalter; this method only
// carries them to the controls. It must run after each change of the record that the user should
// see.
void TOVHtmlForm::DspSchalterAnpassen() {
    Webform::DspSchalterAnpassen(Optionen().Dsp, Schalter);
    const TDspSchalter& s = Schalter;
    SchieberPnl->setVisible(s.SchieberPanelSichtbar);
    FTPBtn->setEnabled(s.HochladenAktiv);
    FTPBtn->setText(s.HochladenText);
    RueckmeldeTextBtn->setVisible(s.RueckmeldeSichtbar);
    RueckmeldeTextBtn->setEnabled(s.RueckmeldeAktiv);
    TANbtn->setVisible(s.TanSichtbar);
    TANbtn->setEnabled(s.TanAktiv);
    AbschnitteCbx->setVisible(s.AbschnitteSichtbar);
    AbschnitteCbx->setEnabled(s.AbschnitteAktiv);
    AbschnittWahlBtn0->setVisible(s.AbschnittWahlSichtbar);
    {
        // Setting a tick from code would emit the same signals as a click that changes it and run
        // the connected handlers. The blockers last until the end of this block.
        const QSignalBlocker a(DruckenButtonCbx), b(OrvantoInfoCbx), c(confirmformcbx);
        DruckenButtonCbx->setChecked(s.DruckenHaken);
        OrvantoInfoCbx->setChecked(s.InfoHaken);
        confirmformcbx->setChecked(s.BestaetigungHaken);
    }
    // An empty address shows "--": nothing is known yet.
    FbgUrlEd->setText(s.Url.isEmpty() ? QStringLiteral("--") : s.Url);
}

// Called in pairs around an action: false before it, true after it. fBearbeitenGedrueckt carries
// the button's state from the first call to the second, so a call with true alone would restore an
// older state.
void TOVHtmlForm::HinweiseZuruecksetzen(bool nachher) {
    if (!nachher) {
        fBearbeitenGedrueckt = FragenBearbeitenBtn->isChecked();
        FragenBearbeitenBtn->setChecked(false);
        QString text;
        if (SprunghinweiseCbx->isChecked())
            text += QStringLiteral("Die Sprunghinweise sind sichtbar!\r\n");
        if (KurzTexteCbx->isChecked())
            text += QStringLiteral("Es werden nur Kurztexte angezeigt!\r\n");
        // With neither box ticked the text stays empty and no question appears. "No" leaves both
        // options on, and the caller's action goes on all the same.
        if (!text.isEmpty() && AskUser(text + QStringLiteral("Jetzt ändern?"), mtConfirmation, mbYesNo) == mrYes) {
            SprunghinweiseCbx->setChecked(false);
            KurzTexteCbx->setChecked(false);
            Optionen().SprunghinweiseZeigen = false;
            Optionen().KurztexteZeigen = false;
            // Deliberate: only the boxes unticked here change the style; raising "Fragen
            // bearbeiten" and putting it back change none, so that closing after an action the
            // user cancelled does not ask whether to save a style that is as it was.
            SetStilChanged(true);
        }
    } else {
        FragenBearbeitenBtn->setChecked(fBearbeitenGedrueckt);
    }
    neu();
}

void TOVHtmlForm::DSPBtnClick() {
    if (!BefragungOffen())
        return;
    // A reference to the live record: the assignments below take effect at once, before the dialog
    // opens.
    TDspInfo& d = Optionen().Dsp;
    const QString befragung = FbgEd->text();
    bool anmelden = true;
    // An unregistered survey goes straight to the dialog. A registered one goes through
    // RegistrierteBefragungFragen first and reaches the dialog only when it was deregistered
    // there; if only its data changed, the record is refreshed and the dialog is skipped.
    if (IsFbgRegistered(befragung, TSettingsProgram::Satellite)) {
        const TRegistrierungFrage frage = RegistrierteBefragungFragen(this, fDsp, d, befragung);
        anmelden = false;
        if (frage.datenGeaendert || frage.abgemeldet) {
            FragenBearbeitenBtn->setChecked(false);
            d.segmentation = false;
            d.restricted = false;
            SetStilChanged(true);
            neu();
            // Overwrites the whole record, so the edit address, the type and the registration flag
            // are set only after it.
            d = fDsp.DSPInfo4();
            d.DSPEditUrl.clear();
            DspSchalterAnpassen();
            d.httyp = QStringLiteral("htm");
            anmelden = frage.abgemeldet;
            if (anmelden)
                d.FbgRegistered = false;
        }
    } else {
        d.DSPEditUrl.clear();
    }
    if (anmelden) {
        HinweiseZuruecksetzen(false);
        // Deliberate: the window stays where it is while the collection point dialog is open (the
        // modal dialog stands over it), where it was once moved down to the screen's lower edge: a
        // window manager keeps such a window in sight as a strip and may bring it up over the dialog.
        const QString name = DspNameFuerDatei(d.DspFbgName);
        // If no usable name comes out, the old one stays. HochladenStarten makes the same
        // conversion and refuses to upload a server form when the result is empty.
        if (!name.isEmpty())
            d.DspFbgName = name;
        if (!d.DSPFeatures.contains(QLatin1String("extended")))
            d.editable = false;
        d.mobilehtml = false;
        d.classicandmobile = false;
        TDatenAdressDlgC dlg(this, this);
        dlg.SetPHPUrl(d.ServerClass == QLatin1String("s") ? d.SSLServerAdresse : d.ServerAdresse);
        dlg.SetDspInfo2(d);
        const int r = RunModal(&dlg);
        if (r == mrOk) {
            Optionen().Dsp = dlg.DspInfo2();
            TDspInfo& n = Optionen().Dsp;
            fTf.setWWWServer(n.ServerName);
            AdresseZeigen();
            // repTan counts only together with useTan: with useTan off and repTan on, false is
            // passed.
            fTf.TANWdhInfo(n.useTan && n.repTan);
            fTf.FragenEinlesen(false);
            if (!BestaetigungMoeglich(n))
                n.segmentation = false;
            FragenBearbeitenBtn->setChecked(false);
            SetStilChanged(true);
            neu();
        }
        // Runs after OK and Cancel alike, so "Fragen bearbeiten" gets back its saved state even
        // though the OK branch has just released it.
        HinweiseZuruecksetzen(true);
    }
    DspSchalterAnpassen();
}

void TOVHtmlForm::FTPBtnClick() {
    HinweiseZuruecksetzen(false);
    HochladenStarten(true);
    // Independent of the result above, since a cancelled or failed upload must restore the button
    // too.
    HinweiseZuruecksetzen(true);
}

// Returns true only when the wizard ended with OK and reports the form as uploaded. On every false
// the addresses and passwords of a transfer are not taken over.
bool TOVHtmlForm::HochladenStarten(bool neuErzeugen) {
    if (!BefragungOffen())
        return false;
    if (NeuanmeldungNoetig(Optionen().Dsp)) {
        AskUser(NeuanmeldungText, mtInformation, mbOK);
        return false;
    }
    // Read before rerender, which reads the survey's settings again and may thereby change the
    // address on display.
    const QString bisher = FbgUrlEd->text();
    if (neuErzeugen)
        rerender();
    TDspInfo& d = Optionen().Dsp;
    // For a survey file kurs.xyz the stem is temphtmpfad followed by kurs, which gives kurs.htm
    // for the wizard and kurs.htf as the template of a server form. The parts are simply joined,
    // so temphtmpfad must end with a separator.
    const QString stamm = temphtmpfad + FileNameWithoutExt(QFileInfo(FbgEd->text()).fileName());
    TOvFtpWiz wiz(fDsp, this);
    wiz.DSPFormUrl = bisher;
    wiz.SetFormularName(stamm + QStringLiteral(".htm"));
    wiz.SetDSPUrl(d.DSPUrl);
    wiz.SetPHPUrl(fDsp.getConnectUrl(d.ServerAdresse));
    wiz.SetServerFBGNameFTPwiz(d.DspFbgName);
    wiz.SetServerClass(d.selserverclass);
    wiz.registered = d.FbgRegistered;
    wiz.aktServerpw = d.serverpw;
    fDsp.SetDSPInfo4(d);
    if (fFormular->IstServerFormular()) {
        const QString name = DspNameFuerDatei(d.DspFbgName);
        if (name.isEmpty()) {
            AskUser(QStringLiteral("Die Befragung hat keinen gültigen Namen auf dem Datensammelpunkt."), mtWarning, mbOK);
            return false;
        }
        // A server form needs its template under the name used on the collection point: with the
        // name demo and httyp htm, the content of kurs.htf is also written to demo.htm in the same
        // folder.
        QFile vorlage(stamm + QStringLiteral(".htf"));
        QString fehler;
        if (!vorlage.open(QIODevice::ReadOnly) ||
            !WriteFileAtomically(temphtmpfad + name + QLatin1Char('.') + d.httyp, vorlage.readAll(), &fehler)) {
            // If opening failed, nothing was written and fehler is still empty, so the message
            // takes its reason from the file object instead.
            AskUser(QStringLiteral("Die Vorlage konnte nicht kopiert werden:\r\n") +
                        (fehler.isEmpty() ? vorlage.errorString() : fehler),
                    mtError, mbOK);
            return false;
        }
        wiz.SetFormularName(stamm + QStringLiteral(".htf"));
    }
    const int r = RunModal(&wiz);
    if (r != mrOk || !wiz.Hochgeladen()) {
        // A failed transfer hands back neither a new address nor passwords.
        if (r == mrOk)
            StatusZeigen(UebertragungFehlgeschlagen);
        return false;
    }
    d = fDsp.DSPInfo4();
    // The address from the wizard comes first. If it is empty, the one shown before the upload is
    // used, provided it contains a colon, which the placeholder "--" does not.
    if (!wiz.DSPFormUrl.isEmpty())
        d.DSPEditUrl = wiz.DSPFormUrl;
    else if (bisher.contains(u':'))
        d.DSPEditUrl = bisher;
    d.aktBefragungsPW = wiz.aktBefragungspw;
    d.aktServerPW = wiz.aktServerpw;
    AdresseZeigen();
    DspSchalterAnpassen();
    return true;
}

void TOVHtmlForm::BestaetigungsformularHochladen() {
    TDspInfo& d = Optionen().Dsp;
    // Ends silently unless the mode letter is z and the survey has a confirmation form or editable
    // answers.
    if (ModusBuchstabe(d) != u'z' || !(d.confirmform || d.editable))
        return;
    QString pw, spw;
    if (!DspKennworteHolen(this, d, QStringLiteral("Hochladen der Rückmeldung"), QStringLiteral("Bitte die Kennworte eingeben!"),
                        pw, spw))
        return;
    // fDsp must hold this survey's record and server address before the transfer starts, as it is
    // shared with the other publishing actions.
    fDsp.SetDSPInfo4(d);
    fDsp.SetPHPUrl(d.ServerAdresse);
    if (!fDsp.FillformHochladen(temphtmpfad, QStringLiteral("tofill.htm"), d.DspFbgName, pw, spw)) {
        StatusZeigen(UebertragungFehlgeschlagen);
        AskUser(UebertragungFehlgeschlagen + (fDsp.Failed() ? QStringLiteral("\r\n") + fDsp.LastError() : QString()),
                mtWarning, mbOK);
    }
}

void TOVHtmlForm::RueckmeldeTextBtnClick() {
    if (!DesignerAnschluesse().rueckmeldeseite) {
        NichtEnthalten(QStringLiteral("DSP-Rückmeldeseite"));
        return;
    }
    // The reply page works on a copy, so the record stays as it was unless the page returns true.
    TDspInfo kopie = Optionen().Dsp;
    if (DesignerAnschluesse().rueckmeldeseite(this, kopie))
        SetDspInfo(kopie);
}

void TOVHtmlForm::TansErweitern() {
    if (BefragungOffen())
        TansErweiternAblauf(this, fDsp, Optionen().Dsp, FbgEd->text(), PrgPfad, [this](const QString& t) { StatusZeigen(t); });
}

void TOVHtmlForm::UrlKopierenBtnClick() {
    // The selection only marks the address in the field; the clipboard is filled from the text
    // itself.
    FbgUrlEd->selectAll();
    QGuiApplication::clipboard()->setText(FbgUrlEd->text());
}

void TOVHtmlForm::QrCodeBtnClick() {
    QrCodeMacherStarten(PrgPfad, FbgUrlEd->text(), this);
}

} // namespace Webform
