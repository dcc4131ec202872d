// The starter's work without windows: the data folder, the search depth, the list lines, the
// runner's argument both ways, and the desktop start file checked with desktop-file-validate and
// started by a Desktop Entry reader (gio launch) with a stand-in orvanto4.
#include "interview/core/interviewstarter.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Checks the starter's helper functions on real files below a temporary folder, with no window
// opened. The first test follows a data folder from the ini entry through the file search to the
// shown line, the second sends a survey path through the runner's argument and back. The third
// writes desktop start files and hands them to external tools, where a stub program records the
// arguments it gets.
class StarterCoreTest : public TempDirTest {};

TEST_F(StarterCoreTest, DataFolderSearchDepthAndLines) {
    // The entry has blanks inside the path and a remark introduced by an asterisk behind it. The
    // folder read back must keep the former and lose the latter; cleanPath only takes off the
    // closing slash before the comparison.
    const QString ini = writeFile(QStringLiteral("orvanto4.ini"),
                                  ("[data]\r\ndatapath=" + path(QStringLiteral("daten mit blank")) +
                                   "/   * der Ordner der Befragungen\r\n")
                                      .toUtf8());
    const QString daten = StarterDatenOrdner(ini);
    EXPECT_EQ(QDir::cleanPath(daten), path(QStringLiteral("daten mit blank")));
    // Four levels below the data folder are listed, five are not.
    QString tief = QStringLiteral("daten mit blank");
    // Six files are laid out, e0 in the data folder itself and e5 below u1/u2/u3/u4/u5. Each pass
    // adds one folder to the path for the next, so the number in a file name is its depth, and the
    // search must return e0 to e4.
    for (int ebene = 0; ebene <= 5; ++ebene) {
        writeFile(tief + QStringLiteral("/e%1.qdf").arg(ebene), "x");
        tief += QStringLiteral("/u%1").arg(ebene + 1);
        QDir().mkpath(path(tief));
    }
    QStringList liste;
    ASSERT_TRUE(FrageboegenSuchen(daten, liste));
    ASSERT_EQ(liste.size(), 5);
    EXPECT_TRUE(liste.last().endsWith(QStringLiteral("u1/u2/u3/u4/e4.qdf"))) << liste.last().toStdString();
    // Index 1 is the file one level down, so the search has to list the shallower files first. The
    // line shows the path relative to the data folder, not the absolute one.
    EXPECT_EQ(StarterListenZeile(12, daten, liste.at(1)), QStringLiteral("[12] ./u1/e1.qdf"));
}

TEST_F(StarterCoreTest, RunnerArgumentTravelsBothWays) {
    const QString pfad = path(QStringLiteral("mit blank/Umfrage eins.qdf"));
    const QString arg = RunnerStartArgument(pfad);
    EXPECT_FALSE(arg.contains(QLatin1Char(' ')));
    EXPECT_TRUE(arg.startsWith(QStringLiteral("IM*")));
    const TRunnerArgument r = RunnerArgumentLesen(arg);
    EXPECT_TRUE(r.vomStarter);
    EXPECT_EQ(r.pfad, pfad);
    // Without the IM* mark the path is taken as it comes, but a plus still turns into a blank.
    const TRunnerArgument ohne = RunnerArgumentLesen(QStringLiteral("/a/b+c.qdf"));
    EXPECT_FALSE(ohne.vomStarter);
    EXPECT_EQ(ohne.pfad, QStringLiteral("/a/b c.qdf"));
}

TEST_F(StarterCoreTest, DesktopStartFilesPassTheValidatorAndStartTheExactPath) {
    const bool validator = toolAvailable(QStringLiteral("desktop-file-validate"));
    const bool gio = toolAvailable(QStringLiteral("gio"));
    // Each tool checks its own half of the loop, so one of them is enough to run the test.
    if (!validator && !gio)
        GTEST_SKIP() << "desktop-file-validate and gio missing";
    const QString programme = path(QStringLiteral("pro gramme"));
    QDir().mkpath(programme);
    QDir().mkpath(path(QStringLiteral("out")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_ARGV_STUB), programme + QStringLiteral("/orvanto4")));
    QFile::setPermissions(programme + QStringLiteral("/orvanto4"), QFile::permissions(QStringLiteral(ORV_ARGV_STUB)));
    // Blanks, quotes, dollar, percent and backslash all have a meaning of their own in the Exec
    // line of a desktop entry and must be escaped there; the umlauts check the UTF-8 text. Each
    // name is used for the folder as well as for the file.
    const QStringList namen{QStringLiteral("Umfrage mit Blank"), QStringLiteral("Sag \"Hallo\" 'du'"),
                            QStringLiteral("Preis $5 & 100%"), QStringLiteral("Grüße aus Köln"),
                            QStringLiteral("back\\slash")};
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        const QString ordner = path(QStringLiteral("Daten ") + name);
        QDir().mkpath(ordner);
        const QString qdf = ordner + QLatin1Char('/') + name + QStringLiteral(".qdf");
        const QString datei = DesktopStartDateiName(path(QStringLiteral("Desktop")), qdf);
        EXPECT_TRUE(datei.endsWith(name + QStringLiteral(".desktop")));
        QDir().mkpath(path(QStringLiteral("Desktop")));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DesktopStartDateiText(programme, qdf).toUtf8());
        f.close();
        if (validator) {
            const ToolResult r = runTool(QStringLiteral("desktop-file-validate"), {datei});
            // The exit code alone is not enough: a hint printed by the validator fails the test
            // too.
            EXPECT_TRUE(r.ok() && r.out.trimmed().isEmpty()) << r.out.toStdString() << r.err.toStdString();
        }
        if (gio) {
            // The record of the previous name has to go first, or waitForRecord could return it
            // before the new start has written its own.
            QFile::remove(path(QStringLiteral("out/orvanto4.args")));
            qputenv("ORV_STUB_OUT", path(QStringLiteral("out")).toUtf8());
            const ToolResult r = runTool(QStringLiteral("gio"), {QStringLiteral("launch"), datei});
            EXPECT_TRUE(r.ok()) << r.err.toStdString();
            // The stub separates its arguments with a bar, so this also proves that a path with
            // blanks arrives as one argument.
            EXPECT_EQ(QString::fromUtf8(waitForRecord(path(QStringLiteral("out/orvanto4.args")))),
                      QStringLiteral("orvanto4|") + qdf + QLatin1Char('\n'));
        }
    }
}
