// The file server program offscreen: its settings file, the generated key, a start that fails on its
// root folder or its port, the folder chooser, the request log and its shortening, the restarts
// after a lost listening socket, and the start window that leaves the server window behind.
#include "fileserver/core/dateiserver.h"
#include "fileserver/ov_server.h"
#include "fileserver/ovservstart.h"

#include "common/base/scramble.h"
#include "common/fileserver/dateiserverclient.h"
#include "common/settings/inifile.h"
#include "platform/ui/modalresponder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTcpServer>
#include <QTimer>

#include <thread>

namespace {

class ServerFensterTest : public TempDirTest {
protected:
    QString ini(const QByteArray& text) { return writeFile(QStringLiteral("OVFileServer.ini"), text); }
    QString iniPfad() const { return path(QStringLiteral("OVFileServer.ini")); }
    // Port 0 lets the system choose a free port, which w->Port() then reports. The settings file
    // is read during construction, so a test has to write it first.
    std::unique_ptr<TOVServerForm> fenster(const QString& vorgabe, quint16 port = 0) {
        return std::make_unique<TOVServerForm>(iniPfad(), vorgabe, port);
    }
    static QStringList eintraege(QListWidget* l) {
        QStringList s;
        for (int i = 0; i < l->count(); ++i)
            s << l->item(i)->text();
        return s;
    }
    // Runs the event loop in slices of at most 20 ms until the condition holds or the time is up.
    // The condition is evaluated once more at the end, so one that comes true in the last slice
    // still counts.
    static bool warten(const std::function<bool()>& bedingung, int ms = 60000) {
        QDeadlineTimer frist(ms);
        while (!bedingung() && !frist.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return bedingung();
    }
    TestPrompt prompt_{true};
};

} // namespace

TEST_F(ServerFensterTest, StartsWithTheSettingsFileOrFailsOnItsRoot) {
    const QString daten = path(QStringLiteral("daten"));
    QDir().mkpath(daten + QStringLiteral("/umfrage1"));
    struct Fall {
        const char* name;
        QByteArray ini; // empty: no settings file
        QString vorgabe;
        bool laeuft;
        QString wurzel;
        int restarts;
    };
    // 99 is the number of restarts when COUNTER is missing. An empty ROOTDIR is not the same as a
    // missing one: the empty value makes the start fail, the missing key falls back to the data
    // folder. A root that the settings name is created and loses its trailing separator, whereas a
    // missing data folder is an error.
    const QList<Fall> faelle = {
        {"no settings file: the data folder", {}, daten, true, daten, 99},
        {"no settings file, data folder missing", {}, path(QStringLiteral("fehlt")), false, {}, 99},
        {"root with trailing separator, created",
         "[PATH]\nROOTDIR=" + path(QStringLiteral("neu/")).toUtf8() + "\n[RESTARTS]\nCOUNTER=3\n", daten,
         true, path(QStringLiteral("neu")), 3},
        {"root empty", "[PATH]\nROOTDIR=\n", daten, false, {}, 99},
        {"no ROOTDIR key: the data folder", "[RESTARTS]\nCOUNTER=0\n", daten, true, daten, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A started window writes its key into this file, so the file of the previous case must go
        // even when this case has none of its own.
        QFile::remove(iniPfad());
        if (!f.ini.isEmpty())
            ini(f.ini);
        prompt_.asked.clear();
        auto w = fenster(f.vorgabe);
        EXPECT_EQ(w->Laeuft(), f.laeuft);
        // A message must appear exactly when the start fails: a silent failure is as wrong as a
        // message on success.
        EXPECT_EQ(prompt_.asked.isEmpty(), f.laeuft) << prompt_.asked.join(QLatin1Char('|')).toStdString();
        if (!f.laeuft)
            continue;
        EXPECT_EQ(w->IdTCPServer->wurzel(), f.wurzel);
        EXPECT_EQ(w->edtRootDir->text(), f.wurzel);
        EXPECT_EQ(w->Restarts(), f.restarts);
        EXPECT_EQ(eintraege(w->lstRequests), QStringList{"Active"});
        // The generated key is kept scrambled and shown with the line for the workstations.
        const QString schluessel = w->SchluesselEd->text();
        EXPECT_EQ(schluessel.size(), 32);
        // ScrambleText is applied to the key on display, so the check fails if the file held it in
        // plain form.
        EXPECT_EQ(TIniFile(iniPfad()).readString(QStringLiteral("SECURITY"), QStringLiteral("KEY")),
                  ScrambleText(schluessel));
        EXPECT_TRUE(w->IniZeileLbl->text().endsWith(QStringLiteral("serverkey=") + ScrambleText(schluessel)));
    }
}

TEST_F(ServerFensterTest, ServesAndLogsRequestsAndShortensTheLog) {
    const QString daten = path(QStringLiteral("daten"));
    writeFile(QStringLiteral("daten/a/x.txt"), "x");
    auto w = fenster(daten);
    ASSERT_TRUE(w->Laeuft());
    TDateiserverClient c;
    c.Port = w->Port();
    c.Schluessel = w->SchluesselEd->text();
    const QString lokal = writeFile(QStringLiteral("y.txt"), "y");
    // The client blocks; the window's loop has to run meanwhile to accept, so the request runs aside.
    bool ok = false;
    // ok is a plain bool: the thread writes it, and it is read only after the join.
    std::thread t([&] { ok = c.DateiSenden(lokal, QStringLiteral("neu\\y.txt")); });
    // Has to come before the join, since waiting here is what runs the loop. Joining at once would
    // block the accept the client is waiting for. The folder list must also pick up the new folder
    // by itself.
    EXPECT_TRUE(warten([&] { return eintraege(w->FileLbx).contains(QStringLiteral("neu")); }));
    t.join();
    EXPECT_TRUE(ok) << c.Fehler().toStdString();
    EXPECT_TRUE(warten([&] { return eintraege(w->lstRequests).contains(QStringLiteral("Dis-Connected")); }));
    EXPECT_EQ(eintraege(w->lstRequests).mid(0, 5),
              (QStringList{"Active", "Server connected", "Loading: " + daten + "/neu/y.txt", "File stored",
                           "Dis-Connected"}));

    // The 201st entry, written at the end of a connection, shrinks the log to 101 entries.
    w->lstRequests->clear();
    // Ordinary entries do not shorten the log, so all 200 are still there at the check below.
    for (int i = 0; i < 200; ++i)
        w->Protokoll(QStringLiteral("Zeile %1").arg(i));
    EXPECT_EQ(w->lstRequests->count(), 200);
    // This makes 201 entries. The oldest hundred, "Zeile 0" to "Zeile 99", are dropped; "Zeile
    // 100" to "Zeile 199" and this one remain, which makes 101.
    w->Protokoll(QStringLiteral("Dis-Connected"));
    EXPECT_EQ(w->lstRequests->count(), 101);
    EXPECT_EQ(w->lstRequests->item(0)->text(), QStringLiteral("Zeile 100"));
}

TEST_F(ServerFensterTest, ChoosingAFolderAndKeepingIt) {
    const QString daten = path(QStringLiteral("daten"));
    const QString anders = path(QStringLiteral("anders"));
    QDir().mkpath(daten);
    QDir().mkpath(anders + QStringLiteral("/sub"));
    ini("[PATH]\nROOTDIR=" + daten.toUtf8() + "\n");
    auto w = fenster(daten);
    // Answers the folder dialog in place of a user: it selects the other folder and returns 1, the
    // value of QDialog::Accepted.
    ScopedModalResponder r([&](QDialog* d) {
        if (auto* fd = qobject_cast<QFileDialog*>(d))
            fd->selectFile(anders);
        return 1;
    });
    // mrNo has to come first: it must leave the old folder in the settings file, which could not
    // be told apart once mrYes has stored the new one. The running server changes its root either
    // way.
    for (int antwort : {mrNo, mrYes}) {
        prompt_.answer = antwort;
        w->btnBrowseClick();
        EXPECT_EQ(w->IdTCPServer->wurzel(), anders);
        EXPECT_EQ(eintraege(w->FileLbx), QStringList{"sub"});
        EXPECT_EQ(prompt_.asked.last(), QStringLiteral("Soll der eingestellte Pfad immer verwendet werden?"));
        EXPECT_EQ(TIniFile(iniPfad()).readString(QStringLiteral("PATH"), QStringLiteral("ROOTDIR")),
                  antwort == mrYes ? anders : daten);
    }
}

TEST_F(ServerFensterTest, RestartsAfterALostSocketAsOftenAsAllowed) {
    const QString daten = path(QStringLiteral("daten"));
    QDir().mkpath(daten);
    for (int erlaubt : {0, 2}) {
        SCOPED_TRACE(erlaubt);
        ini("[PATH]\nROOTDIR=" + daten.toUtf8() + "\n[RESTARTS]\nCOUNTER=" + QByteArray::number(erlaubt) +
            "\n");
        auto w = fenster(daten);
        ASSERT_TRUE(w->Laeuft());
        prompt_.asked.clear();
        // Called directly, in place of a listening socket that really fails. The message goes to
        // the user unchanged, and the log gets its own fixed lines.
        w->ServerAusfall(QStringLiteral("Das Netzwerk ist weg."));
        EXPECT_FALSE(w->Laeuft());
        EXPECT_EQ(prompt_.asked, QStringList{"Das Netzwerk ist weg."});
        QStringList erwartet{"Active", "ERR: Server haltet!", "----------------------------"};
        if (erlaubt == 0) {
            erwartet << "Alle voreingestellten Restarts sind erfolgt."
                     << "Beenden Sie den Server manuell und starten Sie ihn bei Bedarf neu.";
            // With no restart left, no timer may run; the log then asks for a restart by hand.
            EXPECT_FALSE(w->Timer1->isActive());
        } else {
            EXPECT_TRUE(w->Timer1->isActive());
            EXPECT_EQ(w->Timer1->interval(), 5000);
            // Calls the timer's handler by hand, which saves the wait of five seconds. One restart
            // is used up, so the counter goes from 2 to 1.
            w->Timer1Timer();
            EXPECT_TRUE(w->Laeuft());
            EXPECT_EQ(w->Restarts(), 1);
            erwartet << "Active"
                     << "Server restarted!";
        }
        EXPECT_EQ(eintraege(w->lstRequests), erwartet);
    }
}

TEST_F(ServerFensterTest, APortInUseLeavesTheServerStopped) {
    // Stays in scope to the end of the test and so keeps the port taken while the window tries to
    // listen on it.
    QTcpServer belegt;
    ASSERT_TRUE(belegt.listen(QHostAddress::Any, 0));
    const QString daten = path(QStringLiteral("daten"));
    QDir().mkpath(daten);
    auto w = fenster(daten, belegt.serverPort());
    EXPECT_FALSE(w->Laeuft());
    // ASSERT, not EXPECT, because first() below needs a list that is not empty.
    ASSERT_EQ(prompt_.asked.size(), 1);
    EXPECT_TRUE(
        prompt_.asked.first().startsWith(QStringLiteral("Der Dateiserver kann nicht gestartet werden:")));
    // "Active" is logged only for a start that worked, so the log stays empty here.
    EXPECT_TRUE(eintraege(w->lstRequests).isEmpty());
}

TEST_F(ServerFensterTest, TheStartWindowLeavesTheServerWindowBehind) {
    const QString daten = path(QStringLiteral("daten"));
    QDir().mkpath(daten);
    auto w = fenster(daten);
    // Gets a plain pointer to the server window, so it is declared after w and destroyed before
    // it.
    TServerStartForm start(w.get());
    start.show();
    EXPECT_EQ(start.windowTitle(), QStringLiteral("Orvanto Server Start"));
    // The start window closes itself from its timer, after three ticks, so the event loop has to
    // run for it.
    EXPECT_TRUE(warten([&] { return !start.isVisible(); }, 60000));
    EXPECT_EQ(start.Ticks(), 3);
    EXPECT_FALSE(start.Timer1->isActive());
    // Offscreen there is no tray: the server window stands for the program, shown (not minimised),
    // and closing it ends the program.
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvanto Dateiserver 1.8"));
    bool zeitUm = false;
    // Ends exec() after five seconds if closing the window does not, so a failure shows up in
    // zeitUm and the test does not hang.
    QTimer wache;
    wache.setSingleShot(true);
    QObject::connect(&wache, &QTimer::timeout, [&zeitUm] {
        zeitUm = true;
        QApplication::quit();
    });
    wache.start(5000);
    // Queued so that the close happens inside exec(). Closed before it, the window would have no
    // running loop to end, and only the timer above would stop the program.
    QTimer::singleShot(0, w.get(), [&w] { w->close(); });
    QApplication::exec();
    EXPECT_FALSE(zeitUm); // the program ended with the window
    EXPECT_FALSE(w->isVisible());
}
