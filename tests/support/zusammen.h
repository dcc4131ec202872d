// The parent's side of the tests of several programs on one survey at once: starts the second
// program (zusammenkind.cpp, its path in ORV_ZUSAMMEN_KIND) and reads its lines.
#pragma once
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class TKind {
public:
    explicit TKind(const QStringList& argumente) {
        p_.setProcessChannelMode(QProcess::SeparateChannels);
        p_.start(QStringLiteral(ORV_ZUSAMMEN_KIND), argumente);
    }
    ~TKind() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(10000);
        }
    }
    TKind(const TKind&) = delete;
    TKind& operator=(const TKind&) = delete;

    bool gestartet() { return p_.waitForStarted(30000); }
    bool laeuft() const { return p_.state() != QProcess::NotRunning; }
    // The next line it prints; empty when none came within `ms` or it ended.
    QString zeile(int ms = 30000) {
        QElapsedTimer t;
        t.start();
        while (!p_.canReadLine()) {
            if (p_.state() == QProcess::NotRunning || t.elapsed() > ms)
                return {};
            p_.waitForReadyRead(50);
        }
        return QString::fromUtf8(p_.readLine()).trimmed();
    }
    // Waits for its end; every line it printed that was not read yet.
    QStringList rest(int ms = 30000) {
        p_.waitForFinished(ms);
        return QString::fromUtf8(p_.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Writes a line to its input.
    void schreiben(const QString& zeile) {
        p_.write((zeile + QLatin1Char('\n')).toUtf8());
        p_.waitForBytesWritten(10000);
    }
    void toeten() {
        p_.kill(); // SIGKILL
        p_.waitForFinished(10000); // reaped: its process id is gone
    }
    QString fehlerAusgabe() { return QString::fromUtf8(p_.readAllStandardError()); }
    int exitCode() const { return p_.exitCode(); }

private:
    QProcess p_;
};

inline qint64 JetztMs() {
    return QDateTime::currentMSecsSinceEpoch();
}
