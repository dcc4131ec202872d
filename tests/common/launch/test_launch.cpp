// Program table, survey argument, hand-over file and the launcher run against a stub program.
#include "common/launch/handoverfile.h"
#include "common/launch/launchargument.h"
#include "common/launch/programstarter.h"
#include "common/launch/programtable.h"
#include "common/launch/startargument.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

namespace {

// Checks the steps of starting a satellite program one by one and then together: number to name,
// name to file, survey path to argument, hand-over file, closing the survey and the start itself.
// No real program runs; a stub is copied under the wanted name and records its arguments in a file
// called after that name. The launcher tests therefore need the stub's output folder in the
// environment before a start, and wait for the record afterwards. The order is part of the
// contract: the hand-over file comes first, then the survey is closed, then the program starts.
// Copying the permissions as well keeps the stub executable.
bool installStub(const QString& folder, const QString& name) {
    const QString target = QDir(folder).filePath(name);
    return QFile::copy(QStringLiteral(ORV_ARGV_STUB), target) &&
           QFile::setPermissions(target, QFile::permissions(QStringLiteral(ORV_ARGV_STUB)));
}

} // namespace

class LaunchTest : public TempDirTest {};

TEST(ProgramTable, NumbersGiveTheirProgramsAndOthersNone) {
    // Numbers next to the used ranges, as well as 0 and -1, must give an empty name.
    const QList<QPair<int, QString>> table = {{21, "OrvShow"},
                                              {24, "OrvTAN"},
                                              {29, "OrvTexter"},
                                              {30, "webform_mobile"},
                                              {31, "course_manager"},
                                              {40, "OVwwwAdd"},
                                              {41, "webform_legacy"},
                                              {42, "screen_designer"},
                                              {43, "screen_runner"},
                                              {44, "rawdata_view"},
                                              {45, "basic_eval"},
                                              {46, "orvreport"},
                                              {47, "webform_dual"},
                                              {50, "quest_browser"},
                                              {20, ""},
                                              {32, ""},
                                              {39, ""},
                                              {48, ""},
                                              {0, ""},
                                              {-1, ""}};
    for (const auto& [nr, name] : table)
        EXPECT_EQ(ProgrammNameVonNummer(nr), name) << nr;
    EXPECT_TRUE(IstWebFormDesigner(30) && IstWebFormDesigner(41) && IstWebFormDesigner(47));
    EXPECT_FALSE(IstWebFormDesigner(44));
}

TEST_F(LaunchTest, ProgramFileIsFoundRegardlessOfLetterCase) {
    ASSERT_TRUE(installStub(path(), QStringLiteral("OrvReport")));
    // The path comes back in the spelling found on disk, which matters on a file system that
    // distinguishes case.
    EXPECT_EQ(ProgrammDatei(path(), QStringLiteral("orvreport")), path(QStringLiteral("OrvReport")));
    EXPECT_FALSE(IstStartbar(ProgrammDatei(path(), QStringLiteral("basic_eval"))));
    // An empty name must not yield the folder itself as the program.
    EXPECT_TRUE(ProgrammDatei(path(), QString()).isEmpty());
}

TEST_F(LaunchTest, SurveyArgumentRoundTripsAwkwardFileNames) {
    EXPECT_EQ(StartArgumentBilden(QStringLiteral("/meine daten/umfrage/umfrage.qdf")),
              QStringLiteral("/meine+daten/umfrage/umfrage.qdf"));
    // Without a survey a fixed placeholder is passed, so the program still receives an argument.
    EXPECT_EQ(StartArgumentBilden(QString()), QStringLiteral("---.qdf"));

    const QStringList names = {QStringLiteral("meine umfrage.qdf"), QStringLiteral("kunden+2024.qdf"),
                               QStringLiteral("a+b c.qdf"), QStringLiteral("Ümfrage \"Schule\" ß.qdf"),
                               QStringLiteral("plain.qdf")};
    for (const QString& n : names) {
        // The files are really created, so decoding can be checked on names that exist.
        // "kunden+2024.qdf" must keep its plus sign although plus otherwise stands for a blank.
        const QString p = writeFile(n, "x");
        EXPECT_EQ(StartArgumentEntschluesseln(StartArgumentBilden(p)), p) << n.toStdString();
        // A path wrapped in quotation marks, and not encoded at all, must be understood too.
        EXPECT_EQ(StartArgumentEntschluesseln(QLatin1Char('"') + p + QLatin1Char('"')), p) << n.toStdString();
    }
    // A path handed over by hand with "+" for blanks names the file with blanks.
    EXPECT_EQ(StartArgumentEntschluesseln(path(QStringLiteral("meine+umfrage.qdf"))),
              path(QStringLiteral("meine umfrage.qdf")));
}

TEST_F(LaunchTest, HandOverFileIsWrittenAsTwoLinesAndReadWhileFresh) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString survey = QStringLiteral("/daten/meine umfrage/Ümfrage.qdf");
    ASSERT_TRUE(ParameterDateiSchreiben(path(), "param", "rechner1", survey, true, path(), now));
    const QByteArray bytes = readFile(path(QStringLiteral("param_rechner1.txt")));
    const QList<QByteArray> lines = bytes.split('\n');
    // Two lines, both ended by CR LF, split into three pieces, the last one empty.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith('\r') && lines[1].endsWith('\r') && lines[2].isEmpty());
    const QDateTime stamp = QDateTime::fromString(QString::fromUtf8(lines[0].chopped(1)), Qt::ISODateWithMs);
    ASSERT_TRUE(stamp.isValid());
    // Compared as points in time, so the offset in which the stamp is written does not matter.
    EXPECT_EQ(stamp.toMSecsSinceEpoch(), now.toMSecsSinceEpoch());
    EXPECT_EQ(QString::fromUtf8(lines[1].chopped(1)), survey);

    struct Case {
        qint64 offsetMs;
        bool accepted;
    };
    // The age limit is four seconds and exclusive: 3999 ms is accepted, 4000 is not. A negative
    // offset reads the file before its stamp, as with a clock set back; two seconds of that are
    // tolerated, four and a half are not.
    for (const Case c : {Case{0, true}, Case{3000, true}, Case{3999, true}, Case{4000, false},
                         Case{5000, false}, Case{-2000, true}, Case{-4500, false}})
        EXPECT_EQ(ParamDateiLesen(path(), "param", "rechner1", now.addMSecs(c.offsetMs)) == survey,
                  c.accepted)
            << c.offsetMs;
    // The computer name is part of the file name, so another computer finds nothing.
    EXPECT_TRUE(ParamDateiLesen(path(), "param", "anderer", now).isEmpty());
}

TEST_F(LaunchTest, DamagedOrForeignHandOverFilesAreIgnored) {
    const QDateTime now = QDateTime::currentDateTime();
    // This stamp has whole seconds and a UTC offset. It may lie up to 999 ms before now, well
    // inside the age limit.
    const QByteArray stamp = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toUtf8();
    // In turn: a stamp in another date format, a missing path line, an empty path line, an empty
    // stamp and an empty file.
    for (const QByteArray& content : {QByteArray("16.12.2026 17:05:09\r\n/x/y.qdf\r\n"), stamp + "\r\n",
                                      stamp + "\r\n\r\n", QByteArray("\r\n/x/y.qdf\r\n"), QByteArray()}) {
        writeFile(QStringLiteral("param_pc.txt"), content);
        EXPECT_TRUE(ParamDateiLesen(path(), "param", "pc", now).isEmpty()) << content.toStdString();
    }
    // The counter-check: the same stamp with a path is accepted, so the refusals above came from
    // the damage and not from the age.
    writeFile(QStringLiteral("param_pc.txt"), stamp + "\r\n/x/y.qdf\r\n");
    EXPECT_EQ(ParamDateiLesen(path(), "param", "pc", now), QStringLiteral("/x/y.qdf"));
    // Only root may give a file to another user, so this part is left out for ordinary users. The
    // content is still the one just accepted; the changed owner alone makes it ignored.
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path(QStringLiteral("param_pc.txt"))).constData(), 65534, 65534),
                  0);
        EXPECT_TRUE(ParamDateiLesen(path(), "param", "pc", now).isEmpty());
    }
}

TEST_F(LaunchTest, MarkerIsDeletedEvenWhenNoHandOverFileIsWritten) {
    writeFile(QStringLiteral("browserstart.txt"), "ready");
    // With the flag off the call still reports success, as leaving out the file is not a failure.
    ASSERT_TRUE(ParameterDateiSchreiben(path(), "param", "pc", "/x.qdf", false, path(),
                                        QDateTime::currentDateTime()));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("browserstart.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("param_pc.txt"))));
}

class LauncherTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("out")) && QDir().mkpath(path("data")) &&
                    QDir().mkpath(path("tmp")) && QDir().mkpath(path("meine daten")));
        // The stub inherits this variable when it is started, so it must be set before any test
        // body runs.
        qputenv("ORV_STUB_OUT", QFile::encodeName(path("out")));
        // Blank, quotation marks, plus sign and umlaut in one path test the argument and the
        // hand-over file together.
        survey = writeFile(QStringLiteral("meine daten/Umfrage \"A\"+ä.qdf"), "db");
        env.programFolder = path("bin");
        env.handOverFolder = path("data");
        env.computerName = QStringLiteral("pc");
        env.tempFolder = path("tmp");
        env.paramFile = true;
    }
    QString record(const QString& program) { return path("out/" + program + ".args"); }

    QString survey;
    TStartUmgebung env;
};

TEST_F(LauncherTest, StartsTheProgramWithTheSurveyAfterHandingItOverAndClosingIt) {
    ASSERT_TRUE(installStub(path("bin"), "rawdata_view"));
    writeFile("tmp/browserstart.txt", "x");
    QStringList order;
    TProgrammStarter starter(env);
    // Runs in the middle of the start, and so can prove that the hand-over file is already there
    // when the survey closes.
    starter.setSurveySchliessen([&] {
        order << "close";
        EXPECT_TRUE(QFileInfo::exists(path("data/param_pc.txt")));
    });
    // Notes the moment of the start and then passes on to the real detached start, so the stub
    // truly runs.
    starter.setProzessStarter([&](const QString& program, const QStringList& args) {
        order << "start";
        return TProgrammStarter::StarteLosgeloest(program, args);
    });
    const TStartErgebnis r = starter.ProgrammStarten(44, survey);
    ASSERT_TRUE(r.gestartet());
    EXPECT_EQ(order, QStringList({"close", "start"}));
    // The stub runs detached, so its record may appear only after the start has returned.
    EXPECT_EQ(QString::fromUtf8(waitForRecord(record("rawdata_view"))),
              "rawdata_view|" + StartArgumentBilden(survey) + "\n");
    EXPECT_EQ(StartArgumentEntschluesseln(r.argument), survey);
    // Reading works because the stamp is only moments old.
    EXPECT_EQ(ParamDateiLesen(path("data"), "param", "pc", QDateTime::currentDateTime()), survey);
    EXPECT_FALSE(QFileInfo::exists(path("tmp/browserstart.txt")));
    EXPECT_FALSE(QFileInfo::exists(record("browser_wait")));
}

TEST_F(LauncherTest, WebFormDesignerBringsTheBrowserDelayNotice) {
    ASSERT_TRUE(installStub(path("bin"), "webform_legacy"));
    ASSERT_TRUE(installStub(path("bin"), "browser_wait"));
    env.paramFile = false;
    TProgrammStarter starter(env);
    ASSERT_TRUE(starter.ProgrammStarten(41, survey).gestartet());
    // The notice receives the name of the program it announces, not the survey.
    EXPECT_EQ(waitForRecord(record("browser_wait")), QByteArray("browser_wait|webform_legacy\n"));
    EXPECT_FALSE(waitForRecord(record("webform_legacy")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("data/param_pc.txt")));
}

TEST_F(LauncherTest, WithoutSurveyTheProgramGetsTheNoSurveyArgumentAndNoHandOver) {
    ASSERT_TRUE(installStub(path("bin"), "basic_eval"));
    bool closed = false;
    TProgrammStarter starter(env);
    starter.setSurveySchliessen([&] { closed = true; });
    // A survey path that names no file counts as no survey. The program starts all the same, the
    // close callback still runs, and no hand-over file appears although the setting asks for one.
    ASSERT_TRUE(starter.ProgrammStarten(45, path("missing.qdf")).gestartet());
    EXPECT_TRUE(closed);
    EXPECT_EQ(waitForRecord(record("basic_eval")), QByteArray("basic_eval|---.qdf\n"));
    EXPECT_FALSE(QFileInfo::exists(path("data/param_pc.txt")));
}

TEST_F(LauncherTest, FailuresLeaveTheSurveyOpenAndStartNothing) {
    bool closed = false;
    TProgrammStarter starter(env);
    starter.setSurveySchliessen([&] { closed = true; });
    // 44 has a name but no file in the folder yet, 32 has no name at all; both end in the same
    // result.
    for (int nr : {44, 32}) {
        const TStartErgebnis r = starter.ProgrammStarten(nr, survey);
        EXPECT_EQ(r.ausgang, TStartErgebnis::ProgrammFehlt) << nr;
    }
    EXPECT_FALSE(closed);

    ASSERT_TRUE(installStub(path("bin"), "rawdata_view"));
    // Writing into a folder that does not exist fails. Since this step comes before closing and
    // starting, neither of them happens.
    env.handOverFolder = path("no such folder");
    TProgrammStarter blocked(env);
    blocked.setSurveySchliessen([&] { closed = true; });
    EXPECT_EQ(blocked.ProgrammStarten(44, survey).ausgang, TStartErgebnis::ParameterDateiFehler);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(QFileInfo::exists(record("rawdata_view")));
}

TEST_F(LauncherTest, AProgramThatCannotBeExecutedIsReportedAfterTheSurveyWasClosed) {
    // The file exists, so the search succeeds and only the execution fails. By then the survey has
    // been closed, which the caller has to allow for when reporting the error.
    writeFile("bin/screen_runner", "not a program");
    bool closed = false;
    TProgrammStarter starter(env);
    starter.setSurveySchliessen([&] { closed = true; });
    const TStartErgebnis r = starter.ProgrammStarten(43, survey);
    EXPECT_EQ(r.ausgang, TStartErgebnis::StartFehler);
    EXPECT_EQ(r.shellCode, 5);
    EXPECT_TRUE(closed);
}

class StartArgumentTest : public TempDirTest {};

TEST_F(StartArgumentTest, CommandLineFirstThenAFreshHandOverFile) {
    const QString survey = writeFile(QStringLiteral("meine umfrage.qdf"), "x");
    const QString other = writeFile(QStringLiteral("andere.qdf"), "x");
    const QDateTime now = QDateTime::currentDateTime();
    // Stamped three seconds before now, so it is still fresh now but five seconds old, and past
    // the limit, in the last check below.
    ASSERT_TRUE(ParameterDateiSchreiben(path(), "param", "pc", other, true, path(), now.addSecs(-3)));

    // The survey on the command line wins although a fresh hand-over file names another one.
    TStartArgument a = StartArgumentLesen({"prog", StartArgumentBilden(survey)}, true, path(), "pc", now);
    EXPECT_EQ(a.path, survey);
    EXPECT_TRUE(a.vonAufrufer);
    EXPECT_FALSE(a.ausParameterDatei);

    // A missing argument and the no-survey placeholder are treated alike: both fall back to the
    // hand-over file.
    for (const QStringList& args : {QStringList{"prog"}, QStringList{"prog", "---.qdf"}}) {
        a = StartArgumentLesen(args, true, path(), "pc", now);
        EXPECT_EQ(a.path, other);
        EXPECT_TRUE(a.vonAufrufer && a.ausParameterDatei);
        // With the hand-over file not allowed, even a fresh one is left unread.
        a = StartArgumentLesen(args, false, path(), "pc", now);
        EXPECT_FALSE(a.vonAufrufer);
        a = StartArgumentLesen(args, true, path(), "pc", now.addSecs(2));
        EXPECT_FALSE(a.vonAufrufer) << "written 5 seconds before";
    }
}

TEST_F(StartArgumentTest, TheMainSettingsFileDecidesAboutTheHandOverFile) {
    struct Case {
        QByteArray ini;
        bool erlaubt;
    };
    // A missing file entry or an empty value means allowed, as does 1; 0 and the word "ja" switch
    // the hand-over off.
    for (const Case& c :
         {Case{"", true}, Case{"[start]\r\nparamfile=1\r\n", true}, Case{"[start]\r\nparamfile=\r\n", true},
          Case{"[start]\r\nparamfile=0\r\n", false}, Case{"[start]\r\nparamfile=ja\r\n", false}}) {
        const QString ini = writeFile(QStringLiteral("orvanto4.ini"), c.ini);
        EXPECT_EQ(ParamDateiErlaubt(ini), c.erlaubt) << c.ini.toStdString();
    }
    const QString ini = writeFile(QStringLiteral("orvanto4.ini"),
                                  "[data]\r\ndatapath=" + QFile::encodeName(path("daten")) + "\r\n");
    // The folder comes back with a slash at its end, ready for a file name to be appended.
    EXPECT_EQ(ParamDateiOrdner(ini), path("daten") + "/");
}

TEST_F(StartArgumentTest, TheMainProgramIsStartedAgainWithTheSurvey) {
    ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("out")));
    ASSERT_TRUE(installStub(path("bin"), "orvanto4"));
    qputenv("ORV_STUB_OUT", QFile::encodeName(path("out")));
    // This path is expected to arrive unchanged, with its blank and plus sign, unlike the encoded
    // argument the satellite programs get.
    const QString survey = path(QStringLiteral("meine daten/Ümfrage+1.qdf"));
    ASSERT_TRUE(HauptprogrammStarten(path("bin"), survey));
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path("out/orvanto4.args"))), "orvanto4|" + survey + "\n");
    // A folder without the main program is reported as a failure.
    EXPECT_FALSE(HauptprogrammStarten(path("nowhere"), survey));
}
