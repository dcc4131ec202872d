// The computer's printers through QPrinterInfo.
#include "platform/print/druckersystem.h"

#include <QPrinter>
#include <QPrinterInfo>

// Answers questions about printers by asking Qt afresh on each call, without storing the replies.
// Names, papers, duplex and colour come straight from QPrinterInfo, while page, resolutions and
// copies are read from a temporary QPrinter in high-resolution mode, the same mode NeuerDrucker
// uses for jobs. One static pointer owns the current system; DruckerSystem lends it out and
// SetDruckerSystem swaps it.
TDruckerSystem::~TDruckerSystem() = default;

QStringList TDruckerSystem::Drucker() const { return QPrinterInfo::availablePrinterNames(); }

QString TDruckerSystem::Standarddrucker() const { return QPrinterInfo::defaultPrinterName(); }

QList<QPageSize> TDruckerSystem::Papiere(const QString& drucker) const {
    return QPrinterInfo::printerInfo(drucker).supportedPageSizes();
}

QPageLayout TDruckerSystem::Seite(const QString& drucker) const {
    QPrinter p(QPrinterInfo::printerInfo(drucker), QPrinter::HighResolution);
    return p.pageLayout();
}

QPoint TDruckerSystem::Aufloesung(const QString& drucker) const {
    QPrinter p(QPrinterInfo::printerInfo(drucker), QPrinter::HighResolution);
    return QPoint(p.logicalDpiX(), p.logicalDpiY());
}

QList<int> TDruckerSystem::Aufloesungen(const QString& drucker) const {
    QPrinter p(QPrinterInfo::printerInfo(drucker), QPrinter::HighResolution);
    return p.supportedResolutions();
}

int TDruckerSystem::MaxKopien(const QString& drucker) const {
    QPrinter p(QPrinterInfo::printerInfo(drucker), QPrinter::HighResolution);
    // Qt only tells whether the printer repeats copies itself, so 999 is a fixed upper limit, not
    // a device value.
    return p.supportsMultipleCopies() ? 999 : 1;
}

bool TDruckerSystem::Duplex(const QString& drucker) const {
    const QList<QPrinter::DuplexMode> modi = QPrinterInfo::printerInfo(drucker).supportedDuplexModes();
    // One two-sided mode is enough; a printer listing only DuplexNone gives false.
    return modi.contains(QPrinter::DuplexLongSide) || modi.contains(QPrinter::DuplexShortSide) ||
           modi.contains(QPrinter::DuplexAuto);
}

bool TDruckerSystem::Farbe(const QString& drucker) const {
    return QPrinterInfo::printerInfo(drucker).supportedColorModes().contains(QPrinter::Color);
}

std::unique_ptr<QPrinter> TDruckerSystem::NeuerDrucker(const QString& drucker) const {
    return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(drucker), QPrinter::HighResolution);
}

namespace {
std::unique_ptr<TDruckerSystem>& Instanz() {
    static std::unique_ptr<TDruckerSystem> system = std::make_unique<TDruckerSystem>();
    return system;
}
} // namespace

TDruckerSystem& DruckerSystem() { return *Instanz(); }

void SetDruckerSystem(std::unique_ptr<TDruckerSystem> system) {
    // The assignment destroys the previous system, so a reference from DruckerSystem() must not be
    // kept across this call.
    Instanz() = system ? std::move(system) : std::make_unique<TDruckerSystem>();
}
