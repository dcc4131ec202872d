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

// Leads through two pages: choosing a survey, then editing its structure password. The constructor
// builds both pages and gives the base class its step callbacks through Schritte(). A chosen file
// passes from SpeedButton2Click through BefragungWaehlen to LoadStructurePassword, which opens
// page 1; the finishing step calls SaveStructurePassword and learns the outcome from the text of
// StatusLbl. fbgNameEd holds the path that both loading and saving use.
TStructLockForm::TStructLockForm(const QString& datenPfad, const QString& vorgabe, QWidget* parent)
    : TToolAssistent(QStringLiteral("Orvanto Fragebogen gegen Strukturänderung schützen"),
                     QStringLiteral("Struktur- Kennwortschutz"), QStringLiteral("sektion_fragebogen"), parent),
      datenPfad_(datenPfad), vorgabe_(vorgabe) {
    QVBoxLayout* p0 = SeiteAnlegen(
        QStringLiteral("Wählen Sie die Befragung,\ndie mit Kennwort gegen Strukturveränderung geschützt werden soll."));
    auto* zeile = new QHBoxLayout;
    fbgNameEd = new QLineEdit(QStringLiteral("- wählen -->"), this);
    // Loading and saving take their path from this field, so it must change only through the file
    // choice and not by typing.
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
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::close);

    // Choosing the survey reads its password and shows the password page; Weiter on the choice
    // stays as it is; Fertig saves the password, then closes the wizard.
    TAssistentSchritte& s = Schritte();
    // Page 0 leads to page 1; -1 says that no page follows.
    s.naechste = [](int seite) { return seite == 0 ? 1 : -1; };
    // For page 0 the second value repeats the present state of nextBtn, so showing the page again
    // neither enables nor disables it. Page 1 yields true, false, true.
    s.zustand = [this](int seite) {
        return TAssistentSchritte::TZustand{seite == 1, seite == 0 && nextBtn->isEnabled(), seite == 1};
    };
    // Pages count from 0 but the heading from 1, so page 0 reads "1 von 2".
    s.gezeigt = [this](int seite) {
        KopfSetzen(seite == 0 ? QStringLiteral("Befragung wählen") : QStringLiteral("Kennwort für den Strukturschutz"),
                   QStringLiteral("%1 von 2").arg(seite + 1));
    };
    s.fertig = [this](int) {
        SaveStructurePassword();
        // A refused password leaves Fertig as it is: the user may try again.
        if (StatusLbl->text() != QStringLiteral("Kennwort wurde nicht gespeichert!"))
            Schritte().LaufBeendet();
    };
    s.schliessen = [this] { close(); };
    SeiteZeigen(0);
    // Weiter stays off until LoadStructurePassword has succeeded once; from then on the state
    // callback carries the enabled button along.
    nextBtn->setEnabled(false);
}

void TStructLockForm::SeiteZeigen(int seite) {
    Schritte().Zeigen(seite);
}

void TStructLockForm::SpeedButton2Click() {
    const QString datei =
        PromptOpenFileName(this, QString(), datenPfad_, QStringLiteral("Orvanto Befragung (*.qdf)"));
    // An empty name leaves the present choice as it is.
    if (!datei.isEmpty())
        BefragungWaehlen(datei);
}

void TStructLockForm::BefragungWaehlen(const QString& datei) {
    fbgNameEd->setText(datei);
    // The comparison ignores case, so "FRAGEN.QDF" is accepted too. A file that fails the test is
    // not loaded and the page does not change.
    if (!QFileInfo(datei).isFile() || !datei.contains(QStringLiteral(".qdf"), Qt::CaseInsensitive))
        return;
    LoadStructurePassword();
}

void TStructLockForm::LoadStructurePassword() {
    QString kennwort, fehler;
    // On failure the password field keeps its content and the wizard stays on its page.
    if (!StrukturKennwortLesen(fbgNameEd->text(), vorgabe_, &kennwort, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return;
    }
    // The field may hold the proposed default here; it reaches the survey only when the user
    // confirms with the finishing button.
    KennwortEd->setText(kennwort);
    // Removes the result of an earlier save, which would otherwise stand beside the password of
    // another survey.
    StatusLbl->setText(QStringLiteral("---"));
    nextBtn->setEnabled(true);
    SeiteZeigen(1);
}

void TStructLockForm::SaveStructurePassword() {
    QString fehler;
    if (!StrukturKennwortSpeichern(fbgNameEd->text(), KennwortEd->text(), &fehler)) {
        // The finishing callback in the constructor compares against exactly this wording. If only
        // one of the two texts is changed, a refused save would end the wizard as if it had
        // succeeded.
        StatusLbl->setText(QStringLiteral("Kennwort wurde nicht gespeichert!"));
        AskUser(fehler, mtError, mbOK);
        return;
    }
    // An empty password is stored like any other value and counts as deletion; only the wording of
    // the status differs.
    StatusLbl->setText(KennwortEd->text().isEmpty() ? QStringLiteral("Kennwort wurde gelöscht!")
                                                    : QStringLiteral("Kennwort wurde gespeichert!"));
}

