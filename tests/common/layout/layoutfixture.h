// Fixture surveys for the layout tests: a generated survey opened through the survey module and
// adjusted question by question, built into pages and checked with the outside PDF tools.
#pragma once
#include "common/layout/seitenbau.h"
#include "common/surveydb/tableform.h"
#include "tempdir.h"

#include <QImage>
#include <QVariant>

#include <memory>

class LayoutTest : public TempDirTest {
protected:
    // Generates `fragen` questions with the type letters cycled and opens the survey.
    void Umfrage(const QString& typen, int fragen, qint64 antworten = 0, const QString& name = QStringLiteral("bogen"));
    void Setze(int nr, const QString& feld, const QVariant& wert);
    void Info(const QString& key, const QString& text);
    // Builds the pages with the style; fails the test on a build error unless `fehlerErlaubt`.
    TLayoutErgebnis Bauen(const TLayoutStil& stil, bool fehlerErlaubt = false);
    // Writes the pages as PDF and returns its path.
    QString Pdf(const TLayoutErgebnis& e, bool heft = false, const QString& name = QStringLiteral("bogen.pdf"));
    // pdftotext of the file (whole, or the region x, y, w, h in points) with layout kept.
    QString PdfText(const QString& pdf, int seite = 0, QRect region = {});
    // One page of the PDF rendered at 254 dpi (one pixel per page unit), grey.
    QImage PdfSeite(const QString& pdf, int seite);

    static TLayoutStil Stil(bool rohdaten = false);

    std::unique_ptr<TTableForm> tf;
    QString qdf;
};

// Fields of a position record as integers (from 1).
int Feld(const QString& satz, int n);
