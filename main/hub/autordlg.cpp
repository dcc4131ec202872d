// Author window.
#include "main/hub/autordlg.h"

#include "common/controls/bilder.h"
#include "common/controls/headerpanel.h"
#include "common/controls/textfolie.h"
#include "main/hub/hubstil.h"
#include "platform/ui/windowplacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a small frameless window of fixed size: a picture beside a captioned text sheet, and
// below them a bar with the closing button. The picture is visible only while the window is open:
// showEvent places the window over its parent and then shows the picture, and closeEvent and done
// hide it again.
TAutorDlg::TAutorDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Der Autor von Orvanto (Ausgabe 2020)"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Hintergrund(this, FormFarbe());
    setFixedSize(520, 300);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Bild = new QLabel(this);
    Bild->setObjectName(QStringLiteral("Bild"));
    Bild->setFrameShape(QFrame::Box);
    Hintergrund(Bild, Qt::white);
    Bild->setFixedSize(120, 150);
    Bild->setAlignment(Qt::AlignCenter);
    Bild->setPixmap(OrvBild(QStringLiteral("teilnehmer")).pixmap(80, 80));
    // A child that isn't hidden explicitly would appear together with the window; this way it
    // waits for showEvent.
    Bild->hide();
    row->addWidget(Bild, 0, Qt::AlignTop);
    NamePnl = new THeaderPanel(this);
    NamePnl->SetCaption(QStringLiteral("Das Orvanto-Team"));
    auto* inner = new QVBoxLayout(NamePnl);
    TextFolie = new TTextFolie(NamePnl);
    // One line per paragraph: the sheet wraps them to its width.
    TextFolie->SetWordWrap(true);
    TextFolie->SetLines(
        {QStringLiteral("Orvanto wird von einem kleinen Team entwickelt, das seit vielen Jahren Werkzeuge für "
                        "Befragungen in Schulen, Vereinen, Verwaltungen und Betrieben baut."),
         QString(),
         QStringLiteral("Unser Ziel: ^fBefragungen selbst durchführen^f - vom Fragebogen über die Datenerfassung "
                        "bis zur fertigen Auswertung."),
         QString(), QStringLiteral("Anregungen und Wünsche nehmen wir gern entgegen.")});
    inner->addWidget(TextFolie);
    row->addWidget(NamePnl, 1);
    layout->addLayout(row, 1);
    ControlPnl = new QWidget(this);
    Hintergrund(ControlPnl, PanelFarbe());
    auto* bar = new QHBoxLayout(ControlPnl);
    bar->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("Schließen"), ControlPnl);
    bar->addWidget(BitBtn1);
    layout->addWidget(ControlPnl);
    connect(BitBtn1, &QPushButton::clicked, this, &TAutorDlg::BitBtn1Click);
}

void TAutorDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget()) {
        // Centred across the parent and 30 pixels below its top edge. For a parent at left 100 and
        // 920 wide, this window of 520 starts at 100 + 400 / 2 = 300. A narrower parent gives a
        // negative half, so the window overhangs both sides equally.
        const QRect g = owner->frameGeometry();
        PlaceWindow(this, QPoint(g.left() + (g.width() - width()) / 2, g.top() + 30));
    }
    Bild->show();
}

void TAutorDlg::closeEvent(QCloseEvent* event) {
    Bild->hide();
    QDialog::closeEvent(event);
}

// accept(), reject() and the Escape key end here, so the picture is hidden on these ways out too.
// Hiding it a second time after closeEvent has no effect.
void TAutorDlg::done(int r) {
    Bild->hide();
    QDialog::done(r);
}
