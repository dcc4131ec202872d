// The management copy and the network wizard's copy (the routine of the disk and server wizards
// too) of a survey that another program works on: while a kiosk stores records the copy is refused
// or whole, never a damaged copy reported as done; a change that a killed program left half done
// is not carried into the copy; and the journal of a survey the copy replaces is not replayed into
// the copy.
#include "main/hub/befragungskopie.h"
#include "common/base/progress.h"
#include "common/surveydb/befragungsdateikopie.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/hub/wiznetdp.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"
#include "trashhome.h"
#include "zusammen.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <functional>

namespace {

// The progress of a copy that takes its time, as over a network share or with a window that
// repaints at every step.
class LangsamerFortschritt : public TProgress {
public:
    void begin(const QString&, qint64) override {}
    void step(qint64, const QString&) override { QThread::msleep(30); }
    void end() override {}
    bool cancelled() const override { return false; }
};

class CopyTogetherTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("daten/umfrage")) && QDir().mkpath(path("share")));
        TSurveyGenerator g;
        g.fragen = 8;
        g.antworten = 2000;
        ASSERT_TRUE(g.Generate(qdf()));
        // A large survey: its copy takes more than one step.
        ASSERT_EQ(sqlite(path("daten/umfrage/umfrage.qda"),
                         "CREATE TABLE ballast(b BLOB); INSERT INTO ballast VALUES (zeroblob(24000000));"),
                  "");
    }
    QString qdf() const { return path("daten/umfrage/umfrage.qdf"); }
    // The network wizard's copy of the survey into the folder pc<nr>: true when it says it copied
    // (and the copy is whole), false when it refused (and copied nothing).
    bool netzKopie(TNetDupWizard& w, int nr) {
        const QString ziel = path(QStringLiteral("pc%1").arg(nr)) + QLatin1Char('/');
        bool abgebrochen = false;
        const QString zeile = w.InOrdnerKopieren(ziel, &abgebrochen);
        EXPECT_FALSE(abgebrochen);
        if (zeile.startsWith(QStringLiteral("  OK: "))) {
            EXPECT_EQ(sqlite(ziel + "umfrage.qda", "PRAGMA integrity_check;").toStdString(), "ok");
            EXPECT_EQ(sqlite(ziel + "umfrage.qdf", "PRAGMA integrity_check;").toStdString(), "ok");
            return true;
        }
        EXPECT_TRUE(zeile.startsWith(QStringLiteral("  Fehler: Diese Befragung ist bereits geöffnet!")))
            << zeile.toStdString();
        EXPECT_FALSE(QFileInfo::exists(ziel + "umfrage.qdf"));
        EXPECT_FALSE(QFileInfo::exists(ziel + "umfrage.qda"));
        return false;
    }
    TrashHome trash_{path("share")};
    TestPrompt prompt_{true};
    // The wizard copies the survey of the main window.
    struct Hauptfenster {
        explicit Hauptfenster(const QString& qdf) {
            TableForm = new TTableForm;
            TableForm->SetFragebogenDateiName(qdf);
        }
        ~Hauptfenster() {
            delete TableForm;
            TableForm = nullptr;
        }
    };
};

} // namespace

TEST_F(CopyTogetherTest, ACopyWhileAKioskStoresIsRefusedOrWhole) {
    TKind kiosk({QStringLiteral("schreiben"), qdf(), QStringLiteral("100"), QStringLiteral("0")});
    ASSERT_TRUE(kiosk.gestartet());
    ASSERT_EQ(kiosk.zeile(), QStringLiteral("OFFEN")) << kiosk.fehlerAusgabe().toStdString();
    LangsamerFortschritt fortschritt;
    SetProgress(&fortschritt);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        QThread::msleep(QRandomGenerator::global()->bounded(10));
        const QString name = QStringLiteral("kopie%1").arg(i);
        const TBefragungsKopie kopie(qdf(), path("daten"), name);
        const TKopierErgebnis r = kopie.Kopieren({QStringLiteral("*.qdf"), QStringLiteral("*.qda")});
        if (r.verweigert.isEmpty()) {
            // Reported as copied: then it is whole.
            EXPECT_TRUE(r.fehler.isEmpty());
            EXPECT_EQ(sqlite(path("daten/%1/%1.qda").arg(name), "PRAGMA integrity_check;").toStdString(), "ok");
        } else {
            EXPECT_TRUE(r.verweigert.startsWith(QStringLiteral("Diese Befragung ist bereits geöffnet!")));
            EXPECT_EQ(r.kopiert, 0);
            EXPECT_FALSE(r.fragebogenKopiert);
            EXPECT_FALSE(QFileInfo::exists(kopie.ZielDatei()));
        }
    }
    SetProgress(nullptr);
    const QStringList rest = kiosk.rest();
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(rest.last(), QStringLiteral("FERTIG")) << rest.join('\n').toStdString();
}

TEST_F(CopyTogetherTest, ADatabaseAProgramWritesWithoutTheSurveyLockIsCopiedWhole) {
    // The sqlite3 shell knows no survey lock: it stores rows in transactions of its own while the
    // copy reads. Its table lies behind the ballast, so that a commit changes pages the copy reads
    // after those in front. Each copy is one committed state, every transaction in it whole.
    const QString qda = path("daten/umfrage/umfrage.qda");
    ASSERT_EQ(sqlite(qda, "CREATE TABLE nachtrag(a INTEGER PRIMARY KEY, b TEXT); CREATE INDEX nachtragidx ON nachtrag(b);"),
              "");
    QString skript = QStringLiteral(".timeout 20000\n");
    for (int i = 0; i < 400; ++i)
        skript += QStringLiteral("BEGIN; INSERT INTO nachtrag(b) SELECT hex(randomblob(100)) FROM answers WHERE RefNrA <= 20; "
                                 "COMMIT;\n");
    QProcess schreiber;
    schreiber.start(QStringLiteral("sqlite3"), {qda});
    ASSERT_TRUE(schreiber.waitForStarted());
    schreiber.write(skript.toUtf8());
    ASSERT_TRUE(schreiber.waitForBytesWritten(60000));
    schreiber.closeWriteChannel();
    int kopien = 0;
    for (; kopien < 8 && schreiber.state() != QProcess::NotRunning; ++kopien) {
        SCOPED_TRACE(kopien);
        const QString ziel = path(QStringLiteral("kopie%1.qda").arg(kopien));
        QString fehler;
        // A slow copy, as over a network share: the writer must wait for it, not write into it.
        ASSERT_TRUE(BefragungsdateiKopieren(qda, ziel, [](qint64) { QThread::msleep(40); return true; }, &fehler))
            << fehler.toStdString();
        EXPECT_EQ(sqlite(ziel, "PRAGMA integrity_check;").toStdString(), "ok");
        EXPECT_EQ(sqlite(ziel, "SELECT count(*) FROM nachtrag;").toLongLong() % 20, 0);
        QThread::msleep(QRandomGenerator::global()->bounded(20));
    }
    schreiber.waitForFinished(60000);
    EXPECT_EQ(schreiber.exitCode(), 0) << schreiber.readAllStandardError().toStdString();
    EXPECT_GE(kopien, 2);
}

TEST_F(CopyTogetherTest, TheNetworkWizardsCopyWhileAKioskStoresIsRefusedOrWhole) {
    const Hauptfenster hauptfenster(qdf());
    TKind kiosk({QStringLiteral("schreiben"), qdf(), QStringLiteral("100"), QStringLiteral("20")});
    ASSERT_TRUE(kiosk.gestartet());
    ASSERT_EQ(kiosk.zeile(), QStringLiteral("OFFEN")) << kiosk.fehlerAusgabe().toStdString();
    TNetDupWizard w;
    w.UeberschreibenChk->setChecked(true);
    LangsamerFortschritt fortschritt;
    SetProgress(&fortschritt);
    // Open in the kiosk, which goes on storing for seconds: refused.
    EXPECT_FALSE(netzKopie(w, 0));
    for (int i = 1; i < 40 && kiosk.laeuft(); ++i) {
        SCOPED_TRACE(i);
        netzKopie(w, i);
        QThread::msleep(QRandomGenerator::global()->bounded(50));
    }
    const QStringList rest = kiosk.rest();
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(rest.last(), QStringLiteral("FERTIG")) << rest.join('\n').toStdString();
    // Closed by the kiosk, the survey is copied with every record.
    ASSERT_TRUE(netzKopie(w, 40));
    SetProgress(nullptr);
    EXPECT_EQ(sqlite(path("pc40/umfrage.qda"), "SELECT count(*) FROM answers;"), "2100");
}

TEST_F(CopyTogetherTest, AChangeAKilledProgramLeftHalfDoneStaysOutOfTheCopy) {
    const QString qda = path("daten/umfrage/umfrage.qda");
    struct Fall {
        const char* name;
        std::function<void()> kopieren;
        QString kopie; // the copy's answers file
    };
    const QList<Fall> faelle = {
        {"management copy",
         [&] {
             const TKopierErgebnis r = TBefragungsKopie(qdf(), path("daten"), "kopie").Kopieren({"*.qdf", "*.qda"});
             ASSERT_TRUE(r.verweigert.isEmpty() && r.fehler.isEmpty()) << r.fehler.join('\n').toStdString();
             EXPECT_EQ(r.kopiert, 2);
         },
         path("daten/kopie/kopie.qda")},
        {"network wizard",
         [&] {
             const Hauptfenster hauptfenster(qdf());
             TNetDupWizard w;
             EXPECT_TRUE(netzKopie(w, 1));
         },
         path("pc1/umfrage.qda")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TKind abbruch({QStringLiteral("mitten"), qda});
        ASSERT_TRUE(abbruch.gestartet());
        ASSERT_EQ(abbruch.zeile(), QStringLiteral("MITTEN")) << abbruch.fehlerAusgabe().toStdString();
        abbruch.toeten();
        ASSERT_TRUE(QFileInfo::exists(qda + "-journal"));
        f.kopieren();
        EXPECT_EQ(sqlite(f.kopie, "PRAGMA integrity_check;").toStdString(), "ok");
        EXPECT_EQ(sqlite(f.kopie, "SELECT count(*) FROM answers;"), "2000");
        EXPECT_FALSE(QFileInfo::exists(f.kopie + "-journal"));
    }
}

TEST_F(CopyTogetherTest, ACopyOntoASurveyAKilledProgramLeftHalfChangedTakesNothingOfIt) {
    struct Fall {
        const char* name;
        QString ziel; // the survey the copy replaces
        std::function<void()> kopieren;
        bool papierkorb; // the replaced survey goes to the trash
    };
    const QList<Fall> faelle = {
        {"management copy", path("daten/kopie/kopie.qdf"),
         [&] {
             const TKopierErgebnis r = TBefragungsKopie(qdf(), path("daten"), "kopie").Kopieren({"*.qdf", "*.qda"});
             ASSERT_TRUE(r.verweigert.isEmpty() && r.fehler.isEmpty()) << r.fehler.join('\n').toStdString();
         },
         true},
        {"network wizard", path("pc1/umfrage.qdf"),
         [&] {
             const Hauptfenster hauptfenster(qdf());
             TNetDupWizard w;
             EXPECT_TRUE(netzKopie(w, 1));
         },
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString zielQda = QFileInfo(f.ziel).path() + "/" + QFileInfo(f.ziel).completeBaseName() + ".qda";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(f.ziel).path()));
        TSurveyGenerator g;
        g.fragen = 8;
        g.antworten = 300;
        ASSERT_TRUE(g.Generate(f.ziel));
        {
            TKind abbruch({QStringLiteral("mitten"), zielQda});
            ASSERT_TRUE(abbruch.gestartet());
            ASSERT_EQ(abbruch.zeile(), QStringLiteral("MITTEN")) << abbruch.fehlerAusgabe().toStdString();
            abbruch.toeten();
        }
        ASSERT_TRUE(QFileInfo::exists(zielQda + "-journal"));
        f.kopieren();
        EXPECT_FALSE(QFileInfo::exists(zielQda + "-journal"));
        EXPECT_EQ(sqlite(zielQda, "PRAGMA integrity_check;").toStdString(), "ok");
        EXPECT_EQ(sqlite(zielQda, "SELECT count(*) FROM answers;").toStdString(), "2000");
        if (f.papierkorb) {
            // The replaced answers with their journal, which undoes the half-done change.
            const QString alt = path("share/Trash/files/") + QFileInfo(zielQda).fileName();
            EXPECT_TRUE(QFileInfo::exists(alt + "-journal"));
            EXPECT_EQ(sqlite(alt, "SELECT count(*) FROM answers;").toStdString(), "300");
        }
    }
}
