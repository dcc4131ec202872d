// The structure lock wizard.
#include "tools/structure_guard/ustructlock.h"

#include "common/base/prompt.h"
#include "platform/ui/modalresponder.h"
#include "tools/structure_guard/core/strukturschutz.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

TStructLockForm::TStructLockForm(const QString& datenPfad, const QString& vorgabe, QWidget* parent)
    : TToolAssistent(QStringLiteral("Orvanto Fragebogen gegen Strukturänderung schützen"),
                     QStringLiteral("Struktur- Kennwortschutz"), QStringLiteral("sektion_fragebogen"), parent),
      datenPfad_(datenPfad), vorgabe_(vorgabe) {
    QVBoxLayout* p0 = SeiteAnlegen(
        QStringLiteral("Wählen Sie die Befragung,\ndie mit Kennwort gegen Strukturveränderung geschützt werden soll."));
    auto* zeile = new QHBoxLayout;
    fbgNameEd = new QLineEdit(QStringLiteral("- wählen -->"), this);
    fbgNameEd->setReadOnly(true);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText(QStringLiteral("..."));
    zeile->addWidget(fbgNameEd, 1);
    zeile->addWidget(SpeedButton2);
    p0->addLayout(zeile);
    p0->addStretch(1);

    QVBoxLayout* p1 =
        SeiteAnlegen(QStringLiteral("Legen Sie hier ein Kennwort für den Strukturschutz fest oder löschen Sie es."));
    auto* rahmen = new QGroupBox(QStringLiteral("Kennwort"), this);
    auto* rl = new QVBoxLayout(rahmen);
    KennwortEd = new QLineEdit(rahmen);
    KennwortEd->setEchoMode(QLineEdit::Password);
    StatusLbl = new QLabel(QStringLiteral("---"), rahmen);
    StatusLbl->setWordWrap(true);
    rl->addWidget(KennwortEd);
    rl->addWidget(StatusLbl);
    p1->addWidget(rahmen);
    p1->addStretch(1);

    fertigbtn->setText(QStringLiteral("Übernehmen"));
    connect(SpeedButton2, &QToolButton::clicked, this, &TStructLockForm::SpeedButton2Click);
    connect(nextBtn, &QPushButton::clicked, this, &TStructLockForm::nextBtnClick);
    connect(backbtn, &QPushButton::clicked, this, &TStructLockForm::backbtnClick);
    connect(fertigbtn, &QPushButton::clicked, this, &TStructLockForm::fertigbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::close);
    SeiteZeigen(0);
    nextBtn->setEnabled(false);
}

void TStructLockForm::SeiteZeigen(int seite) {
    Notebook1->setCurrentIndex(seite);
    KopfSetzen(seite == 0 ? QStringLiteral("Befragung wählen") : QStringLiteral("Kennwort für den Strukturschutz"),
               QStringLiteral("%1 von 2").arg(seite + 1));
    const bool gewaehlt = nextBtn->isEnabled();
    KnoepfeSetzen(seite == 1, seite == 0 && gewaehlt, seite == 1);
}

void TStructLockForm::SpeedButton2Click() {
    const QString datei =
        PromptOpenFileName(this, QString(), datenPfad_, QStringLiteral("Orvanto Befragung (*.qdf)"));
    if (!datei.isEmpty())
        BefragungWaehlen(datei);
}

void TStructLockForm::BefragungWaehlen(const QString& datei) {
    fbgNameEd->setText(datei);
    if (!QFileInfo(datei).isFile() || !datei.contains(QStringLiteral(".qdf"), Qt::CaseInsensitive))
        return;
    LoadStructurePassword();
}

void TStructLockForm::LoadStructurePassword() {
    QString kennwort, fehler;
    if (!StrukturKennwortLesen(fbgNameEd->text(), vorgabe_, &kennwort, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return;
    }
    KennwortEd->setText(kennwort);
    StatusLbl->setText(QStringLiteral("---"));
    nextBtn->setEnabled(true);
    SeiteZeigen(1);
}

void TStructLockForm::SaveStructurePassword() {
    QString fehler;
    if (!StrukturKennwortSpeichern(fbgNameEd->text(), KennwortEd->text(), &fehler)) {
        StatusLbl->setText(QStringLiteral("Kennwort wurde nicht gespeichert!"));
        AskUser(fehler, mtError, mbOK);
        return;
    }
    StatusLbl->setText(KennwortEd->text().isEmpty() ? QStringLiteral("Kennwort wurde gelöscht!")
                                                    : QStringLiteral("Kennwort wurde gespeichert!"));
}

void TStructLockForm::nextBtnClick() {
    if (Notebook1->currentIndex() == 0)
        SeiteZeigen(1);
}

void TStructLockForm::backbtnClick() {
    if (Notebook1->currentIndex() > 0)
        SeiteZeigen(Notebook1->currentIndex() - 1);
}

void TStructLockForm::fertigbtnClick() {
    if (schliessen_) {
        close();
        return;
    }
    SaveStructurePassword();
    if (StatusLbl->text() == QStringLiteral("Kennwort wurde nicht gespeichert!"))
        return; // refused: the user may try again
    schliessen_ = true;
    fertigbtn->setText(QStringLiteral("schließen"));
}
