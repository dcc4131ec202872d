// Progress window of the weighting.
#include "main/eval/dialogs/wichtanzeige.h"

#include "common/controls/balken.h"
#include "common/controls/colorscheme.h"
#include "common/controls/headerpanel.h"
#include "common/controls/textfolie.h"
#include "common/surveydb/tableform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The survey module is only remembered here and not owned; its single use is in AbbrechenBtnClick.
TwichtAnzeige::TwichtAnzeige(QWidget* parent, TTableForm* tf) : QDialog(parent), tf_(tf) {
    setWindowTitle(QStringLiteral("Fortschritt der Gewichtung"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, GetFormColor());
    setPalette(pal);
    auto* l = new QVBoxLayout(this);
    auto* kopf = new THeaderPanel(this);
    kopf->SetCaption(QStringLiteral("Hinweis"));
    auto* kl = new QVBoxLayout(kopf);
    auto* folie = new TTextFolie(kopf);
    folie->SetLines({QStringLiteral("Orvanto versucht nun eine Gewichtung zu berechnen."),
                     QStringLiteral("Der Prozeß kann jederzeit abgebrochen werden."),
                     QStringLiteral("Die Gewichtung kann durchaus längere Zeit dauern!")});
    folie->setMinimumHeight(62);
    kl->addWidget(folie);
    l->addWidget(kopf);

    auto* g = new QGridLayout;
    // Adds one row with a fixed text and an empty value label. The label pointer comes by
    // reference, so the call fills the member itself, which the weighting later writes to.
    auto zeile = [&](int r, const QString& text, QLabel*& wert) {
        g->addWidget(new QLabel(text, this), r, 0);
        wert = new QLabel(this);
        g->addWidget(wert, r, 1);
    };
    zeile(0, QStringLiteral("fertig:"), FertigLbl);
    zeile(1, QStringLiteral("Versuche:"), VersucheLbl);
    zeile(2, QStringLiteral("bearbeite:"), Label3);
    g->setColumnStretch(1, 1);
    l->addLayout(g);
    GesamtAnz = new TBalken(this);
    DetailAnz = new TBalken(this);
    // Both bars start at zero with a percent display; their values are moved from outside this
    // class.
    for (TBalken* b : {GesamtAnz, DetailAnz}) {
        b->setMinimumHeight(18);
        b->SetValue(0);
        b->SetValueDisplay(vdPercent);
        l->addWidget(b);
    }
    auto* hinweis = new QLabel(QStringLiteral("Achtung, der Prozeß der Gewichtung kann längere Zeit dauern. Auf langsamen "
                                              "Rechnern, bei großen Befragungen auch viele Minuten!"),
                               this);
    hinweis->setWordWrap(true);
    l->addWidget(hinweis);
    auto* bl = new QHBoxLayout;
    bl->addStretch();
    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    bl->addWidget(AbbrechenBtn);
    l->addLayout(bl);
    resize(400, 300);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &TwichtAnzeige::AbbrechenBtnClick);
}

// The fallback to TableForm is looked up at the click and not at construction, so a TableForm set
// in between is still found. With neither present no flag is set and the window merely closes.
void TwichtAnzeige::AbbrechenBtnClick() {
    if (TTableForm* tf = tf_ ? tf_ : TableForm)
        tf->wichtAbbruch = true;
    // Comes after the flag is set, so whoever reacts to the closing already finds the abort
    // request.
    done(QDialog::Rejected);
}
