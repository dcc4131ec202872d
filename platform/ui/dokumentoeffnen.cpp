// Opening documents, folders and addresses in the desktop's programs.
#include "platform/ui/dokumentoeffnen.h"

#include "platform/shell/prozessstart.h"

#include <QDebug>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

DokumentOeffner& oeffner() {
    static DokumentOeffner o;
    return o;
}

const QString kKeinProgramm = QStringLiteral("Auf diesem Rechner ist kein Programm dafür eingerichtet.");

// The user's words for an exit code of xdg-open.
QString codeText(int code) {
    switch (code) {
    case 1: return QStringLiteral("Das Öffnen wurde falsch aufgerufen.");
    case 2: return QStringLiteral("Die Datei wurde nicht gefunden.");
    case 3: return kKeinProgramm;
    case 4: return QStringLiteral("Das Programm dafür meldete einen Fehler.");
    default: return QStringLiteral("Das Öffnen endete mit dem Fehlercode %1.").arg(code);
    }
}

// An address with a scheme of its own ("https:", "mailto:") goes to the opener as it is; anything
// else is a local path.
QUrl alsUrl(const QString& ziel) {
    const QUrl url(ziel);
    return url.scheme().size() > 1 ? url : QUrl::fromLocalFile(ziel);
}

bool setzen(QString* grund, const QString& text) {
    if (grund)
        *grund = text;
    return false;
}

} // namespace

bool DokumentOeffnen(const QString& pfad, QString* grund) {
    if (oeffner())
        return oeffner()(pfad, grund);
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal"))
        return setzen(grund, kKeinProgramm);
    return DesktopOeffnen(pfad, grund);
}

DokumentOeffner SetDokumentOeffner(DokumentOeffner neu) {
    DokumentOeffner alt = std::move(oeffner());
    oeffner() = std::move(neu);
    return alt;
}

bool DesktopOeffnen(const QString& pfad, QString* grund, int warteMs) {
    const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdg.isEmpty())
        return QDesktopServices::openUrl(alsUrl(pfad)) || setzen(grund, kKeinProgramm);
    // Without a parent: an opener that keeps running (it waits for the program it started) is
    // neither waited for nor ended with this program; its object goes when it ends.
    auto* p = new QProcess;
    p->setStandardOutputFile(QProcess::nullDevice());
    NurStandardkanaeleVererben(*p);
    p->start(xdg, {pfad});
    if (!p->waitForStarted(10000)) {
        const QString fehler = p->errorString();
        delete p;
        return setzen(grund, QStringLiteral("Das Öffnen konnte nicht gestartet werden: ") + fehler);
    }
    if (p->state() != QProcess::NotRunning) {
        QEventLoop warten;
        QObject::connect(p, &QProcess::finished, &warten, &QEventLoop::quit);
        QTimer::singleShot(warteMs, &warten, &QEventLoop::quit);
        warten.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (p->state() != QProcess::NotRunning) {
        QObject::connect(p, &QProcess::readyReadStandardError, p, [p] { p->readAllStandardError(); });
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        return true;
    }
    const bool abgestuerzt = p->exitStatus() != QProcess::NormalExit;
    const int code = p->exitCode();
    const QString meldung = QString::fromLocal8Bit(p->readAllStandardError()).trimmed();
    delete p;
    if (!abgestuerzt && code == 0)
        return true;
    // What the opener wrote (its shell's errors, in its own language) is for the log; the user
    // reads the reason in German.
    qWarning().noquote() << "xdg-open" << pfad
                         << (abgestuerzt ? QStringLiteral("crashed") : QStringLiteral("ended with %1").arg(code))
                         << meldung;
    return setzen(grund, abgestuerzt ? QStringLiteral("Das Programm dafür brach ab.") : codeText(code));
}
