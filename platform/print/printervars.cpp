// Printer page values from the printer system's page layout; every length is taken in millimetres
// per axis.
#include "platform/print/printervars.h"

#include "platform/print/druckersystem.h"

#include <QPageSize>
#include <QPrinter>

#include <cmath>

namespace {
int Zehntel(double pixel, int dpi) { return dpi > 0 ? static_cast<int>(std::nearbyint(pixel / dpi * 254.0)) : 0; }
} // namespace

TPrinterVars::TPrinterVars() {
    // Deliberate: no printer set up is no reason to refuse the program's start (the message "Es ist
    // kein Drucker eingerichtet!" and the end of the program): the values then describe the model
    // page and printing writes a PDF file the user names (NeuerDrucker).
    fDrucker = DruckerSystem().Standarddrucker();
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

void TPrinterVars::SetPapier(const QPageSize& papier) {
    fPapier = papier;
    if (!HatDrucker() && papier.isValid()) {
        const QSizeF mm = papier.size(QPageSize::Millimeter);
        fModellBreite = qRound(qMin(mm.width(), mm.height()) * 10);
        fModellHoehe = qRound(qMax(mm.width(), mm.height()) * 10);
    }
    GeraetewerteLesen();
    ReadValues(fOrientierung);
}

void TPrinterVars::GeraetewerteLesen() {
    if (HatDrucker()) {
        QPageLayout l = DruckerSystem().Seite(fDrucker);
        if (fPapier.isValid())
            l.setPageSize(fPapier, l.minimumMargins());
        fRes = DruckerSystem().Aufloesung(fDrucker);
        // Full page and printable area in millimetres, each axis on its own.
        l.setOrientation(QPageLayout::Portrait);
        const QRectF voll = l.fullRect(QPageLayout::Millimeter);
        const QRectF druck = l.paintRect(QPageLayout::Millimeter);
        auto z = [](double mm) { return static_cast<int>(std::nearbyint(mm * 10.0)); };
        fPageDims = QPoint(z(voll.width()), z(voll.height()));
        fPaperInPixels = QPoint(static_cast<int>(std::nearbyint(voll.width() / 25.4 * fRes.x())),
                                static_cast<int>(std::nearbyint(voll.height() / 25.4 * fRes.y())));
        fPrintOfs = QPoint(z(druck.left()), z(druck.top()));
        fPa = QPoint(z(druck.width()), z(druck.height()));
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
    const QString name = druckerName.isEmpty() ? DruckerSystem().Standarddrucker() : druckerName;
    const bool vorher = HatDrucker();
    fDrucker = !name.isEmpty() && DruckerSystem().Vorhanden(name) ? name : QString();
    const Orientierung o = fOrientierung;
    if (!vorher && HatDrucker())
        fPapier = QPageSize();
    GeraetewerteLesen();
    ReadValues(o);
}

std::unique_ptr<QPrinter> TPrinterVars::NeuerDrucker(const QString& pdfDatei) const {
    std::unique_ptr<QPrinter> p;
    if (HatDrucker() && pdfDatei.isEmpty()) {
        p = DruckerSystem().NeuerDrucker(fDrucker);
    } else {
        p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdfDatei);
    }
    // Paper and orientation each on their own: a printer refuses a whole page layout whose margins
    // lie inside its unprintable border, and would keep its own paper. Drawing covers the whole
    // sheet all the same (full page).
    p->setFullPage(true);
    const QPageSize papier(QSizeF(fPageDims.x() / 10.0, fPageDims.y() / 10.0), QPageSize::Millimeter, QString(),
                           QPageSize::FuzzyMatch);
    p->setPageSize(papier);
    p->setPageOrientation(fOrientierung);
    return p;
}

TPrinterVars& PrinterVars() {
    static TPrinterVars instanz;
    return instanz;
}
