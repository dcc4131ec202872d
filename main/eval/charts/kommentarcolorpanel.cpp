// The bubbles' colour strip.
#include "main/eval/charts/kommentarcolorpanel.h"

#include "common/controls/colorvalue.h"
#include "main/eval/charts/ovtchart.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>

// Shows a row of colour swatches on a chart and gives the clicked colour to the bubble in
// AktuellerKommentar. The swatches are plain frames, so their clicks arrive through eventFilter,
// which turns the frame into an index for FarbeKlick. The pointer is shared by all strips and owns
// nothing.
TZrShape* AktuellerKommentar = nullptr;

QColor TKommentarColorPanel::SwatchFarbe(int i) {
    static const quint32 farben[8] = {0xE6FFFD, 0xE1E4FF, 0xFFF4DF, 0xE6FFE1, 0xCEF0FF, 0xFFE1FC, 0xFDFFE6, 0xE6E6E6};
    // Indexes out of range are clamped, so -1 gives the first colour and 9 the last; Swatch
    // returns null for them instead.
    return TColorToQColor(farben[qBound(0, i, 7)]);
}

TKommentarColorPanel::TKommentarColorPanel(TOvTChart* chart) : QWidget(chart), chart_(chart) {
    AktuellerKommentar = nullptr;
    resize(122, 24);
    setToolTip(QStringLiteral("Farbe des Kommentarfeldes wählen"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // Eight swatches of 15 pixels plus a margin of 1 on both sides fill the width of 122 set
    // above.
    for (int i = 0; i < 8; ++i) {
        auto* f = new QFrame(this);
        f->setFixedWidth(15);
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        f->setAutoFillBackground(true);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, SwatchFarbe(i));
        f->setPalette(pal);
        f->installEventFilter(this);
        layout->addWidget(f);
        swatches_.append(f);
    }
    layout->addStretch();
}

void TKommentarColorPanel::FarbeKlick(int i) {
    if (!AktuellerKommentar)
        return;
    AktuellerKommentar->SetFarbe(SwatchFarbe(i));
    if (chart_)
        chart_->update();
}

bool TKommentarColorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // Only the address is compared, so an object that is no swatch gives -1 and its event
        // passes on.
        const int i = int(swatches_.indexOf(static_cast<QFrame*>(watched)));
        if (i >= 0) {
            FarbeKlick(i);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
