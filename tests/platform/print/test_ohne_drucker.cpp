// The programs that print start on a computer with no printer set up, as the suite's programs do:
// each is started on the virtual screen this test runs on, its printer system pointed at a print
// service that does not exist (CUPS_SERVER), and shows its own window, not the refusal of a program
// that cannot start without a printer. What they print then goes to a PDF file (the layout window's
// and the evaluation window's print tests show that).
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <unistd.h>

namespace {

struct TDruckProgramm {
    const char* programm;
    bool mitUmfrage; // started with the example survey
    const char* fenster; // the beginning of its window's title
};

void PrintTo(const TDruckProgramm& p, std::ostream* os) {
    *os << p.programm;
}

class OhneDrucker : public TempDirTest, public ::testing::WithParamInterface<TDruckProgramm> {
protected:
    void TearDown() override { ProgrammBeenden(p_, QStringLiteral("ORV_OHNE_DRUCKER=") + path()); }

    QProcess p_;
};

TEST_P(OhneDrucker, StartsAndShowsItsWindow) {
    const TDruckProgramm& fall = GetParam();
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    ASSERT_TRUE(QDir().mkpath(path("home")) && QDir().mkpath(path("daten")));
    QStringList args;
    if (fall.mitUmfrage) {
        const QString umfrage = BeispielumfrageKopieren(QStringLiteral(ORV_EXAMPLES), path("daten"));
        ASSERT_FALSE(umfrage.isEmpty());
        args << umfrage;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), path("home"));
    env.insert(QStringLiteral("CUPS_SERVER"), path("kein-druckdienst.sock"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
    env.insert(QStringLiteral("ORV_OHNE_DRUCKER"), path());
    p_.setProcessEnvironment(env);
    p_.start(QStringLiteral(ORV_BIN_DIR "/") + QString::fromLatin1(fall.programm), args);
    ASSERT_TRUE(p_.waitForStarted(10000));

    const QString erwartet = QString::fromUtf8(fall.fenster);
    QStringList titel;
    QElapsedTimer uhr;
    uhr.start();
    bool gesehen = false, beendet = false;
    while (!gesehen && !beendet && uhr.elapsed() < 60000) {
        titel = SichtbareFensterTitel(p_.processId());
        gesehen = !titel.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(erwartet))).isEmpty();
        if (!gesehen)
            beendet = p_.waitForFinished(200);
    }
    EXPECT_TRUE(gesehen) << "windows: " << titel.join(QLatin1Char('|')).toStdString() << "\n"
                         << p_.readAllStandardError().right(2000).toStdString();
    EXPECT_TRUE(titel.filter(QStringLiteral("Drucker")).isEmpty()) << titel.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(beendet || p_.waitForFinished(500)) << "ended with " << p_.exitCode();
}

// The main program, the raw-data list, the basic evaluation, the merge program and the screen
// interview's designer and runner: the programs whose print unit once refused to start without a
// printer.
INSTANTIATE_TEST_SUITE_P(
    Programme, OhneDrucker,
    ::testing::Values(TDruckProgramm{"orvanto4", true, "Das Fragebogenprogramm"},
                      TDruckProgramm{"rawdata_view", true, "Urliste/Export"},
                      TDruckProgramm{"basic_eval", true, "Grundauswertung"},
                      TDruckProgramm{"OrvMix", false, "OrvMix - Assistent zum Mischen von Befragungen"},
                      TDruckProgramm{"screen_designer", true, "Bildschirm-Interview gestalten"},
                      TDruckProgramm{"screen_runner", true, "Bildschirminterview:"}),
    [](const ::testing::TestParamInfo<TDruckProgramm>& info) { return std::string(info.param.programm); });

} // namespace
