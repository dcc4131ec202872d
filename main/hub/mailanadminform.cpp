// The message to the administrator of a data collection point.
#include "main/hub/mailanadminform.h"

#include "common/base/htmlurl.h"
#include "common/base/prompt.h"
#include "common/dsp/dspconnect.h"
#include "main/hub/hubstil.h"
#include "common/dspfenster/dsptexte.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a form for the sender's details and a message, and posts them to a script on the data
// collection point's server. The caller must fill ServerName, ServerAdresse and DspFbgName after
// construction and before the dialog is shown, since the title and the request are made from them.
// Sending runs through the shared DSPConnect object, whose error state is examined before the
// reply text. Each outcome is reported in a message box, after which the dialog closes.
TMailanadminform::TMailanadminform(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Nachricht an Admin des DSP"));
    Hintergrund(this, FormFarbe());
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Absender:"), this);
    auto* form = new QFormLayout(box);
    AnredeCmb = new QComboBox(box);
    AnredeCmb->addItems({QStringLiteral("Herr"), QStringLiteral("Frau")});
    form->addRow(QStringLiteral("Anrede:"), AnredeCmb);
    VornameEd = new QLineEdit(box);
    form->addRow(QStringLiteral("Vorname:"), VornameEd);
    NameEd = new QLineEdit(box);
    form->addRow(QStringLiteral("Name:"), NameEd);
    EmailEd = new QLineEdit(box);
    form->addRow(QStringLiteral("E-Mail:"), EmailEd);
    layout->addWidget(box);
    MitteilungMemo = new QPlainTextEdit(this);
    auto* memoForm = new QFormLayout;
    memoForm->addRow(QStringLiteral("Mitteilung:"), MitteilungMemo);
    layout->addLayout(memoForm);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    AbschickenBtn = new QPushButton(QStringLiteral("Abschicken"), this);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    bar->addWidget(AbschickenBtn);
    bar->addWidget(AbbrechenBtn);
    layout->addLayout(bar);
    resize(460, 420);
    connect(AbschickenBtn, &QPushButton::clicked, this, &TMailanadminform::AbschickenBtnClick);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TMailanadminform::showEvent(QShowEvent* event) {
    // Replaces the constructor's title, because ServerName is not yet set when the constructor
    // runs.
    setWindowTitle(QStringLiteral("Nachricht an DSP-Admin von:  ") + ServerName);
    QDialog::showEvent(event);
}

// Sends the form and sorts the outcome into three cases: a failed connection, a reply the script
// is known to give, and any other text. An accepted dialog therefore means that sending was
// attempted, not that the message arrived.
void TMailanadminform::AbschickenBtnClick() {
    QString memo = MitteilungMemo->toPlainText();
    // toPlainText separates lines with a bare "\n", while CrLfToBr is given CR LF pairs: "a\nb"
    // becomes "a\r\nb" first.
    memo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The script name is appended without a separator, so ServerAdresse must already end with its
    // slash.
    const QString reply = BrToCrLf(DSPConnect->SetDSPValue(ServerAdresse + QStringLiteral("nachrichtanadmin.php"),
                                                           {{"TAnrede", AnredeCmb->currentText()},
                                                            {"TVorname", VornameEd->text()},
                                                            {"TName", NameEd->text()},
                                                            {"TEmail", EmailEd->text()},
                                                            {"TBefragung", DspFbgName},
                                                            {"TMessage", UrlEncode(CrLfToBr(memo)), true},
                                                            {"TSource", "u"}}));
    // Failure comes first, so the reply is judged only when the request went through. The match is
    // case-sensitive and may be anywhere in the text; a reply with neither "OK," nor "keine", an
    // empty one included, counts as a server not prepared for messages.
    if (DSPConnect->Failed())
        AskUser(DSPConnect->LastError(), mtWarning, mbOK);
    else if (reply.contains(QLatin1String("OK,")) || reply.contains(QLatin1String("keine")))
        AskUser(AlsKlartext(reply), mtInformation, mbOK);
    else
        AskUser(QStringLiteral("Der Datensammelpunkt ist nicht aktuell!\r\nEr ist nicht für Nachrichten vorbereitet!"),
                mtWarning, mbOK);
    accept();
}
