// "Auswertungen bearbeiten".
#include "main/eval/charts/saveauswertdlg.h"

#include "common/controls/colorscheme.h"
#include "main/eval/charts/auswertliste.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user rename and reorder saved evaluations in a TAuswertListe, with a name field below
// it. The caller fills the list and the proposal, then reads names, lines and the selection back.
// Clicks on entries go through EintragKlick, which keeps list and name field in step. The flags
// Accepted and StyleRequested tell the caller how the dialog ended.
TSaveAuswertDlg::TSaveAuswertDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Auswertung speichern"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, GetFormColor());
    setPalette(pal);
    resize(520, 420);
    auto* l = new QVBoxLayout(this);
    DateiLbl = new QLabel(this);
    DateiLbl->setFrameShape(QFrame::StyledPanel);
    DateiLbl->setWordWrap(true);
    l->addWidget(DateiLbl);
    HinweisLbl = new QLabel(QStringLiteral(" Die Auswertungen umsortieren."), this);
    l->addWidget(HinweisLbl);
    Liste = new TAuswertListe(this);
    l->addWidget(Liste, 1);
    Edit1 = new QLineEdit(this);
    TAuswertListe::NameEditSetup(Edit1);
    l->addWidget(Edit1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    OKBtn = new QPushButton(QStringLiteral(" Übernehmen "), this);
    OKBtn->setDefault(true);
    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    unten->addWidget(OKBtn);
    unten->addWidget(AbbrechenBtn);
    l->addLayout(unten);

    connect(Liste, &TAuswertListe::entryClicked, this, &TSaveAuswertDlg::EintragKlick);
    // EintragKlick may open the entry for renaming; the OK click after it commits that rename
    // before closing.
    connect(Liste, &TAuswertListe::entryDoubleClicked, this, [this](int i) {
        EintragKlick(i);
        OKBtn->click();
    });
    // Closes as rejected, so the caller has to look at StyleRequested to tell this from a plain
    // cancel.
    connect(Liste, &TAuswertListe::styleRequested, this, [this] {
        StyleRequested = true;
        reject();
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // An open rename must reach the list before the caller reads the names.
        Liste->CommitRename();
        Accepted = true;
        accept();
    });
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSaveAuswertDlg::SetNames(const QStringList& names, const QStringList& lines) {
    Liste->SetNamesAndLines(names, lines);
}

QStringList TSaveAuswertDlg::Names() const { return Liste->NameList(); }
QStringList TSaveAuswertDlg::Lines() const { return Liste->Lines; }

void TSaveAuswertDlg::SetListFileName(const QString& datei) { DateiLbl->setText(datei); }

void TSaveAuswertDlg::SetProposedName(const QString& name) { Edit1->setText(name); }

QString TSaveAuswertDlg::ChosenName() const {
    const int i = Liste->Selected();
    return i >= 0 ? Liste->Names->item(i)->text() : Edit1->text();
}

int TSaveAuswertDlg::SelectedNumber() const {
    const int i = Liste->Selected();
    // List rows count from 0, the result from 1: row 2 gives 3.
    return i >= 0 ? i + 1 : Liste->Names->count();
}

void TSaveAuswertDlg::EintragKlick(int i) {
    // The rename belongs to the entry selected so far, so it is committed before the selection
    // moves.
    Liste->CommitRename();
    Liste->Select(i);
    Liste->EntryButtonsEnabled(true);
    const QString name = Liste->Names->item(i)->text();
    if (Edit1->text() == name)
        Liste->RenameSelected();
    else
        Edit1->setText(name);
}
