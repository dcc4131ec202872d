// A child process for the reply size tests: runs one request of the suite against the loopback
// double and prints, as one JSON line, its outcome and the process's peak memory (VmHWM) before
// and after it, so that a test can tell how much memory a reply cost.
//
//   orv_dsp_groessenprobe <kind> <base URL> <target file> <bytes>
//   kind: status (check.php), anmeldung (ovholen.php), download (DownLoadHTTPsilent with <bytes>
//   as its bound), update (the updater's download with <bytes> as the announced size)
#include "common/dsp/dspconnect.h"
#include "common/updown/updownload.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

qint64 spitzeKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith("VmHWM:"))
            return z.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 5)
        return 2;
    const QString art = a[1], basis = a[2], ziel = a[3];
    const qint64 bytes = a[4].toLongLong();
    TDSPConnect dsp;
    TUpDownLoad transfer;
    TDspInfo info;
    info.ServerAdresse = basis;
    dsp.SetDSPInfo4(info);
    const qint64 vorher = spitzeKb();

    bool ok = false;
    QString ergebnis, fehler;
    if (art == QLatin1String("status")) {
        ergebnis = dsp.GetDSPversion(basis);
        ok = !dsp.Failed();
        fehler = dsp.LastError();
    } else if (art == QLatin1String("anmeldung")) {
        ergebnis =
            dsp.CheckIfAngemeldet(QStringLiteral("Umfrage"), QStringLiteral("pw"), QStringLiteral("spw"));
        ok = !dsp.Failed();
        fehler = dsp.LastError();
    } else if (art == QLatin1String("download")) {
        ok =
            dsp.DownLoadHTTPsilent(basis + QStringLiteral("getfile.php?TFname=a.zip&TFolder=f"), ziel, bytes);
        fehler = dsp.LastError();
    } else if (art == QLatin1String("update")) {
        ok = transfer.DownLoadHTTP(basis + QStringLiteral("getupdatefile.php?Tfname=u.zip"), ziel, 1, bytes);
        fehler = transfer.LastError();
    } else {
        return 2;
    }
    const QJsonObject aus{{"ok", ok},
                          {"ergebnis", ergebnis},
                          {"fehler", fehler},
                          {"vorher_kb", double(vorher)},
                          {"nachher_kb", double(spitzeKb())}};
    std::fputs(QJsonDocument(aus).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}
