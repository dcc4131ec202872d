// Starts the help viewer as a child process, hands it topics and keeps what it reports.
#include "platform/help/hilfeviewer.h"

#include "platform/help/hilfeprotokoll.h"
#include "platform/shell/prozessstart.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

namespace {

// Keeps one viewer process and its last report in a single static state that the functions here
// share. A request either writes a topic line to the running viewer's input or starts a new viewer
// with the topic on its command line. Reports come back on the child's standard output and are
// read by a signal handler, so the stored topic and page trail a request until the viewer has
// answered.
struct TViewerZustand {
    QPointer<QProcess> prozess;
    QString programm;
    int thema = -1;
    QString seite;
};

TViewerZustand& zustand() {
    static TViewerZustand z;
    return z;
}

void berichteLesen(QProcess* p) {
    // Takes whole lines only; a line that has arrived in part stays in the process's buffer until
    // the next readyRead.
    while (p->canReadLine()) {
        const QString zeile = QString::fromUtf8(p->readLine());
        int topic = -1;
        QString url;
        if (HilfeProtokoll::SeiteLesen(zeile, &topic, &url)) {
            zustand().thema = topic;
            zustand().seite = url;
        }
    }
}

void beenden(QProcess* p) {
    if (!p || p->state() == QProcess::NotRunning)
        return;
    p->closeWriteChannel(); // the viewer ends with its input
    // The caller is blocked meanwhile: up to three seconds for the viewer to end by itself, then
    // up to three more after the kill.
    if (!p->waitForFinished(3000)) {
        p->kill();
        p->waitForFinished(3000);
    }
}

QProcess* viewerStarten(int topic, QString* fehler) {
    const QString programm = HilfeViewerProgramm();
    if (!QFileInfo(programm).isExecutable()) {
        if (fehler)
            *fehler = QStringLiteral("Das Hilfeprogramm \"%1\" wurde nicht gefunden.").arg(programm);
        return nullptr;
    }
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProgram(programm);
    p->setArguments({QString::fromLatin1(HilfeProtokoll::kKindArgument),
                     QString::fromLatin1(HilfeProtokoll::kThemaArgument), QString::number(topic)});
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    NurStandardkanaeleVererben(*p);
    QObject::connect(p, &QProcess::readyReadStandardOutput, p, [p] { berichteLesen(p); });
    // Deleting later, not at once, keeps `p` valid for a waitForFinished in beenden that is still
    // on the stack; the QPointer in the state then turns null by itself.
    QObject::connect(p, &QProcess::finished, p, [p] { p->deleteLater(); });
    if (QCoreApplication::instance()) {
        // The viewer goes with the program: its input ends before the program does.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, p,
                         [p] { beenden(p); });
    }
    p->start();
    // start() returns before the child runs. Waiting here lets a failure reach the caller and
    // leaves the process Running, the state HilfeViewerZeigen asks for before it writes.
    if (!p->waitForStarted(10000)) {
        if (fehler)
            *fehler = QStringLiteral("Das Hilfeprogramm \"%1\" konnte nicht gestartet werden: %2")
                          .arg(programm, p->errorString());
        // A process that never started emits no finished signal, so the deleteLater above would
        // not come.
        delete p;
        return nullptr;
    }
    return p;
}

} // namespace

bool HilfeViewerZeigen(int topic, QString* fehler) {
    QProcess* p = zustand().prozess;
    if (p && p->state() == QProcess::Running) {
        p->write((HilfeProtokoll::ThemaZeile(topic) + QLatin1Char('\n')).toUtf8());
        return true;
    }
    // Cleared before the start, so that neither the last viewer's page is taken for the new one's
    // nor an early report of the new one is wiped.
    zustand().thema = -1;
    zustand().seite.clear();
    zustand().prozess = viewerStarten(topic, fehler);
    return zustand().prozess != nullptr;
}

int HilfeViewerThema() {
    return zustand().thema;
}

QString HilfeViewerSeite() {
    return zustand().seite;
}

bool HilfeViewerLaeuft() {
    const QProcess* p = zustand().prozess;
    return p && p->state() != QProcess::NotRunning;
}

qint64 HilfeViewerProzess() {
    const QProcess* p = zustand().prozess;
    return p && p->state() != QProcess::NotRunning ? p->processId() : 0;
}

void HilfeViewerBeenden() {
    beenden(zustand().prozess);
}

QString HilfeViewerProgramm() {
    if (!zustand().programm.isEmpty())
        return zustand().programm;
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QString::fromLatin1(HilfeProtokoll::kProgramm);
}

void SetHilfeViewerProgramm(const QString& pfad) {
    zustand().programm = pfad;
}
