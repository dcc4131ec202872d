// Opening documents in the desktop's programs.
#include "platform/ui/dokumentoeffnen.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace {
DokumentOeffner& oeffner() {
    static DokumentOeffner o;
    return o;
}
} // namespace

bool DokumentOeffnen(const QString& pfad) {
    if (oeffner())
        return oeffner()(pfad);
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal"))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}

DokumentOeffner SetDokumentOeffner(DokumentOeffner neu) {
    DokumentOeffner alt = std::move(oeffner());
    oeffner() = std::move(neu);
    return alt;
}
