// The QR code of one line of text: the module picture from the encoder (error correction level L,
// automatic mode choice, a quiet zone of 2 modules), its drawing into the display area, the 8-bit
// bitmap file and the program's command line.
#pragma once
#include <QImage>
#include <QString>

inline constexpr int kQrRuhezone = 2;
inline constexpr int kQrFlaeche = 240; // side of the display area in pixels

// One pixel per module, quiet zone included; dark modules black, light ones white. A null image
// when the text fits no QR symbol.
QImage QrCodeBild(const QString& text);

// The display area (`seite` × `seite`, white) with the code stretched from (0, 0) by
// s = seite / code side, width and height truncated, without smoothing.
QImage QrAnzeige(const QImage& code, int seite = kQrFlaeche);

// Saves the picture as a Windows BMP of 8 bits per pixel with a 256-entry palette (grey levels,
// black and white among them), replacing the file in one write. False with a German message.
bool QrBmpSpeichern(const QImage& bild, const QString& datei, QString* fehler);

// The command line: "text;left;top;folder" (each item cut at the first ";"). Left and top only
// when the list goes on after the text; an item that is no whole number stops there with a message.
struct TQrArgumente {
    QString text;
    bool hatText = false;
    bool hatLinks = false, hatOben = false;
    int links = 0, oben = 0;
    QString ordner;
    QString fehler; // German message of an item that is no whole number
};
TQrArgumente QrArgumenteLesen(const QString& argument);
