// Reading back a PDF the suite wrote or a printer received, with the tools a user would open it in:
// pdfinfo for pages and paper, pdftotext for the text, pdftoppm and zbarimg for bar codes.
#pragma once
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The page count pdfinfo gives; -1 when it gives none.
int PdfSeiten(const QString& pdf);
// The size of page `seite` (from 1) in points as pdfinfo gives it; empty when it gives none.
QSizeF PdfSeitenGroesse(const QString& pdf, int seite = 1);
// The text of the pages `von` to `bis` (0: to the last) as pdftotext reads it.
QString PdfText(const QString& pdf, int von = 1, int bis = 0);
// The Code 39 symbols zbarimg finds on each page of the PDF rendered at `dpi` (pictures in
// `ordner`, removed afterwards), sorted, page by page.
QList<QStringList> Code39JeSeite(const QString& pdf, int dpi, const QString& ordner);
