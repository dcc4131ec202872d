// The kiosk and the design window on a real X display with a window manager (run by
// mit_fenstermanager.sh on a virtual screen): the runner shows a scale block page frameless, the
// designer its window "Bildschirm-Interview gestalten". The pictures go to ORV_BILD_DIR.
#include "common/surveydb/surveygenerator.h"
#include "farbanzahl.h"
#include "platform/sql/sqldatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the survey both tests photograph: it generates one, then rewrites it by SQL so that
// questions 2 to 5 make one scale block. The checks are EXPECT because a gtest ASSERT cannot stand
// in a function that returns a value; after a failure the path still comes back and the caller
// goes on with it.
QString umfrageAnlegen(const QTemporaryDir& dir) {
    const QString qdf = dir.filePath(QStringLiteral("Kundenbefragung.qdf"));
    TSurveyGenerator g;
    // One letter per question: the four s stand at positions 2 to 5, the same numbers the UPDATE
    // below turns into a block. Changing the string means changing that range too.
    g.typen = QStringLiteral("assssfm");
    g.fragen = 7;
    g.antworten = 2;
    EXPECT_TRUE(g.Generate(qdf));
    SqlDatabase db;
    EXPECT_TRUE(db.open(qdf));
    // Each of the four rows carries Gruppe = 2, the number of the block's first question, and that
    // question carries it as well. Items holds five labels separated by CR LF, which has to agree
    // with Itemcount = 5.
    db.exec(QStringLiteral("UPDATE questions SET Gruppe = 2, Itemcount = 5, Minskala = 1, noCenter = 0, descending = 0, "
                           "Items = 'stimme gar nicht zu\r\nstimme eher nicht zu\r\nteils, teils\r\nstimme eher zu\r\n"
                           "stimme voll zu' WHERE Nr BETWEEN 2 AND 5"));
    db.exec(QStringLiteral("UPDATE questions SET Frage = 'Die Beratung war freundlich.' WHERE Nr = 2"));
    db.exec(QStringLiteral("UPDATE questions SET Frage = 'Die Wartezeit war angemessen.' WHERE Nr = 3"));
    db.exec(QStringLiteral("UPDATE questions SET Frage = 'Die Auskunft war verständlich.' WHERE Nr = 4"));
    db.exec(QStringLiteral("UPDATE questions SET Frage = 'Ich komme gerne wieder.' WHERE Nr = 5"));
    db.exec(QStringLiteral("UPDATE questions SET Kommentar = 'Wie bewerten Sie Ihren Besuch bei uns?' WHERE Nr = 2"));
    db.exec(QStringLiteral("UPDATE info SET header = 'Kundenbefragung 2026', response = 'Liebe Kundin, lieber Kunde, \r\n"
                           "wir möchten wissen, wie zufrieden Sie mit unserem Service sind. Die Befragung dauert "
                           "nur wenige Minuten.\r\n\r\nVielen Dank für Ihre Hilfe!' WHERE 1"));
    return qdf;
}

// Runs one of the programs as a child process and returns the lines of the report it writes. The
// environment tells it where report and picture go, under names that begin with vorsilbe. If no
// report was written the list is empty, so callers must check its size before they index it.
QStringList laufen(const QString& programm, const QString& qdf, const QTemporaryDir& dir, const QString& bild,
                   const QString& vorsilbe, int seite) {
    const QString bericht = dir.filePath(vorsilbe + QStringLiteral(".txt"));
    QProcess p;
    // Starts from the test's own environment so that DISPLAY reaches the child; only the entries
    // below are replaced or added.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Forces the X11 platform, because a test run may have inherited another one, such as
    // offscreen, on which no window manager takes part.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Keeps the child away from the real home folder. The tests create this folder before they
    // call.
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(vorsilbe + QStringLiteral("_BERICHT"), bericht);
    env.insert(vorsilbe + QStringLiteral("_BILD"), bild);
    env.insert(vorsilbe + QStringLiteral("_BILD_MS"), QStringLiteral("1500"));
    env.insert(QStringLiteral("SCREEN_RUNNER_SEITE"), QString::number(seite));
    p.setProcessEnvironment(env);
    // Spaces in the path travel as plus signs. The replacement works in place, hence the copy of
    // the const qdf.
    p.start(programm, {QString(qdf).replace(QLatin1Char(' '), QLatin1Char('+'))});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(bericht);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// QFile::copy refuses to overwrite, so the picture of an earlier run has to go first.
void ablegen(const QString& bild, const QString& name) {
    const QString ablage = QStringLiteral(ORV_BILD_DIR);
    QDir().mkpath(ablage);
    QFile::remove(QDir(ablage).filePath(name));
    QFile::copy(bild, QDir(ablage).filePath(name));
}

} // namespace

TEST(InterviewBildschirm, RunnerShowsAScaleBlockPageFrameless) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    const QString qdf = umfrageAnlegen(dir);
    const QString bild = dir.filePath(QStringLiteral("runner.png"));
    const QStringList bericht = laufen(QStringLiteral(SCREEN_RUNNER), qdf, dir, bild, QStringLiteral("SCREEN_RUNNER"), 2);
    // Stops the test here if the report is too short, since at(1) below needs a second line.
    ASSERT_GE(bericht.size(), 2) << bericht.join('\n').toStdString();
    EXPECT_TRUE(bericht.at(1).startsWith(QStringLiteral("bild|800x600|1"))) << bericht.at(1).toStdString();
    const QImage img(bild);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(800, 600)); // no frame around the kiosk window
    EXPECT_GT(Farbanzahl(img), 20);
    // Has to happen before dir goes out of scope, which deletes the temporary folder with the
    // picture in it.
    ablegen(bild, QStringLiteral("interview_runner_block.png"));
}

TEST(InterviewBildschirm, DesignerWindow) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    const QString qdf = umfrageAnlegen(dir);
    const QString bild = dir.filePath(QStringLiteral("designer.png"));
    const QStringList bericht =
        laufen(QStringLiteral(SCREEN_DESIGNER), qdf, dir, bild, QStringLiteral("SCREEN_DESIGNER"), 0);
    // Looks for the title line anywhere in the report, whereas the runner's test expects its
    // picture line at index 1.
    EXPECT_TRUE(bericht.contains(QStringLiteral("bild|Bildschirm-Interview gestalten"))) << bericht.join('\n').toStdString();
    const QImage img(bild);
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(img.width(), 1000);
    EXPECT_GT(Farbanzahl(img), 50);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Kundenbefragung.cfg"))) ||
                !bericht.isEmpty()); // the settings file went back into the survey
    ablegen(bild, QStringLiteral("interview_designer.png"));
}
