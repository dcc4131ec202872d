// The collection wizard while terminals send: the file server in a process of its own, terminals
// appending lines to the survey's collection file the whole time, and the wizard (role master,
// "nur auf dem Server") taking the collection over again and again. Every line the server
// confirmed ends up in the survey on the server or is still in the collection file, and none is
// there twice.
#include "common/controls/textfolie.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/ov_client.h"
#include "main/hub/wizservadd.h"
#include "platform/ui/modalresponder.h"
#include "serverfixture.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

const QString kSchluessel = QStringLiteral("sammel-schluessel");

class SammlungZusammenTest : public TempDirTest {
protected:
    void SetUp() override {
        TableForm = new TTableForm;
        Settings().serverkey = kSchluessel;
    }
    void TearDown() override {
        delete TableForm;
        TableForm = nullptr;
        Settings().serverkey.clear();
        TOV_TCPClient::VorgabePort = 8092;
    }
    TestPrompt prompt_{true};
};

} // namespace

TEST_F(SammlungZusammenTest, EveryConfirmedLineIsInTheSurveyOrStillCollectedAndNoneTwice) {
    const QString wurzel = path(QStringLiteral("server"));
    QDir().mkpath(wurzel + QStringLiteral("/Umfrage"));
    QDir().mkpath(path(QStringLiteral("nutzer")));
    const QString qda = wurzel + QStringLiteral("/Umfrage/Umfrage.qda");
    {
        TTableForm tf;
        SurveyBuilder b(tf);
        b.create(wurzel + QStringLiteral("/Umfrage/Umfrage.qdf"), {TestFrage{'m', 1}, TestFrage{'m', 1}});
        b.createAnswers();
        ASSERT_EQ(b.feld(2), QStringLiteral("R2"));
        tf.BefragungSchliessen();
    }
    ServerProzess server(wurzel, kSchluessel);
    TOV_TCPClient::VorgabePort = server.port();

    // Four terminals, each line "R1:<terminal>|R2:<number>", one after the other, as fast as the
    // server confirms them.
    std::atomic<bool> ende{false};
    std::vector<QStringList> bestaetigt(4);
    std::vector<std::thread> terminals;
    for (int t = 0; t < 4; ++t)
        terminals.emplace_back([&, t] {
            TDateiserverClient c;
            c.Port = server.port();
            c.Schluessel = kSchluessel;
            for (int n = 1; !ende; ++n) {
                const QString zeile = QStringLiteral("R1:%1|R2:%2").arg(t + 1).arg(n);
                if (c.ZeileAnhaengen(QStringLiteral("Umfrage\\Umfrage.dti"), zeile))
                    bestaetigt[size_t(t)] << QStringLiteral("%1-%2").arg(t + 1).arg(n);
                QThread::usleep(QRandomGenerator::global()->bounded(2000));
            }
        });

    int uebernommen = 0;
    for (int runde = 0; runde < 4; ++runde) {
        SCOPED_TRACE(runde);
        QThread::msleep(30 + QRandomGenerator::global()->bounded(150));
        TServerAddWizard w;
        w.SetOrdner(path(QStringLiteral("nutzer")));
        w.SetBefragung(QStringLiteral("Umfrage"));
        w.SetRolle(nmMaster);
        w.SetServer(QStringLiteral("127.0.0.1"), server.port());
        w.show();
        w.NurServerRb->setChecked(true);
        w.nextBtn->click();
        ASSERT_EQ(w.Seite(), 5);
        {
            ScopedModalResponder waehlen([](QDialog* d) {
                if (auto* c = qobject_cast<TOV_TCPClient*>(d)) {
                    c->Grid->selectRow(0);
                    c->OeffnenBtn->click();
                    return kDialogResult;
                }
                return 2;
            });
            w.WaehlenBtn->click();
        }
        if (w.Seite() == 3 && w.MeldungText->Lines()->Text().contains(QStringLiteral("keine neuen Daten")))
            continue; // everything was taken over, and no line has come since
        ASSERT_EQ(w.Seite(), 2) << w.MeldungText->Lines()->Text().toStdString();
        uebernommen += w.Vorschau->rowCount();
        // Terminals go on sending while the wizard takes over, writes back and removes what it took.
        w.fertigbtn->click();
        ASSERT_EQ(w.MeldungTitelLbl->text(), QStringLiteral("Erfolg:"))
            << w.MeldungText->Lines()->Text().toStdString();
        w.fertigbtn->click();
    }
    ende = true;
    for (std::thread& t : terminals)
        t.join();

    // Each record taken over is in the survey on the server once; so is each line still collected.
    QMap<QString, int> gefunden;
    const QStringList inBefragung =
        sqlite(qda, QStringLiteral("SELECT CAST(R1 AS INTEGER) || '-' || CAST(R2 AS INTEGER) FROM answers"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(inBefragung.size(), uebernommen);
    for (const QString& z : inBefragung)
        ++gefunden[z.trimmed()];
    for (const QByteArray& z : readFile(wurzel + QStringLiteral("/Umfrage/Umfrage.dti")).split('\n')) {
        const QString zeile = QString::fromUtf8(z.trimmed());
        if (!zeile.isEmpty())
            ++gefunden[zeile.section(QLatin1Char('|'), 0, 0).mid(3) + QLatin1Char('-') +
                       zeile.section(QLatin1Char('|'), 1, 1).mid(3)];
    }
    int zahl = 0;
    for (const QStringList& zeilen : bestaetigt)
        for (const QString& z : zeilen) {
            ++zahl;
            EXPECT_EQ(gefunden.value(z), 1) << z.toStdString();
        }
    for (auto it = gefunden.cbegin(); it != gefunden.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    EXPECT_GT(uebernommen, 0);
    EXPECT_GT(zahl, uebernommen / 2);
}
