// The file server fixture of the tests.
#include "serverfixture.h"

#include "common/fileserver/dateiserverprotokoll.h"
#include "common/fileserver/leitung.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutexLocker>

#include <gtest/gtest.h>

LaufenderServer::LaufenderServer(const QString& wurzel, const QString& schluessel,
                                 const std::function<void(TDateiServer&)>& einrichten) {
    server_ = new TDateiServer;
    server_->setWurzel(wurzel);
    server_->setSchluessel(schluessel);
    if (einrichten)
        einrichten(*server_);
    QObject::connect(
        server_, &TDateiServer::protokoll, server_,
        [this](const QString& z) {
            QMutexLocker lock(&sperre_);
            log_ << z;
        },
        Qt::DirectConnection);
    server_->moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        server_,
        [this] {
            QString fehler;
            EXPECT_TRUE(server_->starten(0, &fehler)) << fehler.toStdString();
            port_ = server_->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

LaufenderServer::~LaufenderServer() {
    QMetaObject::invokeMethod(
        server_,
        [this] {
            server_->anhalten();
            delete server_;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

QStringList LaufenderServer::log() const {
    QMutexLocker lock(&sperre_);
    return log_;
}

bool LaufenderServer::warteAufLog(const QString& text, int ms) const {
    QDeadlineTimer frist(ms);
    while (!frist.hasExpired()) {
        for (const QString& z : log())
            if (z.contains(text))
                return true;
        QThread::msleep(5);
    }
    return false;
}

RohAntwort Roh(quint16 port, const RohAnfrage& a, QByteArray* herausforderung) {
    RohAntwort r;
    TLeitung l;
    if (!l.verbinden(QStringLiteral("127.0.0.1"), port, 5000)) {
        ADD_FAILURE() << "keine Verbindung: " << l.fehlerText().toStdString();
        return r;
    }
    QByteArray h;
    if (l.zeileLesen(h, 256, a.wartenMs) != TLeitung::Status::Ok) {
        ADD_FAILURE() << "keine Herausforderung";
        return r;
    }
    if (herausforderung)
        *herausforderung = h;
    QByteArray senden;
    if (!a.antwortStatt.isEmpty())
        senden += a.antwortStatt + "\r\n";
    else if (!a.schluessel.isEmpty())
        senden += Dateiserver::Antwort(a.schluessel, h, a.zeile) + "\r\n";
    senden += a.zeile;
    if (a.zeilenende)
        senden += "\r\n";
    senden += a.nutzlast;
    l.schreiben(senden, a.wartenMs);
    if (a.resetNachNutzlast) {
        l.zuruecksetzen();
        r.reset = true;
        return r;
    }
    if (a.halbSchliessen)
        l.schreibEnde();
    char puffer[65536];
    for (;;) {
        qint64 n = 0;
        const TLeitung::Status s = l.lesen(puffer, sizeof puffer, n, a.wartenMs);
        if (s == TLeitung::Status::Ok) {
            r.daten.append(puffer, n);
            continue;
        }
        r.ende = s == TLeitung::Status::Ende;
        r.reset = s == TLeitung::Status::Reset;
        r.zeitablauf = s == TLeitung::Status::Zeitablauf;
        return r;
    }
}

QMap<QString, QByteArray> Fingerabdruck(const QString& ordner) {
    QMap<QString, QByteArray> m;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        QCryptographicHash h(QCryptographicHash::Sha256);
        if (f.open(QIODevice::ReadOnly))
            h.addData(&f);
        m.insert(QDir(ordner).relativeFilePath(p), h.result());
    }
    return m;
}

qint64 SpeicherKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith("VmRSS:"))
            return z.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
