// Replaying the recorded pages: onto any painter (preview, thumbnail, printer), into images and
// into a PDF file. Booklet pages are printed as sheet sides that carry a page and its facing page,
// each drawn in its own half of the landscape sheet.
#pragma once
#include <QImage>
#include <QList>
#include <QPair>
#include <QPicture>
#include <QRectF>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPainter;

// Draws a page recorded in page units (width x height) stretched onto `ziel` of the painter.
void SeiteAbspielen(QPainter& painter, const QPicture& seite, int breite, int hoehe, const QRectF& ziel);

// The page at `pixelProEinheit` device pixels per page unit on white (1.0: one pixel per 0.1 mm).
QImage SeiteAlsBild(const QPicture& seite, int breite, int hoehe, double pixelProEinheit);

// The sheet sides of a booklet of n pages in print order: side k carries page k + 1 and its
// facing page 4c - k (c sheets); 0 stands for no page. Sides 1 .. min(2c, n) are printed.
QList<QPair<int, int>> HeftSeiten(int n);

// The pages (or booklet sides) to print, as pairs of page numbers from 1 (second 0 when alone).
QList<QPair<int, int>> DruckSeiten(int n, bool heft, int von = 1, int bis = -1);

// Replays the pages onto a paged device whose page is the sheet (full page, no margins), one
// sheet per entry of `folge`. False when the device cannot be painted.
bool SeitenDrucken(QPagedPaintDevice& geraet, const std::vector<QPicture>& seiten, int breite, int hoehe,
                   const QList<QPair<int, int>>& folge);

// Writes the pages (sides in booklet mode) as a PDF of sheets of breite x hoehe page units. The
// file is written whole or not at all. False with a German error text.
bool SeitenAlsPdf(const QString& pfad, const std::vector<QPicture>& seiten, int breite, int hoehe, bool heft,
                  QString* fehler);
