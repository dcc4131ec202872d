// Tick-box grey dialog.
#include "common/layoutdialogs/ucrossboxcolordlg.h"
#include "platform/file/gruppenordner.h"

#include "common/base/prompt.h"
#include "common/layout/layoutstil.h"
#include "common/layoutdialogs/dialogstil.h"
#include "common/settings/settings.h"
#include "platform/print/printervars.h"
#include "platform/ui/modalresponder.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used twice: as labels in the dialog and as text on the test page. The constructor sets entries 0
// and 3 in bold by their index, so a line inserted before them shifts the headings.
const QStringList Anleitung = {
    QStringLiteral("Grauton der Ankreuzkästchen für Scannererfassung ermitteln"),
    QStringLiteral("- Testseite ausdrucken"),
    QStringLiteral("- Testseite mit den Scanner einlesen"),
    QStringLiteral("Der optimale Grauton:"),
    QStringLiteral("Die höchste Zahl, die noch auf weißem Grund erscheint."),
};

} // namespace

TCrossBoxColorDlg::TCrossBoxColorDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ankreuzkästen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* reihe = new QHBoxLayout;
    reihe->setContentsMargins(12, 12, 12, 8);
    // Fields are appended in ascending order, so the index in Panels is the grey level itself.
    // Both panelsZeigen and eventFilter rely on that.
    for (int i = 0; i <= 8; ++i) {
        auto* p = new QLabel(QString::number(i), this);
        p->setFixedSize(40, 40);
        p->setAlignment(Qt::AlignCenter);
        p->setFrameShape(QFrame::Box);
        p->setCursor(Qt::PointingHandCursor);
        DlgFaerben(p, TLayoutStil::KreuzFarbeVon(i));
        // A QLabel has no click signal, hence the event filter.
        p->installEventFilter(this);
        Panels << p;
        reihe->addWidget(p);
    }
    l->addLayout(reihe);
    ScannerPnl = new QWidget(this);
    auto* s = new QVBoxLayout(ScannerPnl);
    s->setContentsMargins(12, 0, 12, 0);
    for (int k = 0; k < Anleitung.size(); ++k) {
        auto* t = new QLabel(Anleitung.at(k), ScannerPnl);
        if (k == 0 || k == 3) {
            QFont f = t->font();
            f.setBold(true);
            t->setFont(f);
        }
        s->addWidget(t);
    }
    TestseiteBtn = new QPushButton(QStringLiteral("Testseite drucken"), ScannerPnl);
    s->addWidget(TestseiteBtn, 0, Qt::AlignLeft);
    l->addWidget(ScannerPnl);
    l->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(TestseiteBtn, &QPushButton::clicked, this, [this] { TestseiteDrucken(); });
    // Also gives the window its first fixed size, so it has to come after ScannerPnl is created.
    SetScanner(false);
    panelsZeigen();
}

// Values out of range are pulled to the nearest end: 12 becomes 8 and -3 becomes 0.
void TCrossBoxColorDlg::SetLevel(int level) {
    level_ = std::clamp(level, 0, 8);
    panelsZeigen();
}

void TCrossBoxColorDlg::SetScanner(bool scanner) {
    scanner_ = scanner;
    ScannerPnl->setVisible(scanner);
    // The size is fixed and does not follow the content; a change to the scanner part needs a new
    // height here.
    setFixedSize(480, scanner ? 323 : 144);
}

// Goes through all fields, since the previously chosen one has to lose its mark as well. Only the
// text colour of the palette is replaced, so each field keeps its grey.
void TCrossBoxColorDlg::panelsZeigen() {
    for (int i = 0; i < Panels.size(); ++i) {
        QFont f = Panels.at(i)->font();
        f.setBold(i == level_);
        f.setPointSize(i == level_ ? 16 : 10);
        Panels.at(i)->setFont(f);
        QPalette p = Panels.at(i)->palette();
        p.setColor(QPalette::WindowText, i == level_ ? QColor(0, 128, 0) : QColor(Qt::black));
        Panels.at(i)->setPalette(p);
    }
}

bool TCrossBoxColorDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast is harmless for other objects because indexOf only compares pointers; anything
        // that is not one of the fields gives -1 and goes to the base class.
        const int i = int(Panels.indexOf(static_cast<QLabel*>(watched)));
        if (i >= 0) {
            SetLevel(i);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCrossBoxColorDlg::TestseiteZeichnen(QPainter& p) {
    QFont f(QStringLiteral("Arial"));
    // Pixel sizes are used because one painter pixel is one unit here; a point size would depend
    // on the resolution of the device.
    f.setPixelSize(50); // 12 points in 1/300 inch
    p.setFont(f);
    // Level 0 is left out, as white would not show on paper. The squares are 80 units wide, about
    // 6.8 mm, and start every 100 units: level 1 at x = 500, level 8 at x = 1200.
    for (int i = 1; i <= 8; ++i) {
        const QColor c = TLayoutStil::KreuzFarbeVon(i);
        p.setPen(c);
        p.setBrush(c);
        p.drawRect(QRect(QPoint(i * 100 + 400, 800), QPoint(i * 100 + 480, 880)));
        p.setPen(Qt::black);
        // drawText expects the baseline, so the ascent is added to put the top of the digit at y =
        // 900.
        p.drawText(QPoint(i * 100 + 400, 900 + QFontMetrics(f).ascent()), QString::number(i));
    }
    p.setBrush(Qt::white);
    f.setPixelSize(46); // 11 points
    p.setFont(f);
    // Lines are 1.3 font heights apart. The offset is computed from the line index and rounded
    // once, so rounding errors do not add up: with a height of 53 the offsets are 0, 69, 138.
    const int zeile = QFontMetrics(f).height();
    for (int k = 0; k < Anleitung.size(); ++k)
        p.drawText(QPoint(500, 1200 + qRound(k * zeile * 1.3) + QFontMetrics(f).ascent()), Anleitung.at(k));
}

bool TCrossBoxColorDlg::TestseiteDrucken(const QString& pdfDatei) {
    QString ziel = pdfDatei;
    // The file question appears only when neither a file nor a printer is available; cancelling it
    // prints nothing and returns false.
    if (ziel.isEmpty() && !PrinterVars().HatDrucker()) {
        ziel = PromptSaveFileName(this, QStringLiteral("Testseite als PDF speichern"),
                                  Settings().DataFolder + QStringLiteral("Testseite.pdf"),
                                  QStringLiteral("PDF (*.pdf)"));
        if (ziel.isEmpty())
            return false;
    }
    // The printer is declared before the painter so that it is destroyed after it; a QPainter must
    // not outlive its device.
    std::unique_ptr<QPrinter> drucker = PrinterVars().NeuerDrucker(ziel);
    QPainter p;
    if (!p.begin(drucker.get())) {
        AskUser(QStringLiteral("Die Testseite konnte nicht gedruckt werden."), mtError, mbOK);
        return false;
    }
    // One unit is 1/300 inch on every printer.
    p.scale(drucker->resolution() / 300.0, drucker->resolution() / 300.0);
    // The scale set above turns units into device dots: at 1200 dpi the factor is 4, and 80 units
    // become 320 dots.
    TestseiteZeichnen(p);
    // Ended explicitly, because the output is completed only here and the result tells whether it
    // worked. Only then are the group rights set, and only for a file.
    const bool ok = p.end();
    if (ok && !ziel.isEmpty())
        GruppenrechteGeben(ziel);
    return ok;
}
