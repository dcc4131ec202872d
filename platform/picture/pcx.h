// PCX pictures (ZSoft PCX, version 5): 24-bit colour in three planes of 8 bits, run-length coded.
#pragma once
#include <QByteArray>
#include <QImage>

// The picture as the bytes of a PCX file; empty for a null picture or one wider or higher than
// 65535 pixels.
QByteArray PcxBytes(const QImage& image, int dpi = 96);
