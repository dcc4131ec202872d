// The category name dialog.
#include "catalogue/windows/kategorienameform.h"

#include "catalogue/core/kategoriedatei.h"
#include "common/base/prompt.h"
#include "common/controls/formfarben.h"
#include "platform/ui/windowplacement.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the dialog with "neu1" as the first proposal. The OK button is wired to OKBtnClick and
// not straight to accept, so that a name is checked before the dialog can close.
TKategorieNameForm::TKategorieNameForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Kategorie benennen"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Hintergrund(this, QColor(0xEA, 0xE8, 0xE8));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), this));
    Edit1 = new QLineEdit(QStringLiteral("neu1"), this);
    l->addWidget(Edit1);
    auto* knoepfe = new QWidget(this);
    Hintergrund(knoepfe, QColor(0xD0, 0xD0, 0xD0));
    auto* k = new QHBoxLayout(knoepfe);
    auto* ok = new QPushButton(QStringLiteral("&OK"), knoepfe);
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), knoepfe);
    ok->setObjectName(QStringLiteral("OKBtn"));
    abbrechen->setObjectName(QStringLiteral("CancelBtn"));
    // Enter in the edit field presses this button and so passes through the same checks as a
    // click.
    ok->setDefault(true);
    k->addStretch();
    k->addWidget(ok);
    k->addWidget(abbrechen);
    l->addWidget(knoepfe);
    connect(ok, &QPushButton::clicked, this, &TKategorieNameForm::OKBtnClick);
    connect(abbrechen, &QPushButton::clicked, this, &TKategorieNameForm::CancelBtnClick);
}

// Gives the text as typed, with leading and trailing blanks; OKBtnClick checks exactly this text.
QString TKategorieNameForm::KategorieName() const {
    return Edit1->text();
}

void TKategorieNameForm::SetKategorieName(const QString& name) {
    Edit1->setText(name);
    // The proposal is selected: typing replaces it.
    Edit1->selectAll();
}

// Reacts to each change of title, so a caller that sets a longer caption after construction still
// gets a window wide enough for it.
void TKategorieNameForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The caption ("Kategorie benennen", "Kategorie umbenennen") stands whole in the title bar.
    if (event->type() == QEvent::WindowTitleChange)
        setMinimumWidth(TitelBreite(this));
}

// Focus and selection are set again at each showing, also when the dialog is used a second time.
void TKategorieNameForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Edit1->setFocus();
    Edit1->selectAll();
}

void TKategorieNameForm::OKBtnClick() {
    okClicked = true;
    const QString name = KategorieName();
    // The frame makes whole names match: with "|Alter|Beruf|" the name "Beruf" is found, while
    // "Ber" is looked up as "|Ber|" and passes. Letter case counts. This relies on page names
    // without "|", which the next check refuses.
    if (SeitenNamen.contains(QLatin1Char('|') + name + QLatin1Char('|'))) {
        AskUser(QStringLiteral("Diese Kategorie ist bereits eingerichtet!\r\nWählen Sie bitte einen anderen Namen oder "
                               "[Abbrechen]."),
                mtWarning, mbOK);
        return;
    }
    // Either refusal returns before accept, so the dialog stays open with the typed text and the
    // user can correct it.
    if (!KategorieNameGueltig(name)) {
        AskUser(QStringLiteral("Der Name \"%1\" kann nicht Name einer Kategoriedatei sein!\r\nEr darf nicht leer sein "
                               "und kein \"/\", \"\\\", \"|\" oder \"..\" enthalten.")
                    .arg(name),
                mtWarning, mbOK);
        return;
    }
    accept();
}

void TKategorieNameForm::CancelBtnClick() {
    okClicked = false;
    reject();
}
