// Button pictures on screens of high resolution.
#include "common/controls/highdpi.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace {
// a * b / c rounded to the nearest whole number.
int mulDiv(int a, int b, int c) {
    // The product is widened to long long so it cannot overflow an int, and c / 2 is added before
    // the division to round: 20 * 120 / 96 gives (2400 + 48) / 96 = 25.
    return static_cast<int>((static_cast<long long>(a) * b + c / 2) / c);
}
} // namespace

void RescaleGlyph(QAbstractButton* button, int dpi) {
    if (!button)
        return;
    const QSize size = button->iconSize();
    if (size.height() < 8 || button->icon().isNull())
        return;
    const QSize scaled(mulDiv(size.width(), dpi, 96), mulDiv(size.height(), dpi, 96));
    const QPixmap picture = button->icon().pixmap(size);
    // The new icon and its size must change together, and a second call starts from the enlarged
    // size and so enlarges the picture again.
    button->setIcon(QIcon(picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    button->setIconSize(scaled);
}

void ScaleButtonGlyphs(QWidget* control, int dpi) {
    // The percentage is cut to a whole number: 144 gives 150 and changes nothing, 145 gives 151
    // and scales.
    if (!control || dpi == 96 || dpi * 100 / 96 <= 150)
        return;
    const QList<QAbstractButton*> buttons = control->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        RescaleGlyph(button, dpi);
}
