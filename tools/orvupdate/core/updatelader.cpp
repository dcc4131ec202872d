// The updater's download step.
#include "tools/orvupdate/core/updatelader.h"

#include "common/base/textfile.h"
#include "common/settings/settings.h"
#include "common/updown/updownload.h"

#include <QDir>
#include <QFile>

// Fetches one update file and keeps it only after its signature has been checked. Herunterladen
// sets the proxy, asks the server for name and size, loads the file through Laden and the
// signature through the transfer itself, then calls SignaturPruefen. Failures come back as a
// message plus log lines in the result. The transfer is held by reference and must outlive this
// object.
TUpdateLader::TUpdateLader(TUpDownLoad& transfer, const TUpdateEinstellungen& einstellungen, const QString& ordner)
    : transfer_(transfer), e_(einstellungen), ordner_(ordner) {
    // Captures this, so the default function may not be called once the object is gone.
    Laden = [this](const QString& url, const QString& ziel, int art, qint64 groesse) {
        return transfer_.DownLoadHTTP(url, ziel, art, groesse);
    };
}

QStringList TUpdateLader::ProxyZeilen(const TProxyInfo& p) {
    if (!p.useproxy || p.proxyname.size() < 4)
        return {};
    QStringList z{QStringLiteral("useproxy=1"), QStringLiteral("proxyname=") + p.proxyname,
                  QStringLiteral("proxyport=") + p.proxyPort};
    if (p.proxyAuthNeeded)
        z << QStringLiteral("authneeded=1") << QStringLiteral("authname=") + p.proxyAuthName
          << QStringLiteral("authpw=") + p.proxyAuthPw;
    return z;
}

QString TUpdateLader::DateiUrl(const QString& name) const {
    return TUpDownLoad::MakeUrlStr(e_.ServerAdresse + QStringLiteral("getupdatefile.php"),
                                   {QStringLiteral("Tpw;") + e_.Passwort, QStringLiteral("Tfname;") + name,
                                    QStringLiteral("TToken;") + e_.Token});
}

TUpdateErgebnis TUpdateLader::Herunterladen(const TProxyInfo& proxy) {
    TUpdateErgebnis r;
    // Has to come before GetInfo, the first request to go out.
    transfer_.ProxyConfig(ProxyZeilen(proxy));
    const QString antwort =
        transfer_.GetInfo(e_.ServerAdresse + QStringLiteral("lookforupdate.php"), {QStringLiteral("Tpw;") + e_.Passwort});
    const TUpdateDatei info = UpdateDateiLesen(antwort);
    // The first two fields are logged as received, before the check, so a refused answer can still
    // be seen in the log.
    r.log << antwort.section(QLatin1Char(';'), 0, 0).trimmed() << antwort.section(QLatin1Char(';'), 1, 1).trimmed();
    if (!info.ok()) {
        r.meldung = MsgDownloadFehlgeschlagen;
        if (!transfer_.LastError().isEmpty())
            r.log << transfer_.LastError();
        return r;
    }
    const QString ziel = QDir(ordner_).filePath(info.name);
    const QString sig = ziel + QStringLiteral(".sig");
    // A signature left from an earlier run must not be paired with the new file.
    QFile::remove(sig);
    if (!Laden(DateiUrl(info.name), ziel, 1, info.groesse)) {
        r.meldung = MsgDownloadFehlgeschlagen;
        // After a failure the target may hold the server's answer instead of the update, so up to
        // 64 KB of it go to the log before it is deleted. The transfer's own error is used only
        // when the target cannot be opened.
        QFile f(ziel);
        if (f.open(QIODevice::ReadOnly))
            r.log << SplitLines(DecodeText(f.read(64 * 1024)));
        else if (!transfer_.LastError().isEmpty())
            r.log << transfer_.LastError();
        QFile::remove(ziel);
        return r;
    }
    QString grund;
    // Goes past Laden, so a window's progress function sees the update file alone.
    const bool signiert =
        transfer_.DownLoadHTTP(DateiUrl(info.name + QStringLiteral(".sig")), sig, 1, 0, kStatusReplyBytes);
    if (!signiert || !SignaturPruefen(ziel, sig, e_.Schluessel, &grund)) {
        // Without a download SignaturPruefen was not called and grund is still empty.
        if (!signiert)
            grund = QStringLiteral("Zur Update-Datei gibt es keine Signatur.");
        QFile::remove(ziel);
        QFile::remove(sig);
        r.meldung = QStringLiteral("Die Update-Datei konnte nicht als echt bestätigt werden und wurde gelöscht.\r\n") + grund;
        r.log << grund;
        return r;
    }
    QFile::remove(sig);
    r.ok = true;
    r.datei = ziel;
    return r;
}
