// The default colour scheme.
#include "common/controls/colorscheme.h"

#include <QWidget>

namespace {
// Values are 0xRRGGBB, not the 00BBGGRR order of TColorValue. The position is the
// TColorSchemeEntry number: csError (21) is 0xFAD7FF, so entries must not be moved.
const unsigned kDefaults[kColorSchemeSize] = {
    0xEAE8E8, 0xE2E2E2, 0xEAE8E8, 0xD0D0D0, 0xE8E8E8, 0xF8F8F8, 0xE8E8E8, 0xFFFFFF, 0xD0D0D0,
    0xFFFFFF, 0xD0D0D0, 0xFFFAD7, 0xD0D0D0, 0xFFFFFF, 0xD0D0D0, 0xFFFFFF, 0xE8E8E8, 0xE8E8E8,
    0xD0D0D0, 0xFFFAD7, 0xFFFAD7, 0xFAD7FF, 0xF0F0F0, 0xD0D0D0, 0xF8F8F8, 0xE8E8E8, 0xE8E8E8,
    0xD0D0D0, 0xFFFAD7, 0xFFFAD7, 0xF5F5F5, 0xE0E0E0, 0xAFCFF3, 0xFFFFFF, 0xDDF4FF, 0x0000FF,
    0xF5F5F5, 0xE0E0E0, 0xC5F1BC, 0xFFFFFF, 0xEEFBEC, 0x008000, 0x606060, 0x202020, 0x808080,
    0x000000, 0x808080, 0x000000, 0x808080, 0x606060, 0x606060, 0xF5F5F5, 0x000000, 0x808080,
};

std::array<QColor, kColorSchemeSize> defaults() {
    std::array<QColor, kColorSchemeSize> scheme;
    for (int i = 0; i < kColorSchemeSize; ++i)
        scheme[i] = QColor::fromRgb(kDefaults[i]);
    return scheme;
}
} // namespace

// Filled by a call during static initialization, so constructors of static objects in other source
// files must not count on its contents.
std::array<QColor, kColorSchemeSize> ColorScheme = defaults();

void InitColorScheme() {
    // Widgets coloured earlier keep the colours copied into their palettes.
    ColorScheme = defaults();
}

QColor GetFormColor() {
    return ColorScheme[csForm];
}

void FillBackground(QWidget* widget, const QColor& color) {
    // Without this a child widget would not paint its Window colour.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

void EditFaerben(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, farbe);
    w->setPalette(p);
}
