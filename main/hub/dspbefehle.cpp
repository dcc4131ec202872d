// The main window's data collection point commands: the connection check (also management
// operation 5), deleting on the DSP, the password change, the message to the DSP's administrator,
// the server list download, the extra list, the service request and the questionnaire download.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/scramble.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/changepw.h"
#include "main/hub/dspzusatzdlg.h"
#include "common/dspfenster/dsptexte.h"
#include "main/hub/fraboservice.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/mailanadminform.h"
#include "common/dspfenster/pwdlg.h"
#include "common/dspfenster/uwizdspdeldlg.h"
#include "main/hub/version.h"
#include "main/hub/wizservice.h"
#include "platform/ui/modalresponder.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>

namespace {
// Runs the main window's commands for the data collection point. The handlers hand the survey
// path, DspInfo or settings to a modal dialog or to DSPConnect, and some take results back
// afterwards. The connection check and the deletion load DSPConnect with SetDSPInfo4 before using
// it, and both set the enabled state of VomDatensammelpunktloeschen1 from the registration flag.
// befragungsPfad gives an empty path while TableForm is null.
QString befragungsPfad() {
    return TableForm ? TableForm->GetFragebogenDateiName() : QString();
}
QString dspKopf(const QString& serverName) {
    return QStringLiteral("DSP: ^f") + serverName + QStringLiteral("^f\r\n");
}
} // namespace

// The password dialog also serves as the holder of both passwords: with a stored survey password
// it is filled but never shown, and only its getters are read. Otherwise the user types them in,
// and cancelling ends the check before a request is sent.
void THauptDlg::DspVerbindungPruefen() {
    const QString path = befragungsPfad();
    DspInfoLaden(path);
    TPwDlg dlg(this);
    dlg.SetFbgName(DspInfo.DspFbgName);
    dlg.setWindowTitle(QStringLiteral("Passworte für die Befragung"));
    dlg.SetHinweis(QString());
    if (!DspInfo.befragungspw.isEmpty()) {
        dlg.SetBefragungskennwort(DspInfo.befragungspw);
        dlg.SetServerkennwort(DspInfo.serverpw);
    } else {
        dlg.SetServerkennwort(DspInfo.serverpw);
        if (RunModal(&dlg) != mrOk)
            return;
    }
    DSPConnect->SetDSPInfo4(DspInfo);
    const QString reply = DSPConnect->CheckIfAngemeldet(DspInfo.DspFbgName, dlg.Befragungskennwort(), dlg.Serverkennwort());
    if (DSPConnect->Failed()) {
        // a failed request says nothing about the registration: the .edq stays as it is
        AskUser(dspKopf(DspInfo.ServerName) + QStringLiteral("Die Verbindung zum DSP ist getrennt!\r\n") +
                    DSPConnect->LastError(),
                mtInformation, mbOK);
        return;
    }
    const QString edq = ChangeExtension(path, QStringLiteral("edq"));
    // "OK" is tested before "#", so a reply holding both counts as registered. The message drops
    // the first two characters and shows at most 100 of the rest: "OK123" leaves "123".
    if (reply.contains(QLatin1String("OK"))) {
        DspInfo.FbgRegistered = true;
        QString editUrl = DSPConnect->getediturl(DspInfo.DspFbgName);
        // A failed request or an address that is not HTTP does not undo the registration; it is
        // recorded with an empty edit address.
        if (DSPConnect->Failed() || !IsHttpUrl(editUrl))
            editUrl.clear();
        SetAngemeldet(path, true, editUrl);
        // The server password is stored, scrambled, only after the server has accepted it.
        WriteIniString(edq, QStringLiteral("kws"), QStringLiteral("spw"), ScrambleText(dlg.Serverkennwort()));
        AskUser(QStringLiteral("Die Befragung ist mit dem DSP verbunden!\r\n\r\n") + AlsKlartext(reply.mid(2, 100)),
                mtInformation, mbOK);
    } else if (reply.startsWith(QLatin1Char('#'))) {
        // Only "#4" withdraws the registration, in memory and through SetAngemeldet. Other replies
        // with "#" are shown as a warning and leave the flag alone.
        if (reply.contains(QLatin1String("#4"))) {
            DspInfo.FbgRegistered = false;
            SetAngemeldet(path, false, QString());
        }
        AskUser(dspKopf(DspInfo.ServerName) + AlsKlartext(reply), mtWarning, mbOK);
    } else {
        AskUser(dspKopf(DspInfo.ServerName) + AlsKlartext(reply), mtWarning, mbOK);
    }
    // Reached after each answered request; a cancelled dialog or a failed connection returns
    // earlier and leaves the command's state as it was.
    VomDatensammelpunktloeschen1->setEnabled(surveyOffen() && DspInfo.FbgRegistered);
}

void THauptDlg::VomDatensammelpunktloeschen1Click() {
    TUWizDSPdelDLG wiz(this);
    DSPConnect->SetDSPInfo4(DspInfo);
    wiz.SurveyPath = befragungsPfad();
    bool ok = false;
    const int port = Settings().proxy.proxyPort.toInt(&ok);
    // Port text that is not a number, an empty one included, makes the wizard start with 1081.
    wiz.SetProxy(Settings().proxy.useproxy, ok ? port : 1081);
    const int result = RunModal(&wiz);
    // 8: the data changed and the registration went too
    if (result == mrOk || result == 8) {
        // DSPConnect's record was loaded from DspInfo before the wizard ran, so it is copied back
        // to pick up changes made there. With other results neither the record nor the proxy
        // choice is taken over.
        DspInfo = DSPConnect->DSPInfo4();
        Settings().proxy.useproxy = wiz.UseProxy();
        Settings().proxy.proxyPort = QString::number(wiz.ProxyPort());
        VomDatensammelpunktloeschen1->setEnabled(DspInfo.FbgRegistered);
    }
}

void THauptDlg::KennwortAendern() {
    Tchangepw dlg(this);
    dlg.SurveyPath = befragungsPfad();
    RunModal(&dlg);
}

// Fills the form with the sender's name and e-mail address from DspInfo; what the user edits there
// is not copied back to it.
void THauptDlg::MeldungAnAdmin() {
    TMailanadminform form(this);
    form.ServerName = DspInfo.ServerName;
    form.ServerAdresse = DspInfo.ServerAdresse;
    form.DspFbgName = DspInfo.DspFbgName;
    form.NameEd->setText(DspInfo.Nachname);
    form.VornameEd->setText(DspInfo.Vorname);
    form.EmailEd->setText(DspInfo.DspEmail);
    RunModal(&form);
}

// `base` must end with a slash, because the script name is appended directly; the same holds for
// the target folder, hence AddBackslash. An existing list's fate on failure is left to
// DownLoadHTTPsilent.
bool THauptDlg::DspListeHerunterladen(const QString& base, const QString& file) {
    const QString url =
        TDSPConnect::MakeUrlStr2(base + QStringLiteral("get_wwwfile.php"), {{"TFname", file}, {"TFolder", ""}});
    // The data folder of the settings file, where the designers read the lists; never the open
    // survey's folder, which opening a survey makes the current data folder.
    return DSPConnect->DownLoadHTTPsilent(url, AddBackslash(GetDatenPfad(Settings().SuiteIniPath)) + file,
                                          kListReplyBytes);
}

void THauptDlg::DspListeAktualisieren() {
    const QString file = QStringLiteral("ovwinwww-c.txt");
    if (DspListeHerunterladen(DspSettings().ServiceServer + QStringLiteral("/_www/"), file))
        AskUser(QStringLiteral("Aktuelle Datensammelpunktliste\r\n") + file +
                    QStringLiteral("\r\nheruntergeladen und eingebunden!"),
                mtInformation, mbOK);
    else
        AskUser(DSPConnect->LastError(), mtWarning, mbOK);
}

void THauptDlg::FragebogenServiceZeigen() {
    TFraboService form(this);
    form.Kennung = GetComputerNameText();
    // Four fields joined by "|": program version, user name, computer name and the fixed word
    // "Vollversion".
    form.Info = ProgrammVersion + QLatin1Char('|') + GetWindowsUserName() + QLatin1Char('|') + GetComputerNameText() +
                QStringLiteral("|Vollversion");
    form.Zielordner = Settings().DataFolder;
    RunModal(&form);
}

void THauptDlg::ServiceBtnClick() {
    TWizService wiz(this);
    const QString path = befragungsPfad();
    wiz.Versionstext = ProgrammVersion;
    wiz.UserIniPfad = Settings().UserIniPath;
    wiz.SurveyPath = surveyOffen() ? path : QString();
    // A path that is not empty also proves that TableForm is set, since befragungsPfad returns an
    // empty one otherwise; the calls on TableForm below rely on this.
    const bool vorhanden = !path.isEmpty() && QFileInfo::exists(path);
    bool fragen = false;
    bool antworten = false;
    if (vorhanden) {
        // The connection states are noted before both databases are disconnected, so the survey's
        // files are not held open by them while the wizard runs. Afterwards only those that were
        // connected are connected again.
        fragen = TableForm->FragenDBConnected();
        antworten = TableForm->AntwortenDBConnected();
        TableForm->FragenDBDisconnect();
        TableForm->AntwortenDBDisconnect();
    }
    RunModal(&wiz);
    if (vorhanden) {
        if (fragen)
            TableForm->FragenDBConnect(true);
        if (antworten)
            TableForm->AntwortenDBConnect();
    }
}

void THauptDlg::ZusatzDSPClick() {
    TDSPZusatzDlg dlg(this);
    RunModal(&dlg);
}
