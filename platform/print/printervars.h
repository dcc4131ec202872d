// The printer's page for the whole program: paper size, printable area, unprintable border and the
// user's print margins in tenths of a millimetre, switched between portrait and landscape without
// asking the printer again. Each axis is taken from the page size in millimetres (never from one
// axis's resolution for both). Without an installed printer the values describe the chosen paper (A4
// unless set) with a small border, and printing goes to a PDF file: no program refuses to start
// for want of a printer. Used by the paper layout and by the chart print page.
#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QPoint>
#include <QString>

#include <memory>

class QPrinter;

// Print margins (0.1 mm): left, top, right, bottom and the binding margin.
struct TRandRec {
    qint32 left = 0, top = 0, right = 0, bottom = 0, Heftung = 0;
    bool operator==(const TRandRec&) const = default;
};

class TPrinterVars {
public:
    using Orientierung = QPageLayout::Orientation;

    // Reads the default printer (none: the model page, A4), selects portrait and sets the margins
    // to 50, 150, 50, 150 and binding 150.
    TPrinterVars();
    ~TPrinterVars();

    // True when a printer is installed and chosen.
    bool HatDrucker() const { return !fDrucker.isEmpty(); }
    // The chosen printer's name, "kein Drucker" without one.
    QString DruckerName() const;
    // Takes another printer (empty: the default one) and its present orientation.
    void ChangePrinter(const QString& druckerName = QString());
    // Values for the orientation (axes swapped for landscape).
    void ReadValues(Orientierung o);
    void SetOrientation(Orientierung o);
    Orientierung GetOrientation() const { return fOrientierung; }
    // The paper of the model page when no printer is installed (0.1 mm, portrait values).
    void SetModellPapier(int breite, int hoehe);
    // The paper to print on: the printer's page takes it (with a printer), the model page its size
    // (without one). An invalid size goes back to the printer's own paper.
    void SetPapier(const QPageSize& papier);
    QPageSize Papier() const { return fPapier; }

    int PaperWidth() const { return fPaperWidth; }
    int PaperHeight() const { return fPaperHeight; }
    void SetPaperWidth(int v) { fPaperWidth = v; }
    void SetPaperHeight(int v) { fPaperHeight = v; }
    QPoint PrintArea() const { return fPrintArea; } // lower right corner of the printable area
    QPoint Res() const { return fRes; }
    int TopBorder() const { return fTopBorder; }
    int LeftBorder() const { return fLeftBorder; }
    TRandRec GetRaender() const { return fRaender; }
    void SetRaender(const TRandRec& r) { fRaender = r; }
    QPoint PageDims() const { return fPageDims; }

    // A printer set up for the chosen printer, paper and orientation; without a printer (or with
    // `pdfDatei` given) it writes that PDF file.
    std::unique_ptr<QPrinter> NeuerDrucker(const QString& pdfDatei = QString()) const;

private:
    void GeraetewerteLesen();

    QString fDrucker;
    int fPaperWidth = 0, fPaperHeight = 0;
    QPoint fPaperInPixels, fPrintArea, fPa, fRes, fPageDims, fPrintOfs;
    int fTopBorder = 0, fLeftBorder = 0;
    TRandRec fRaender;
    QPageSize fPapier;
    Orientierung fOrientierung = QPageLayout::Portrait;
    int fModellBreite = 2100, fModellHoehe = 2970;
};

// The program's one instance (created on first use).
TPrinterVars& PrinterVars();
