// The frame of the web form designer's wizards.
#include "webform/designer/designerassistent.h"

#include "common/controls/highdpi.h"
#include "common/dspfenster/dsptexte.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Webform {

// Sets up a dialog in two stages that a derived wizard must follow. The constructor creates the
// frame and an empty page stack; the derived class adds its pages to Notebook1 and then calls
// knoepfeAnlegen, which places the stack, makes the buttons and creates the stepping object. The
// click handlers and schritte() dereference that object, so neither may be used before
// knoepfeAnlegen has run.
TDesignerAssistent::TDesignerAssistent(const QString& titel, const QString& bildText, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(titel);
    rahmen_ = DesignerAssistentRahmen(this, bildText, Bild, HeaderPnl, SeitenPnl);
    Notebook1 = new QStackedWidget(this);
}

TDesignerAssistent::~TDesignerAssistent() = default;

TAssistentSchritte& TDesignerAssistent::knoepfeAnlegen(int breite, int hoehe) {
    rahmen_->addWidget(Notebook1, 1);
    const TKnopfleiste k = AssistentKnoepfe(this, rahmen_);
    HelpBtn = k.hilfe;
    cancelbtn = k.abbrechen;
    backbtn = k.zurueck;
    nextBtn = k.weiter;
    fertigbtn = k.fertig;
    resize(ScaleByDpi(breite), ScaleByDpi(hoehe));
    // The stepping takes the buttons as a set, so it is created after the row; the caller fills
    // its callbacks through the returned reference.
    schritte_ = std::make_unique<TAssistentSchritte>(Notebook1, k);
    connect(nextBtn, &QPushButton::clicked, this, &TDesignerAssistent::nextBtnClick);
    connect(backbtn, &QPushButton::clicked, this, &TDesignerAssistent::backbtnClick);
    connect(fertigbtn, &QPushButton::clicked, this, &TDesignerAssistent::fertigbtnClick);
    return *schritte_;
}

void TDesignerAssistent::nextBtnClick() {
    schritte_->Weiter();
}

void TDesignerAssistent::backbtnClick() {
    schritte_->Zurueck();
}

void TDesignerAssistent::fertigbtnClick() {
    schritte_->Fertig();
}

} // namespace Webform
