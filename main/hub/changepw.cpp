// Changing a survey's password on its data collection point.
#include "main/hub/changepw.h"

#include "common/base/htmlurl.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/dsp/dspconnect.h"
#include "common/settings/inifile.h"
#include "common/dspfenster/dsptexte.h"
#include "main/hub/hubstil.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Lets the user pick a survey, reads its data collection point from the .edq file beside it and
// sends the old and new passwords there. Showing the dialog or choosing a file leads to EdqLesen,
// which fills the address, the survey's name on the server and the version; AendernBtnClick needs
// these for its request. Each edit of a field rechecks whether the change button may be used.
// After a success the same button becomes "Fertig" and closes the dialog with the stored result,
// while a version that is too low closes it through the timer.
Tchangepw::Tchangepw(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Kennwort einer Orvanto-Befragung ändern"));
    Hintergrund(this, FormFarbe());
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    FbgNameEd = new QLineEdit(QStringLiteral("- bitte wählen --->"), this);
    OpenBtn = new QPushButton(QStringLiteral("..."), this);
    row->addWidget(FbgNameEd, 1);
    row->addWidget(OpenBtn);
    layout->addLayout(row);
    DSPtypLbl = new QLabel(QStringLiteral("[DSPtyp unbekannt]"), this);
    layout->addWidget(DSPtypLbl);
    auto* form = new QFormLayout;
    // Builds one masked password field with its label and adds it to the form; the calls below
    // therefore fix the order of the rows.
    const auto edit = [&](const QString& label) {
        auto* e = new QLineEdit(this);
        e->setEchoMode(QLineEdit::Password);
        form->addRow(label, e);
        return e;
    };
    ServerPWed = edit(QStringLiteral("Serverkennwort"));
    PWed = edit(QStringLiteral("Altes Kennwort"));
    NeuPWEd1 = edit(QStringLiteral("Neues Kennwort"));
    NeuPWEd2 = edit(QStringLiteral("Wiederholung neues KW"));
    layout->addLayout(form);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1, 1);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    AendernBtn = new QPushButton(QStringLiteral("Kennwort ändern"), this);
    AendernBtn->setEnabled(false);
    bar->addWidget(AendernBtn);
    layout->addLayout(bar);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    resize(520, 420);

    // All five fields share one check, because the button depends on all of them together. Setting
    // the path from code also emits textChanged and so runs it too.
    for (QLineEdit* e : {FbgNameEd, ServerPWed, PWed, NeuPWEd1, NeuPWEd2})
        connect(e, &QLineEdit::textChanged, this, &Tchangepw::EingabeGeaendert);
    connect(OpenBtn, &QPushButton::clicked, this, &Tchangepw::OpenBtnClick);
    connect(AendernBtn, &QPushButton::clicked, this, &Tchangepw::AendernBtnClick);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        reject();
    });
}

void Tchangepw::labelZeigen() {
    DSPtypLbl->setText(QStringLiteral("DSP: \"%1\"    DSP Version: %2").arg(serverName_, version_));
}

void Tchangepw::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* main = MainWindow()) {
        const QRect g = main->frameGeometry();
        PlaceWindow(this, QPoint(g.left() + (g.width() - width()) / 2, (g.height() - height()) / 2));
    }
    // The path is put into the field before EdqLesen runs, so the user sees which survey a message
    // refers to.
    if (!SurveyPath.isEmpty())
        FbgNameEd->setText(SurveyPath);
    labelZeigen();
    if (!SurveyPath.isEmpty())
        EdqLesen(SurveyPath);
}

void Tchangepw::EdqLesen(const QString& surveyPath) {
    const QString edq = ChangeExtension(surveyPath, QStringLiteral("edq"));
    // The values of a survey read before are reset first; if there is no .edq file, the address
    // stays empty and the version unknown.
    baseUrl_.clear();
    version_ = QStringLiteral("DSPtyp unbekannt");
    ssl_ = false;
    if (QFileInfo::exists(edq)) {
        TIniFile ini(edq);
        QString address = ini.readString(QStringLiteral("DSPInfo"), QStringLiteral("ServerAdress"));
        // ServerAdress comes first; SSLServer is read only when that entry is empty.
        if (address.isEmpty()) {
            address = ini.readString(QStringLiteral("DSPInfo"), QStringLiteral("SSLServer"));
            ssl_ = true;
        }
        serverName_ = ini.readString(QStringLiteral("DSPInfo"), QStringLiteral("Servername"));
        dspName_ = ini.readString(QStringLiteral("DSPInfo"), QStringLiteral("DSPFbgName"));
        DSPConnect->setSSLconnect(ini.readBool(QStringLiteral("DSPInfo"), QStringLiteral("notsslconnect"), false));
        if (!address.isEmpty())
            baseUrl_ = DSPConnect->getConnectUrl(address);
        // The server is asked only when there is an address. An empty answer leaves the version
        // text as it was, and an error is shown in the memo only if the connection reports one.
        if (!baseUrl_.isEmpty()) {
            const QString v = DSPConnect->GetDSPversion(baseUrl_);
            if (!v.isEmpty())
                version_ = v;
            else if (DSPConnect->Failed())
                Memo1->setPlainText(DSPConnect->LastError());
        }
    }
    // Shown before the version check, so that the label already names the server and version while
    // the message is open.
    labelZeigen();
    if (DspVersionsnummer(version_) < 6.4) {
        AskUser(QStringLiteral("Diese Funktion kennt der zugeordnete Datensammelpunkt nicht!\r\n"
                               "Ein DSP ab Version 6.4 ist erforderlich!"),
                mtInformation, mbOK);
        // The dialog is not closed directly, because this method can run inside showEvent. The
        // timer lets that call return first and then rejects the dialog half a second later, from
        // the event loop.
        Timer1->start();
    }
}

void Tchangepw::OpenBtnClick() {
    const QString file =
        PromptOpenFileName(this, QString(), QFileInfo(SurveyPath).absolutePath(), QStringLiteral("Orvanto Befragung (*.qdf)"));
    // An empty name means the file dialog was cancelled; the survey chosen before stays in use.
    if (file.isEmpty())
        return;
    FbgNameEd->setText(file);
    EdqLesen(file);
}

// The least lengths are 5 characters for the server password, 4 for the old one and 5 for the new
// one, which must be entered twice alike. The initial text of the name field contains no ".qdf",
// so the button stays off until a survey is chosen.
void Tchangepw::EingabeGeaendert() {
    AendernBtn->setEnabled(FbgNameEd->text().contains(QLatin1String(".qdf")) && ServerPWed->text().size() > 4 &&
                           PWed->text().size() > 3 && NeuPWEd1->text().size() > 4 && NeuPWEd2->text().size() > 4 &&
                           NeuPWEd1->text() == NeuPWEd2->text());
}

void Tchangepw::AendernBtnClick() {
    Memo1->clear();
    // The caption is the state of the dialog: "Fertig" is set only after a successful change. This
    // literal and the one set below must stay the same, or the button would send the request again
    // instead of closing.
    if (AendernBtn->text() == QLatin1String("Fertig")) {
        done(result_);
        return;
    }
    QString reply = DSPConnect->SetDSPValue(baseUrl_ + QStringLiteral("ovchangepw.php"),
                                            {{"TBefragung", dspName_},
                                             {"TPassworts", ServerPWed->text()},
                                             {"TPasswortb", PWed->text()},
                                             {"TPwneu1", NeuPWEd1->text()},
                                             {"TPwneu2", NeuPWEd2->text()},
                                             {"TSource", "u"}});
    // A failed connection leaves no reply to evaluate, so its error text is shown and the method
    // ends. The caption is unchanged, so the user can try again.
    if (DSPConnect->Failed()) {
        Memo1->setPlainText(QStringLiteral("Serverrückmeldung:\n") + DSPConnect->LastError());
        result_ = mrNo;
        return;
    }
    // Decoding comes first, so that line breaks which arrive encoded are seen by BrToCrLf as well.
    reply = BrToCrLf(UrlDecode(reply));
    // The outcome is read from the reply's text: the word "fehler" in any spelling of upper and
    // lower case means a refusal, anything else counts as success. A change in the server's
    // wording would therefore change the result here.
    if (reply.toLower().contains(QLatin1String("fehler"))) {
        Memo1->setPlainText(QStringLiteral("Serverrückmeldung:\n") + AlsKlartext(reply));
        result_ = mrNo;
    } else {
        Memo1->setPlainText(AlsKlartext(reply));
        result_ = mrOk;
        AendernBtn->setText(QStringLiteral("Fertig"));
    }
}
