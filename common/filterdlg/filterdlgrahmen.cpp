// Frame of the filter dialogs.
#include "common/filterdlg/filterdlgrahmen.h"

#include "common/controls/colorscheme.h"
#include "platform/ui/helptopic.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Builds the window the filter dialogs derive from and keeps it within the screen. Derived dialogs
// insert their widgets into InhaltLayout ahead of a closing stretch and connect OK and clear
// themselves; the frame handles cancel and help. Each resize, including those a derived dialog
// makes while filling itself, leads to AufBildschirmHalten.
QWidget* leiste(QWidget* parent) {
    auto* w = new QWidget(parent);
    FillBackground(w, ColorScheme[csControlBar]);
    return w;
}

} // namespace

TFilterDlgRahmen::TFilterDlgRahmen(TFilterDlgStil stil, const QString& hinweis, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), stil_(stil) {
    FillBackground(this, GetFormColor());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setToolTip(hinweis);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    Inhalt = new QWidget;
    FillBackground(Inhalt, GetFormColor());
    InhaltLayout = new QVBoxLayout(Inhalt);
    InhaltLayout->setContentsMargins(5, 5, 5, 5);
    InhaltLayout->setSpacing(2);
    // This stretch must stay the last item: it pushes the choices to the top, and InhaltLeeren
    // counts on it.
    InhaltLayout->addStretch(1);
    ScrollBox1->setWidget(Inhalt);
    layout->addWidget(ScrollBox1, 1);

    QWidget* loeschLeiste = leiste(this);
    auto* ll = new QHBoxLayout(loeschLeiste);
    ll->setContentsMargins(6, 4, 6, 4);
    LoeschenBtn = new QPushButton(QStringLiteral("&Löschen"), loeschLeiste);
    ll->addWidget(LoeschenBtn);
    ll->addStretch(1);
    layout->addWidget(loeschLeiste);

    QWidget* knopfLeiste = leiste(this);
    auto* kl = new QHBoxLayout(knopfLeiste);
    kl->setContentsMargins(6, 4, 6, 6);
    OKBtn = new QPushButton(QStringLiteral("&OK"), knopfLeiste);
    OKBtn->setDefault(true);
    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), knopfLeiste);
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"), knopfLeiste);
    kl->addWidget(OKBtn);
    kl->addWidget(AbbrechenBtn);
    kl->addWidget(HilfeBtn);
    // The button is created in both styles, so HilfeBtn can be used without a null check; only its
    // visibility differs.
    HilfeBtn->setVisible(stil == TFilterDlgStil::Auswertung);
    layout->addWidget(knopfLeiste);

    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(39); });
    if (stil == TFilterDlgStil::Auswertung)
        HilfeThemaSetzen(this, 39);
    resize(255, 215);
}

void TFilterDlgRahmen::InhaltLeeren() {
    // Taking from the front until one item is left spares the stretch: three choices plus the
    // stretch make three rounds. takeAt only detaches the item, so widget and item are both
    // deleted here, the widget first because the item is asked for it.
    while (InhaltLayout->count() > 1) {
        QLayoutItem* item = InhaltLayout->takeAt(0);
        delete item->widget();
        delete item;
    }
}

void TFilterDlgRahmen::AufBildschirmHalten() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->availableGeometry();
    QRect r = frameGeometry();
    QPoint ziel = r.topLeft();
    // QRect::bottom() is top + height - 1, hence the + 1: with a screen bottom of 1039 and a
    // height of 300 the new top is 740, and the dialog covers 740 to 1039. The max keeps the top
    // edge visible when the dialog is taller than the screen.
    if (r.bottom() > s.bottom())
        ziel.setY(std::max(s.top(), s.bottom() - r.height() + 1));
    if (r.right() > s.right())
        ziel.setX(std::max(s.left(), s.right() - r.width() + 1));
    if (ziel != r.topLeft())
        move(ziel);
}

void TFilterDlgRahmen::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    AufBildschirmHalten();
}
