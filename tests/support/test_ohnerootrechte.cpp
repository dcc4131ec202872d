// A program that a test runs as another user (OhneRootRechteAusfuehren) in a sanitized run, whose
// reports folder only root may enter: what it reports fails the test, and what it leaves there is
// read by no link.
#include "tempdir.h"
#include "tooltest.h"

#include <QFile>

#include <gtest/gtest-spi.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the life of the object, then gives back the value before.
class UmgebungSetzen {
public:
    UmgebungSetzen(const char* name, const QByteArray& wert) : name_(name), vorher_(qgetenv(name)), war_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, wert);
    }
    ~UmgebungSetzen() {
        if (war_)
            qputenv(name_, vorher_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray vorher_;
    bool war_;
};

} // namespace

class OhneRootRechteTest : public TempDirTest {};

TEST_F(OhneRootRechteTest, SanitizerReportsOfTheOtherUserFailTheTestAndNoLinkIsRead) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root runs a program as another user";
    ::chmod(QFile::encodeName(path()).constData(), 0755);
    // The run's own folder, as scripts/test makes it, and a file of root's alone.
    const QString berichte = path(QStringLiteral("berichte"));
    ASSERT_TRUE(QDir().mkpath(berichte));
    ::chmod(QFile::encodeName(berichte).constData(), 0700);
    const QString geheim = writeFile(QStringLiteral("geheim"), "GEHEIM\n");
    ::chmod(QFile::encodeName(geheim).constData(), 0600);
    UmgebungSetzen asan("ASAN_OPTIONS", "halt_on_error=1:log_path=" + QFile::encodeName(berichte) + "/asan:log_exe_name=1");
    UmgebungSetzen ubsan("UBSAN_OPTIONS", "print_stacktrace=1:log_path=" + QFile::encodeName(berichte) + "/ubsan");

    // Writes a report where its ASAN_OPTIONS say, as the runtime does, and a link beside it.
    const QString probe = QStringLiteral(
        "p=${ASAN_OPTIONS#*log_path=}; p=${p%%:*}; "
        "printf '==%d==ERROR: AddressSanitizer: heap-use-after-free\\n' $$ > \"$p.probe.$$\" && ln -s \"$1\" \"$p.link.$$\"");
    ToolResult r;
    ::testing::TestPartResultArray fehler;
    {
        ::testing::ScopedFakeTestPartResultReporter abfangen(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                             &fehler);
        r = OhneRootRechteAusfuehren(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), probe, QStringLiteral("sh"), geheim},
                                     path(QStringLiteral("bin")));
    }
    EXPECT_TRUE(r.ok()) << "the program could not write its report: " << r.err.toStdString();
    QString meldungen;
    for (int i = 0; i < fehler.size(); ++i)
        meldungen += QString::fromStdString(fehler.GetTestPartResult(i).message()) + QLatin1Char('\n');
    EXPECT_EQ(fehler.size(), 2) << meldungen.toStdString();
    EXPECT_TRUE(meldungen.contains(QStringLiteral("ERROR: AddressSanitizer: heap-use-after-free"))) << meldungen.toStdString();
    EXPECT_TRUE(meldungen.contains(QStringLiteral("asan.link."))) << meldungen.toStdString();
    EXPECT_FALSE(meldungen.contains(QStringLiteral("GEHEIM"))) << meldungen.toStdString();
    EXPECT_TRUE(QDir(berichte).isEmpty());
}
