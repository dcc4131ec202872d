// The three picture formats of a logo or picture for forms that are scanned: a colour copy, a
// black-and-white copy and a dithered black-and-white copy ("Streuraster", error diffusion), and
// loading and storing pictures. Pictures are recognised by their content, not by their extension.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// Conversion codes of the dialogs.
enum TBildKonvertierung : int { bkFarbe = 0, bkSchwarzWeiss = 1, bkStreuraster = 2 };

// Colour: a copy with 24 bits per pixel (transparent parts on white).
void BitmapKopie24(const QImage& quelle, QImage& ziel);
// Black and white: a pixel whose grey (the mean of its channels) is at or above the middle becomes
// white, every other black; 1 bit per pixel.
void BitmapMonochrom(const QImage& quelle, QImage& ziel);
// Dithered black and white: error diffusion row by row, pixel by pixel from the left, over the
// 24-bit copy, then as BitmapMonochrom.
void BitmapDithern(const QImage& quelle, QImage& ziel);
// The conversion by code (0, 1, 2; other codes: colour).
QImage BildKonvertieren(const QImage& quelle, int conversion);

// Loads a picture whatever its name says; `format` gets what it is ("jpeg", "png", "bmp", ...).
// False with a German message when the file is missing or no picture.
bool BildLaden(const QString& datei, QImage* bild, QByteArray* format = nullptr, QString* fehler = nullptr);
// Stores a picture as Windows bitmap through a temporary file (black-and-white pictures with
// 1 bit per pixel). False with a German message when it cannot be written.
bool BitmapSpeichern(const QImage& bild, const QString& datei, QString* fehler = nullptr);
// Loads `quelle`, converts it and stores it as bitmap `ziel` (the logo of the paper form).
bool BildKonvertiertSpeichern(const QString& quelle, int conversion, const QString& ziel, QString* fehler = nullptr);
