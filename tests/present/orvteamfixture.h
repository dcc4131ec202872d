// The team presenter's window on a small survey with three saved evaluations and a peer of the
// core that sends from "pc07" on 127.0.0.1.
#pragma once
#include "praesentfixture.h"

#include "common/base/textfile.h"
#include "common/settings/settings.h"
#include "platform/ui/modalresponder.h"
#include "present/orvteam/teamform.h"
#include "tooltest.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace orvteamtest {
inline QByteArray Hash(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}
inline QStringList Eintraege(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}
} // namespace orvteamtest
using namespace orvteamtest;
using namespace OrvTeam;

class OrvTeamTest : public PraesentTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        Settings().UserIniPath = path("benutzer.ini");
        zeilen = auswertungenAnlegen({{"Frage 1", 1}, {"Frage 2", 2}, {"Frage 3", 3}});
        // A line named like the first one but on question 3: a received "Frage 1" of another computer.
        fremd = zeilen[2];
        fremd.replace(0, 7, "Frage 1");
        qal = path("umfrage.qal");
    }
    void TearDown() override {
        if (team) {
            team->close();
            team.reset();
        }
        AuswertTest::TearDown();
    }
    TForm1& oeffnen() {
        team = std::make_unique<TForm1>();
        team->EmpfangsPort = 0;
        team->show();
        EXPECT_TRUE(team->BefragungOeffnen(qdf));
        ereignisse();
        return *team;
    }
    // Sends the lines from "pc07" to the open receiver; the result text.
    QString senden(const QStringList& z, const QString& t = {}, const QByteArray& schluessel = {}) {
        TTeamSender s;
        s.SetSchluessel(schluessel);
        QString ergebnis;
        bool fertig = false;
        QObject::connect(&s, &TTeamSender::Fertig, [&](bool, const QString& e) {
            ergebnis = e;
            fertig = true;
        });
        s.Senden("127.0.0.1", team->Server->Port(), {"umfrage.qdf", "pc07", "10.0.0.7", t.isEmpty() ? typen : t, anzahlen, z});
        QElapsedTimer uhr;
        uhr.start();
        while (!fertig && uhr.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return ergebnis;
    }
    std::unique_ptr<TForm1> team;
    QStringList zeilen;
    QString fremd, qal;
};
