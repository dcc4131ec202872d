// Printer page values on QPrinterInfo and QPageLayout; every length is converted from device
// pixels per axis with that axis's resolution.
#include "platform/print/printervars.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {
int Zehntel(double pixel, int dpi) { return dpi > 0 ? static_cast<int>(std::nearbyint(pixel / dpi * 254.0)) : 0; }
} // namespace

TPrinterVars::TPrinterVars() {
    fDrucker = QPrinterInfo::defaultPrinterName();
    GeraetewerteLesen();
    ReadValues(QPageLayout::Portrait);
    fRaender = TRandRec{50, 150, 50, 150, 150};
}

TPrinterVars::~TPrinterVars() = default;

QString TPrinterVars::DruckerName() const { return HatDrucker() ? fDrucker : QStringLiteral("kein Drucker"); }

void TPrinterVars::SetModellPapier(int breite, int hoehe) {
    fModellBreite = qMin(breite, hoehe);
    fModellHoehe = qMax(breite, hoehe);
    if (!HatDrucker()) {
        GeraetewerteLesen();
        ReadValues(fOrientierung);
    }
}

void TPrinterVars::GeraetewerteLesen() {
    if (HatDrucker()) {
        QPrinter p(QPrinterInfo::printerInfo(fDrucker), QPrinter::HighResolution);
        const QPageLayout l = p.pageLayout();
        fRes = QPoint(p.logicalDpiX(), p.logicalDpiY());
        const QRect voll = l.fullRectPixels(fRes.x());
        const QRect druck = l.paintRectPixels(fRes.x());
        fPaperInPixels = QPoint(voll.width(), voll.height());
        fPageDims = QPoint(Zehntel(voll.width(), fRes.x()), Zehntel(voll.height(), fRes.y()));
        fPrintOfs = QPoint(Zehntel(druck.left(), fRes.x()), Zehntel(druck.top(), fRes.y()));
        fPa = QPoint(Zehntel(druck.width(), fRes.x()), Zehntel(druck.height(), fRes.y()));
        fOrientierung = l.orientation();
        if (fOrientierung == QPageLayout::Landscape) {
            fPaperInPixels = QPoint(fPaperInPixels.y(), fPaperInPixels.x());
            fPageDims = QPoint(fPageDims.y(), fPageDims.x());
            fPa = QPoint(fPa.y(), fPa.x());
        }
        return;
    }
    // The model page: the chosen paper at 300 dpi with a border of 100 pixels (85 units).
    fRes = QPoint(300, 300);
    fPaperInPixels = QPoint(static_cast<int>(std::nearbyint(fModellBreite * 300 / 254.0)),
                            static_cast<int>(std::nearbyint(fModellHoehe * 300 / 254.0)));
    fPageDims = QPoint(fModellBreite, fModellHoehe);
    fPrintOfs = QPoint(Zehntel(100, 300), Zehntel(100, 300));
    fPa = QPoint(fModellBreite - 2 * fPrintOfs.x(), fModellHoehe - 2 * fPrintOfs.y());
}

void TPrinterVars::ReadValues(Orientierung o) {
    fOrientierung = o;
    if (o == QPageLayout::Portrait) {
        fPaperWidth = fPageDims.x();
        fPaperHeight = fPageDims.y();
        fPrintArea = fPa;
        fLeftBorder = fPrintOfs.x();
        fTopBorder = fPrintOfs.y();
    } else {
        fPaperWidth = fPageDims.y();
        fPaperHeight = fPageDims.x();
        fPrintArea = QPoint(fPa.y(), fPa.x());
        fLeftBorder = fPrintOfs.y();
        fTopBorder = fPrintOfs.x();
    }
}

void TPrinterVars::SetOrientation(Orientierung o) {
    if (o != fOrientierung)
        ReadValues(o);
}

void TPrinterVars::ChangePrinter(const QString& druckerName) {
    const QString name = druckerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : druckerName;
    fDrucker = QPrinterInfo::printerInfo(name).isNull() ? QString() : name;
    const Orientierung vorher = fOrientierung;
    GeraetewerteLesen();
    ReadValues(HatDrucker() ? fOrientierung : vorher);
}

std::unique_ptr<QPrinter> TPrinterVars::NeuerDrucker(const QString& pdfDatei) const {
    std::unique_ptr<QPrinter> p;
    if (HatDrucker() && pdfDatei.isEmpty()) {
        p = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(fDrucker), QPrinter::HighResolution);
    } else {
        p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdfDatei);
    }
    p->setFullPage(true);
    const QPageSize papier(QSizeF(fPageDims.x() / 10.0, fPageDims.y() / 10.0), QPageSize::Millimeter, QString(),
                           QPageSize::FuzzyMatch);
    p->setPageLayout(QPageLayout(papier, fOrientierung, QMarginsF(0, 0, 0, 0)));
    return p;
}

TPrinterVars& PrinterVars() {
    static TPrinterVars instanz;
    return instanz;
}
