// The proxy entry dialog.
#include "tools/ovconfigproxy/uproxyitems.h"

#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "tools/common/proxyeintraege.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Edits the proxy entries of one ini file in a dialog and stores them together. The constructor
// builds the widgets, connects them and loads the entries last, when every field it fills exists.
// LoadProxyItems and SaveProxyItems carry the values between the widgets and a TProxyEintraege,
// with ini_ as the shared file state. fertigbtnClick closes the dialog after a successful save,
// while Abbrechen closes it without writing.
TProxyItemsForm::TProxyItemsForm(const QString& ininame, QWidget* parent) : QDialog(parent), ini_(ininame) {
    setWindowTitle(QStringLiteral("Proxyeinträge in orvanto4.ini ändern"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FillBackground(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Angaben zu einem Proxy für den Internet-Zugang"), this);
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);
    l->addWidget(kopf);

    auto* rg = new QGroupBox(QStringLiteral(" Proxy-Nutzung "), this);
    auto* rgl = new QHBoxLayout(rg);
    NeinRb = new QRadioButton(QStringLiteral("Nein"), rg);
    JaRb = new QRadioButton(QStringLiteral("Ja"), rg);
    rgl->addWidget(NeinRb);
    rgl->addWidget(JaRb);
    rgl->addStretch(1);
    l->addWidget(rg);

    ProxyPnl = new QWidget(this);
    auto* pl = new QVBoxLayout(ProxyPnl);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* daten = new QGroupBox(QStringLiteral("Proxy Daten"), ProxyPnl);
    auto* dl = new QFormLayout(daten);
    ProxyNameEd = new QLineEdit(daten);
    ProxyPortEd = new QLineEdit(daten);
    ProxyPortEd->setMaxLength(6);
    dl->addRow(QStringLiteral("Proxy"), ProxyNameEd);
    dl->addRow(QStringLiteral("Port"), ProxyPortEd);
    pl->addWidget(daten);
    auto* auth = new QGroupBox(QStringLiteral("Authentifizierung"), ProxyPnl);
    auto* al = new QFormLayout(auth);
    AuthCbx = new QCheckBox(QStringLiteral("Authentifizierung erforderlich"), auth);
    NameEd = new QLineEdit(auth);
    PwEd = new QLineEdit(auth);
    PwEd->setEchoMode(QLineEdit::Password);
    CryptCbx = new QCheckBox(QStringLiteral("Verschlüsselt speichern"), auth);
    // The user cannot reach this box, so SaveProxyItems passes crypt as true.
    CryptCbx->setChecked(true);
    CryptCbx->hide();
    al->addRow(AuthCbx);
    al->addRow(QStringLiteral("Benutzername"), NameEd);
    al->addRow(QStringLiteral("Passwort"), PwEd);
    pl->addWidget(auth);
    l->addWidget(ProxyPnl);
    l->addStretch(1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    cancelbtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    fertigbtn = new QPushButton(QStringLiteral("Fertig"), this);
    // Push buttons in a QDialog are auto-default, so Enter in a line edit would otherwise press
    // one of them.
    for (QPushButton* b : {cancelbtn, fertigbtn}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    l->addLayout(knoepfe);

    // The two radio buttons exclude each other, so a switch in either direction toggles NeinRb and
    // one connection is enough.
    connect(NeinRb, &QRadioButton::toggled, this, &TProxyItemsForm::ProxyRGClick);
    // clicked is not emitted by setChecked, so LoadProxyItems can tick the box without
    // AuthCbxClick replacing the login fields.
    connect(AuthCbx, &QCheckBox::clicked, this, &TProxyItemsForm::AuthCbxClick);
    // textEdited reports user input only, so the setText below does not call this handler again.
    // The text is replaced only if PortZeichen changed it, because setText moves the cursor to the
    // end.
    connect(ProxyPortEd, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString p = PortZeichen(t);
        if (p != t)
            ProxyPortEd->setText(p);
    });
    connect(fertigbtn, &QPushButton::clicked, this, &TProxyItemsForm::fertigbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::close);
    LoadProxyItems();
}

void TProxyItemsForm::LoadProxyItems() {
    ini_.NeuLaden();
    TProxyEintraege p;
    p.Laden(ini_);
    (p.ja ? JaRb : NeinRb)->setChecked(true);
    ProxyNameEd->setText(p.name);
    ProxyPortEd->setText(PortZeichen(p.port));
    AuthCbx->setChecked(p.auth);
    NameEd->setText(p.authname);
    PwEd->setText(p.passwort);
    // When Ja is loaded first, NeinRb stays unticked and emits nothing, so the panel is brought
    // into line here.
    ProxyRGClick();
}

bool TProxyItemsForm::SaveProxyItems() {
    TProxyEintraege p;
    p.ja = JaRb->isChecked();
    p.name = ProxyNameEd->text();
    p.port = PortZeichen(ProxyPortEd->text());
    p.auth = AuthCbx->isChecked();
    p.authname = NameEd->text();
    p.passwort = PwEd->text();
    p.crypt = CryptCbx->isChecked();
    p.Schreiben(ini_);
    QString fehler;
    if (!ini_.Speichern(&fehler)) {
        // Schreiben has already put the new values into ini_. Reloading drops them, so that
        // AuthCbxClick does not offer a login that was not stored.
        ini_.NeuLaden();
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    return true;
}

void TProxyItemsForm::ProxyRGClick() {
    // Hiding the panel leaves its fields filled, and SaveProxyItems stores them with Nein as well.
    ProxyPnl->setVisible(JaRb->isChecked());
}

void TProxyItemsForm::AuthCbxClick() {
    // Ticking brings back the login held in ini_; unticking empties both fields, so a save after
    // that stores an empty name and password.
    if (AuthCbx->isChecked()) {
        TProxyEintraege p;
        p.AnmeldungLaden(ini_);
        NameEd->setText(p.authname);
        PwEd->setText(p.passwort);
    } else {
        NameEd->clear();
        PwEd->clear();
    }
}

void TProxyItemsForm::fertigbtnClick() {
    if (!SaveProxyItems())
        return;
    AskUser(QStringLiteral("Proxydaten wurden in INI-Datei übernommen!"), mtInformation, mbOK);
    close();
}
