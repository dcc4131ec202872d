// Safety prompt before structure changes.
#include "main/eval/dialogs/dlantdlg.h"

#include "common/controls/colorscheme.h"
#include "common/controls/colorvalue.h"
#include "common/controls/textfolie.h"
#include "platform/ui/helptopic.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Asks how to go on before a change: alter the structure, only reword, or cancel. The caller picks
// the texts with SetFall, may set Kennwort, and gets the answer as the dialog's result code.
// Without a password the structure button ends the dialog at once; with one it opens the password
// row, and KWOKBtnClick decides. The templates below are filled by textSetzen, which puts the text
// of the case in place of the marker.
const QString Platzhalter = QStringLiteral("{-text-}");
const QStringList KopfVorlage = {QStringLiteral("^f!! Achtung !!^f"), Platzhalter};
const QStringList StrukturVorlage = {QStringLiteral("Struktur ändern:"), QString(), Platzhalter};
const QStringList UmformVorlage = {QStringLiteral("Umformulieren:"), QString(), Platzhalter};

// Gives a widget a plain background. The palette colour alone would not show on a child widget,
// because Qt fills the background with it only when autoFillBackground is on.
void faerben(QWidget* w, const QColor& farbe) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, farbe);
    w->setPalette(pal);
}

TTextFolie* folie(QWidget* parent, int hoehe) {
    auto* f = new TTextFolie(parent);
    f->SetLines({});
    f->SetLeftDist(8);
    f->SetTopDist(6);
    f->SetRightDist(8);
    f->setMinimumHeight(hoehe);
    faerben(f, ColorScheme[csWizardText]);
    return f;
}

} // namespace

TDelAntDlg::TDelAntDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sicherheitsabfrage"));
    faerben(this, GetFormColor());
    setMinimumWidth(520);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);

    KopfFolie = folie(this, 64);
    KopfFolie->SetAlignText(taCenter);
    QFont kopf = KopfFolie->font();
    kopf.setPointSizeF(kopf.pointSizeF() * 1.2);
    KopfFolie->Setfont(kopf);
    QPalette rot = KopfFolie->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    KopfFolie->setPalette(rot);
    layout->addWidget(KopfFolie);

    auto* wahl = new QGridLayout;
    wahl->setHorizontalSpacing(12);
    StrukturFolie = folie(this, 70);
    UmformFolie = folie(this, 70);
    DelBtn = new QPushButton(QStringLiteral("Struktur ändern"), this);
    EditBtn = new QPushButton(QStringLiteral("Umformulieren"), this);
    for (QPushButton* b : {DelBtn, EditBtn})
        b->setMinimumSize(140, 34);
    wahl->addWidget(DelBtn, 0, 0, Qt::AlignTop);
    wahl->addWidget(StrukturFolie, 0, 1);
    wahl->addWidget(EditBtn, 1, 0, Qt::AlignTop);
    wahl->addWidget(UmformFolie, 1, 1);
    // Column 1 takes the spare width, so the panels grow with the dialog while the buttons keep
    // theirs.
    wahl->setColumnStretch(1, 1);
    layout->addLayout(wahl);

    KennwortPnl = new QFrame(this);
    KennwortPnl->setFrameShape(QFrame::StyledPanel);
    auto* kw = new QHBoxLayout(KennwortPnl);
    kw->addWidget(new QLabel(QStringLiteral("Passwort:"), KennwortPnl));
    KWEd = new QLineEdit(KennwortPnl);
    // The password is typed masked; a wrong one empties the edit and the label beside it says so.
    KWEd->setEchoMode(QLineEdit::Password);
    kw->addWidget(KWEd, 1);
    KWOKBtn = new QPushButton(QStringLiteral("OK"), KennwortPnl);
    kw->addWidget(KWOKBtn);
    KWFehlerLbl = new QLabel(KennwortPnl);
    KWFehlerLbl->setStyleSheet(QStringLiteral("color: #b00000;"));
    kw->addWidget(KWFehlerLbl);
    KennwortPnl->hide();
    layout->addWidget(KennwortPnl);

    auto* leiste = new QHBoxLayout;
    HelpBtn = new QPushButton(QStringLiteral("&Hilfe"), this);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    leiste->addWidget(HelpBtn);
    leiste->addStretch();
    leiste->addWidget(CancelBtn);
    layout->addLayout(leiste);

    connect(DelBtn, &QPushButton::clicked, this, &TDelAntDlg::DelBtnClick);
    connect(EditBtn, &QPushButton::clicked, this, &TDelAntDlg::EditBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDelAntDlg::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TDelAntDlg::HelpBtnClick);
    HilfeThemaSetzen(this, 2);
    connect(KWOKBtn, &QPushButton::clicked, this, &TDelAntDlg::KWOKBtnClick);
    connect(KWEd, &QLineEdit::returnPressed, this, &TDelAntDlg::KWOKBtnClick);
    CancelBtn->setDefault(true);
}

// Works on a copy, so the shared template keeps its marker for the next call. UmformVorlage with
// "X" gives three lines: "Umformulieren:", an empty one and "X".
void TDelAntDlg::textSetzen(TTextFolie* folie, const QStringList& vorlage, const QString& text) {
    QStringList lines = vorlage;
    for (QString& l : lines)
        l.replace(Platzhalter, text);
    folie->SetLines(lines);
}

// Cases other than 1 to 3 return before the panels are touched, so these keep what they showed,
// though Fall() already reports the new number.
void TDelAntDlg::SetFall(int fall) {
    fall_ = fall;
    QString kopf, struktur, umform;
    switch (fall) {
    case 1:
        kopf = QStringLiteral("Es sind bereits Antworten vorhanden!");
        struktur = QStringLiteral("Alle Antworten werden gelöscht!");
        umform = QStringLiteral("Die Antworten bleiben erhalten.");
        break;
    case 2:
        kopf = QStringLiteral("Es gibt gespeicherte Auswertungen!");
        struktur = QStringLiteral("Alle Auswertungen werden gelöscht!");
        umform = QStringLiteral("Die Auswertungen bleiben erhalten.");
        break;
    case 3:
        kopf = QStringLiteral("Die Befragung ist auf einem Datensammelpunkt angemeldet!");
        struktur = QStringLiteral("Die Befragung muss auf dem Datensammelpunkt gelöscht werden!");
        umform = QStringLiteral("Die Befragung kann angemeldet bleiben.");
        faerben(StrukturFolie, TColorToQColor(8421631));
        break;
    default:
        return;
    }
    textSetzen(KopfFolie, KopfVorlage, kopf);
    textSetzen(StrukturFolie, StrukturVorlage, struktur);
    textSetzen(UmformFolie, UmformVorlage, umform);
}

// eingegeben_ is set only by KWOKBtnClick, so with a password the first click merely opens the row
// and moves the focus there. An empty Kennwort skips the question.
void TDelAntDlg::DelBtnClick() {
    if (!Kennwort.isEmpty() && eingegeben_ != Kennwort) {
        KennwortPnl->show();
        KWEd->setFocus();
        return;
    }
    done(StrukturAendern);
}

// The comparison is exact, upper and lower case included. A wrong entry keeps the dialog open; a
// right one ends it with the same code as the structure button gives when no password is set.
void TDelAntDlg::KWOKBtnClick() {
    eingegeben_ = KWEd->text();
    if (eingegeben_ != Kennwort) {
        KWEd->clear();
        KWFehlerLbl->setText(QStringLiteral("falsches Kennwort"));
        KWEd->setFocus();
        return;
    }
    KennwortPnl->hide();
    done(StrukturAendern);
}

void TDelAntDlg::EditBtnClick() {
    done(Umformulieren);
}

// reject() gives QDialog::Rejected, which is 0 and so differs from both 50 and 51.
void TDelAntDlg::CancelBtnClick() {
    reject();
}

void TDelAntDlg::HelpBtnClick() {
    ShowHelpTopic(2);
}

// Qt keeps override cursors on an application-wide stack, so each push needs one pop. pfeil_
// records that the arrow is on the stack and keeps a repeated show event from pushing it twice.
void TDelAntDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A caller's hourglass does not cover the prompt.
    if (!pfeil_) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        pfeil_ = true;
    }
}

// Takes the arrow off again, which brings back the cursor set before. Without the flag, a hide
// event with no push before it would remove the caller's own cursor.
void TDelAntDlg::hideEvent(QHideEvent* event) {
    if (pfeil_) {
        QApplication::restoreOverrideCursor();
        pfeil_ = false;
    }
    QDialog::hideEvent(event);
}
