// Print preview sheet: sized from the printer page values, painted in 0.1 mm.
#include "common/layoutview/printpreview.h"

#include <QPainter>
#include <QPen>

#include <cmath>

// Shows a reduced sheet of the current printer's paper and paints it in units of 0.1 mm. Paper
// size, orientation and print area stay in PrinterVars(); the widget itself keeps the reduction, a
// font factor and three display switches. Setters that change the paper or the reduction store the
// value, resize the widget and ask for a repaint, and paintEvent then takes its scale from the
// widget and paper sizes. In the constructor fReduction must be set before groesseAnpassen and
// fFontFac before SetFont, because each call reads the value set ahead of it.
TPrintPreview::TPrintPreview(QWidget* parent) : QWidget(parent) {
    fReduction = 0.1;
    groesseAnpassen();
    fFontFac = fReduction * 25.4;
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    SetFont(f);
}

// Rereads the printer values for the orientation already set, then fixes the widget size from
// them. A paper width of 2100 at fReduction 0.1 gives 210 pixels; fractions are cut off.
void TPrintPreview::groesseAnpassen() {
    PrinterVars().ReadValues(PrinterVars().GetOrientation());
    setFixedSize(static_cast<int>(PaperWidth() * fReduction), static_cast<int>(PaperHeight() * fReduction));
}

void TPrintPreview::SetPaperWidth(int v) {
    if (v == PaperWidth())
        return;
    PrinterVars().SetPaperWidth(v);
    setFixedSize(static_cast<int>(PaperWidth() * fReduction), static_cast<int>(PaperHeight() * fReduction));
    update();
}

void TPrintPreview::SetPaperHeight(int v) {
    if (v == PaperHeight())
        return;
    PrinterVars().SetPaperHeight(v);
    setFixedSize(static_cast<int>(PaperWidth() * fReduction), static_cast<int>(PaperHeight() * fReduction));
    update();
}

// Rounded, not truncated, because 1.0 / (1.0 / v) can land just below v, and SetReduction compares
// against this result to spot an unchanged value.
int TPrintPreview::Reduction() const { return static_cast<int>(std::nearbyint(1.0 / fReduction)); }

void TPrintPreview::SetReduction(int v) {
    if (v < 1 || v > 25 || v == Reduction())
        return;
    fReduction = 1.0 / v;
    setFixedSize(static_cast<int>(PaperWidth() * fReduction), static_cast<int>(PaperHeight() * fReduction));
    update();
}

void TPrintPreview::SetOrientation(TPrinterVars::Orientierung o) {
    if (o == Orientation())
        return;
    PrinterVars().SetOrientation(o);
    groesseAnpassen();
    update();
}

void TPrintPreview::SetTestBild(bool v) {
    if (v != fTestBild) {
        fTestBild = v;
        update();
    }
}

void TPrintPreview::SetShowMargin(bool v) {
    if (v != fShowMargin) {
        fShowMargin = v;
        update();
    }
}

void TPrintPreview::SetMarkUnprintable(bool v) {
    if (v != fMarkUnprintable) {
        fMarkUnprintable = v;
        update();
    }
}

QFont TPrintPreview::Font() const {
    QFont f = fFont;
    // Reverses SetFont: a stored size of 25 with factor 2.54 gives 9.84, rounded to 10. The lower
    // limit of 1 is there because Qt rejects point sizes of 0 or less.
    f.setPointSize(qMax(1, static_cast<int>(std::nearbyint(fFont.pointSizeF() / fFontFac))));
    return f;
}

void TPrintPreview::SetFont(const QFont& f) {
    fFont = f;
    // Stored at sheet scale: 10 points times 2.54 is 25.4, kept as 25. A font sized in pixels
    // reports a point size of -1 and so ends up at the lower limit of 1.
    fFont.setPointSizeF(qMax(1.0, std::trunc(f.pointSizeF() * fFontFac)));
}

void TPrintPreview::ChangePrinter(const QString& druckerName) {
    PrinterVars().ChangePrinter(druckerName);
    groesseAnpassen();
    // The font has to be converted back with the old factor before fFontFac changes; SetFont then
    // stores it again under the new factor.
    const QFont f = Font();
    fFontFac = fReduction * 25.4;
    SetFont(f);
    update();
}

void TPrintPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Without this check the scale below would divide by zero.
    if (PaperWidth() <= 0 || PaperHeight() <= 0)
        return;
    // Taken from the real widget size, not from fReduction, so the paper fills the widget exactly
    // even after its size was truncated.
    p.scale(double(width()) / PaperWidth(), double(height()) / PaperHeight());
    const TPrinterVars& v = PrinterVars();
    p.setPen(QPen(Qt::black, 0));
    // The whole sheet gets the shade first and the print area is painted white over it, so just
    // the border stays grey.
    p.setBrush(fMarkUnprintable ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white));
    p.drawRect(QRect(0, 0, PaperWidth(), PaperHeight()));
    const QRect druck(QPoint(v.LeftBorder(), v.TopBorder()), QPoint(v.PrintArea().x() + 1, v.PrintArea().y() + 1));
    p.fillRect(druck, Qt::white);
    if (fTestBild)
        testBildZeichnen(p);
    // Receivers draw before the frame, so the dotted margin lies on top of their output. The
    // painter lives on this stack and is valid only during the signal.
    emit OnPaint(p);
    if (fShowMargin) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::red, 1, Qt::DotLine));
        p.drawRect(druck);
    }
}

void TPrintPreview::testBildZeichnen(QPainter& p) {
    // Saved and restored so that the font, pen and brush set here do not reach the receivers of
    // OnPaint.
    p.save();
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    p.setFont(f);
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
    p.drawLine(200, 0, 200, 400);
    p.drawLine(0, 200, 400, 200);
    p.drawLine(200, 400, 190, 380);
    p.drawLine(200, 400, 210, 380);
    p.drawText(210, 400, QStringLiteral("oben 200/400"));
    const QPoint a = PrinterVars().PrintArea();
    // Pixel sizes are scaled by the painter as well, so a factor of 2.54 gives 76 units, which is
    // 7.6 mm on paper.
    f.setPixelSize(qMax(1, static_cast<int>(fFontFac * 30)));
    p.setFont(f);
    p.setPen(Qt::red);
    const int y = a.y() / 2;
    p.drawLine(0, y, a.x(), y);
    p.drawLine(a.x(), y, a.x() - 100, y - 30);
    p.drawLine(a.x(), y, a.x() - 100, y + 30);
    // Division by 10 turns units of 0.1 mm into millimetres: 2000 is labelled 200mm.
    p.drawText(a.x() / 6, y, QStringLiteral("%1mm").arg(a.x() / 10));
    p.setPen(Qt::blue);
    const int x = a.x() / 2;
    p.drawLine(x, 0, x, a.y());
    p.drawLine(x, a.y(), x - 30, a.y() - 100);
    p.drawLine(x, a.y(), x + 30, a.y() - 100);
    p.drawText(x + 20, a.y() / 4, QStringLiteral("%1mm").arg(a.y() / 10));
    p.restore();
}
