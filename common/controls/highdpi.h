// Pixel values given for a screen of 96 pixels per inch. Qt measures widgets in device-independent
// pixels that already carry the screen's scale, so a value needs no further scaling.
#pragma once

constexpr int ScaleByDpi(int n) {
    return n;
}
