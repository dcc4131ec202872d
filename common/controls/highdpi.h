// Pixel values given for a screen of 96 pixels per inch, and the pictures of buttons on screens of
// high resolution. Qt measures widgets in device-independent pixels that already carry the screen's
// scale, so the resolution these routines see is 96 unless a caller names another one.
#pragma once

class QAbstractButton;
class QWidget;

constexpr int ScaleByDpi(int n) {
    return n;
}

// The resolution, in pixels per inch, that widget pixel values refer to.
constexpr int ScreenDpi() {
    return 96;
}

// Enlarges the picture of one button by dpi / 96: a picture under 8 pixels high and a button
// without picture stay as they are.
void RescaleGlyph(QAbstractButton* button, int dpi = ScreenDpi());

// Rescales the pictures of all buttons inside the control (at any depth) when the resolution lies
// above 150 % of 96 pixels per inch; at 150 % and below nothing changes.
void ScaleButtonGlyphs(QWidget* control, int dpi = ScreenDpi());
