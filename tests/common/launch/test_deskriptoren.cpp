// A program started through each of the suite's starters, from a process that holds an open file,
// a pipe and a socket that are not marked close-on-exec, inherits only standard input, output and
// error: the probe in its place lists what it holds.
#include "common/launch/programstarter.h"
#include "platform/help/hilfeviewer.h"
#include "platform/shell/externesprogramm.h"
#include "platform/ui/dokumentoeffnen.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// Plants inheritable descriptors in the test process, starts the probe through four different
// starters and fails if the child reports a number above 2. The fixture opens the descriptors and
// names the report file in the environment before the test body runs a starter, since the child
// takes over both at its start. Each starter function links the probe under the name its starter
// will look for. The class is declared ahead because the case struct takes a reference to it while
// the class itself is parametrised with that struct.
class GeerbteDeskriptoren;

struct TStarterFall {
    const char* name;
    // Starts the probe through the starter; false when the starter reports a failure.
    bool (*starten)(GeerbteDeskriptoren& t);
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const TStarterFall& f, std::ostream* os) {
    *os << f.name;
}

// The linking helper is public because the starter functions are free functions outside the class.
class GeerbteDeskriptoren : public TempDirTest, public ::testing::WithParamInterface<TStarterFall> {
public:
    // A folder of the test's own holding the probe under `name`.
    QString probeAls(const QString& ordner, const QString& name) {
        EXPECT_TRUE(QDir().mkpath(path(ordner)));
        const QString ziel = path(ordner + QLatin1Char('/') + name);
        EXPECT_TRUE(QFile::link(QStringLiteral(ORV_DESKRIPTORPROBE), ziel));
        return ziel;
    }

protected:
    void SetUp() override {
        // Made as a library might make them: without close-on-exec, above standard error.
        const int datei = ::open(QFile::encodeName(path(QStringLiteral("offen.txt"))).constData(),
                                 O_RDWR | O_CREAT, 0600);
        int rohr[2] = {-1, -1};
        ASSERT_EQ(::pipe(rohr), 0);
        const int sockel = ::socket(AF_UNIX, SOCK_STREAM, 0);
        for (const int fd : {datei, rohr[0], rohr[1], sockel}) {
            ASSERT_GE(fd, 0);
            // If the test process runs with a standard stream closed, a new descriptor could get a
            // number from 0 to 2 and slip past the check. F_DUPFD picks the lowest free number
            // from 3 up, and the duplicate has close-on-exec cleared.
            const int hoch = ::fcntl(fd, F_DUPFD, 3);
            ::close(fd);
            ASSERT_GE(hoch, 3);
            // Confirms the precondition: with the flag set, the descriptor would vanish on its own
            // and the test would prove nothing.
            ASSERT_EQ(::fcntl(hoch, F_GETFD) & FD_CLOEXEC, 0);
            gepflanzt_.push_back(hoch);
        }
        qputenv("ORV_DESKRIPTOREN", QFile::encodeName(path(QStringLiteral("deskriptoren.txt"))));
    }
    void TearDown() override {
        qunsetenv("ORV_DESKRIPTOREN");
        for (const int fd : gepflanzt_)
            ::close(fd);
    }

    std::vector<int> gepflanzt_;
};

bool programmStarter(GeerbteDeskriptoren& t) {
    TStartUmgebung env;
    // Number 44 resolves to rawdata_view, so the probe must bear that name in the program folder.
    env.programFolder = QFileInfo(t.probeAls(QStringLiteral("programme"), QStringLiteral("rawdata_view"))).path();
    return TProgrammStarter(env).ProgrammStarten(44, QString()).gestartet();
}

bool externesProgramm(GeerbteDeskriptoren& t) {
    TExternesProgramm programm;
    return programm.Starten(t.probeAls(QStringLiteral("extern"), QStringLiteral("onboard")));
}

bool dokumentOeffner(GeerbteDeskriptoren& t) {
    const QByteArray suchpfad = qgetenv("PATH");
    // Putting the probe's folder in front makes the search find this xdg-open before an installed
    // one; the old path is restored right after the call.
    qputenv("PATH", QFile::encodeName(QFileInfo(t.probeAls(QStringLiteral("pfad"), QStringLiteral("xdg-open"))).path()) +
                        ':' + suchpfad);
    QString grund;
    const bool ok = DesktopOeffnen(QStringLiteral("/etc/hostname"), &grund);
    qputenv("PATH", suchpfad);
    return ok;
}

bool hilfeViewer(GeerbteDeskriptoren& t) {
    SetHilfeViewerProgramm(t.probeAls(QStringLiteral("hilfe"), QStringLiteral("OrvHilfe")));
    const bool ok = HilfeViewerZeigen(1);
    HilfeViewerBeenden();
    // The viewer program is a setting that outlives this function, so it is reset for later tests.
    SetHilfeViewerProgramm(QString());
    return ok;
}

TEST_P(GeerbteDeskriptoren, TheStartedProgramHoldsOnlyStandardInputOutputAndError) {
    ASSERT_TRUE(GetParam().starten(*this));
    // The starter returns before the probe has finished, hence the wait. The probe renames its
    // complete file into place, so a half-written line is never read.
    const QString zeile = QString::fromLatin1(waitForRecord(path(QStringLiteral("deskriptoren.txt")), 30000)).trimmed();
    ASSERT_FALSE(zeile.isEmpty()) << "the probe did not report";
    QStringList darueber;
    // A report of "0 1 2 5" leaves "5" in the list, and the failure message then names it.
    for (const QString& nummer : zeile.split(QLatin1Char(' ')))
        if (nummer.toInt() > 2)
            darueber << nummer;
    EXPECT_TRUE(darueber.isEmpty()) << "inherited: " << zeile.toStdString();
}

// The names become test name suffixes, for which GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Starter, GeerbteDeskriptoren,
                         ::testing::Values(TStarterFall{"ProgrammStarter", &programmStarter},
                                           TStarterFall{"ExternesProgramm", &externesProgramm},
                                           TStarterFall{"DokumentOeffner", &dokumentOeffner},
                                           TStarterFall{"HilfeViewer", &hilfeViewer}),
                         [](const ::testing::TestParamInfo<TStarterFall>& info) { return std::string(info.param.name); });

} // namespace
