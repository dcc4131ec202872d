// The frame of the satellites' wizards.
#include "common/controls/assistentrahmen.h"

#include "common/base/pathutils.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"

#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TAssistentTeile AssistentRahmenBauen(QDialog* dialog, const QString& bild, const QStringList& dekoZeilen,
                                     bool mitStatuszeile) {
    TAssistentTeile t;
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, GetFormColor());
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);

    auto* aussen = new QHBoxLayout(dialog);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    // the decoration strip
    auto* streifen = new QFrame(dialog);
    streifen->setObjectName(QStringLiteral("DekoStreifen"));
    streifen->setFixedWidth(168);
    streifen->setStyleSheet(QStringLiteral(
        "#DekoStreifen { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1d4f7c, stop:1 #6f9cc4); }"));
    auto* sl = new QVBoxLayout(streifen);
    sl->setContentsMargins(0, 0, 0, 18);
    t.Bild = new QLabel(streifen);
    t.Bild->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QString jpg = ProgramFolder() + QStringLiteral("wizards.jpg");
    if (QFileInfo::exists(jpg)) {
        t.Bild->setPixmap(QPixmap(jpg).scaledToWidth(168, Qt::SmoothTransformation));
    } else {
        t.Bild->setContentsMargins(0, 36, 0, 0);
        t.Bild->setPixmap(OrvBild(bild).pixmap(96, 96));
    }
    sl->addWidget(t.Bild);
    sl->addStretch();
    t.DekoText = new QLabel(dekoZeilen.join(QStringLiteral("\n")), streifen);
    t.DekoText->setAlignment(Qt::AlignHCenter);
    t.DekoText->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    t.DekoText->setWordWrap(true);
    sl->addWidget(t.DekoText);
    aussen->addWidget(streifen);

    auto* rechts = new QVBoxLayout;
    rechts->setContentsMargins(0, 0, 0, 0);
    rechts->setSpacing(0);
    aussen->addLayout(rechts, 1);

    // the header
    auto* kopf = new QFrame(dialog);
    kopf->setObjectName(QStringLiteral("KopfRahmen"));
    kopf->setStyleSheet(QStringLiteral("#KopfRahmen { background: white; border-bottom: 1px solid #c4c4c4; }"));
    auto* kl = new QHBoxLayout(kopf);
    kl->setContentsMargins(18, 12, 18, 12);
    t.HeaderPnl = new QLabel(kopf);
    QFont titel = t.HeaderPnl->font();
    titel.setBold(true);
    titel.setPointSizeF(titel.pointSizeF() * 1.3);
    t.HeaderPnl->setFont(titel);
    t.SeitenPnl = new QLabel(kopf);
    t.SeitenPnl->setStyleSheet(QStringLiteral("color: #606060;"));
    kl->addWidget(t.HeaderPnl, 1);
    kl->addWidget(t.SeitenPnl);
    rechts->addWidget(kopf);

    t.Notebook1 = new QStackedWidget(dialog);
    rechts->addWidget(t.Notebook1, 1);

    if (mitStatuszeile) {
        t.StatusRahmen = new QFrame(dialog);
        t.StatusRahmen->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        auto* stl = new QHBoxLayout(t.StatusRahmen);
        stl->setContentsMargins(8, 3, 8, 3);
        t.StatusPnl = new QLabel(t.StatusRahmen);
        t.StatusPnl->setTextInteractionFlags(Qt::TextSelectableByMouse);
        t.StatusPnl->setWordWrap(true);
        t.StatusPnl->setMinimumHeight(t.StatusPnl->fontMetrics().height() * 2 + 4);
        t.ProgressBar1 = new QProgressBar(t.StatusRahmen);
        t.ProgressBar1->setMaximumWidth(180);
        t.ProgressBar1->setTextVisible(false);
        t.ProgressBar1->hide();
        stl->addWidget(t.StatusPnl, 1);
        stl->addWidget(t.ProgressBar1);
        auto* sr = new QHBoxLayout;
        sr->setContentsMargins(14, 0, 14, 6);
        sr->addWidget(t.StatusRahmen);
        rechts->addLayout(sr);
    }

    auto* linie = new QFrame(dialog);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    rechts->addWidget(linie);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setContentsMargins(14, 8, 14, 10);
    t.HelpBtn = new QPushButton(QStringLiteral("Hilfe"), dialog);
    t.backBtn = new QPushButton(QStringLiteral("Zurück"), dialog);
    t.nextBtn = new QPushButton(QStringLiteral("Weiter"), dialog);
    t.FertigBtn = new QPushButton(QStringLiteral("Fertig stellen"), dialog);
    t.cancelBtn = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    knoepfe->addWidget(t.HelpBtn);
    knoepfe->addStretch();
    for (QPushButton* b : {t.backBtn, t.nextBtn, t.FertigBtn, t.cancelBtn}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        knoepfe->addWidget(b);
    }
    t.HelpBtn->setAutoDefault(false);
    rechts->addLayout(knoepfe);
    return t;
}

QVBoxLayout* AssistentSeite(QStackedWidget* seiten, const QString& text) {
    auto* w = new QWidget(seiten);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(18, 14, 18, 10);
    if (!text.isEmpty()) {
        auto* label = new QLabel(text, w);
        label->setWordWrap(true);
        l->addWidget(label);
    }
    seiten->addWidget(w);
    return l;
}

void StatusZeigen(QLabel* status, const QString& text, const QColor& farbe) {
    if (!status)
        return;
    status->setText(text);
    QPalette p = status->palette();
    p.setColor(QPalette::WindowText, farbe);
    status->setPalette(p);
}
