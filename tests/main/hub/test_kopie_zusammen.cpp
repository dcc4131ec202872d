// The management copy of a survey that another program works on: while a kiosk stores records the
// copy is refused or whole, never a damaged copy reported as done; and a change that a killed
// program left half done is not carried into the copy.
#include "main/hub/befragungskopie.h"
#include "common/base/progress.h"
#include "common/surveydb/surveygenerator.h"
#include "tempdir.h"
#include "tooltest.h"
#include "trashhome.h"
#include "zusammen.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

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
    TrashHome trash_{path("share")};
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

TEST_F(CopyTogetherTest, AChangeAKilledProgramLeftHalfDoneStaysOutOfTheCopy) {
    const QString qda = path("daten/umfrage/umfrage.qda");
    TKind abbruch({QStringLiteral("mitten"), qda});
    ASSERT_TRUE(abbruch.gestartet());
    ASSERT_EQ(abbruch.zeile(), QStringLiteral("MITTEN")) << abbruch.fehlerAusgabe().toStdString();
    abbruch.toeten();
    ASSERT_TRUE(QFileInfo::exists(qda + "-journal"));

    const TKopierErgebnis r = TBefragungsKopie(qdf(), path("daten"), "kopie").Kopieren({"*.qdf", "*.qda"});
    ASSERT_TRUE(r.verweigert.isEmpty() && r.fehler.isEmpty()) << r.fehler.join('\n').toStdString();
    EXPECT_EQ(r.kopiert, 2);
    const QString kopie = path("daten/kopie/kopie.qda");
    EXPECT_EQ(sqlite(kopie, "PRAGMA integrity_check;").toStdString(), "ok");
    EXPECT_EQ(sqlite(kopie, "SELECT count(*) FROM answers;"), "2000");
    EXPECT_FALSE(QFileInfo::exists(kopie + "-journal"));
}
