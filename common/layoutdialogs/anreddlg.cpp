// Salutation dialog.
#include "common/layoutdialogs/anreddlg.h"

#include "common/layoutdialogs/dialogstil.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/windowplacement.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a dialog around one text memo and passes its four tool buttons on to LinkMemoForm, a form
// shared through a global pointer. Each click handler first points that form at this dialog's memo
// and then calls the tool, so the tool works on the right text. Text enters through SetText with
// its line breaks turned into the memo's form, and Text turns them back to CR LF. A position has
// to be set before the window is shown, because showEvent applies it.
TAnrededialog::TAnrededialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Anredetext"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(600, 400);
    setMaximumSize(1000, 720);
    resize(640, 420);
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    QList<QPushButton*> k;
    // The bar appends its buttons to k in the order of these titles, so the indexes 0 to 3 below
    // depend on that order.
    GrafikPnl = WerkzeugLeiste(this, {QStringLiteral("Link"), QStringLiteral("Grafik"), QStringLiteral("Markieren"),
                                      QStringLiteral("Entfernen")},
                               k);
    LinkBtn = k.at(0);
    GrafikBtn = k.at(1);
    MarkierenBtn = k.at(2);
    EntfernenBtn = k.at(3);
    l->addWidget(GrafikPnl);
    AnredMemo = TextMemo(this, l);
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(LinkBtn, &QPushButton::clicked, this, &TAnrededialog::LinkBtnClick);
    connect(GrafikBtn, &QPushButton::clicked, this, &TAnrededialog::GrafikBtnClick);
    connect(MarkierenBtn, &QPushButton::clicked, this, &TAnrededialog::MarkierenBtnClick);
    connect(EntfernenBtn, &QPushButton::clicked, this, &TAnrededialog::EntfernenBtnClick);
    HilfeThemaSetzen(this, 3202);
    LayoutFormenAnlegen();
    // LayoutFormenAnlegen has to run first, since LinkMemoForm is dereferenced here.
    LinkMemoForm->aMemo = AnredMemo;
}

TAnrededialog::~TAnrededialog() = default;

void TAnrededialog::SetGrafiken(bool wert) {
    GrafikPnl->setVisible(wert);
}

void TAnrededialog::SetText(const QString& text) {
    AnredMemo->setPlainText(AlsMemoText(text));
}

QString TAnrededialog::Text() const {
    return AlsSpeicherText(AnredMemo->toPlainText());
}

// The flag is kept apart from the point because (0, 0) is a valid position and could not stand for
// "not set".
void TAnrededialog::SetPosition(const QPoint& linksOben) {
    position_ = linksOben;
    positionGesetzt_ = true;
}

void TAnrededialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (positionGesetzt_)
        PlaceWindow(this, position_);
    AnredMemo->setFocus();
}

void TAnrededialog::LinkBtnClick() {
    LinkMemoForm->aMemo = AnredMemo;
    LinkMemoForm->LinkEinfuegen();
}

void TAnrededialog::GrafikBtnClick() {
    LinkMemoForm->aMemo = AnredMemo;
    // The folder is handed over at the click, so a change of tempGPfad after construction still
    // takes effect.
    LinkMemoForm->tempPfad = tempGPfad;
    LinkMemoForm->insertPicture();
}

void TAnrededialog::MarkierenBtnClick() {
    LinkMemoForm->aMemo = AnredMemo;
    LinkMemoForm->Markieren();
}

void TAnrededialog::EntfernenBtnClick() {
    LinkMemoForm->aMemo = AnredMemo;
    LinkMemoForm->LinkLoeschen();
}
