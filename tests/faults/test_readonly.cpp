// A survey in a folder that its user may not write, with files that are writable: no lock and no
// journal can be made there, so the survey opens only for reading, the main program's opening
// refuses it with its message, and nothing is written. Run as a user who is not root (root may
// write everywhere): as root the case runs as "nobody" (OhneRootRechteAusfuehren).
#include "faultstest.h"
#include "tooltest.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

TEST_F(FaultTest, SurveyInAReadOnlyFolderOpensReadOnlyAndIsNeverWritten) {
    QDir().mkpath(path("ro"));
    const QString qdf = path("ro/umfrage.qdf");
    SurveyBuilder build(tf);
    build.createTyped(qdf, QStringLiteral("af"));
    build.addRecord({1, QVariant()});
    build.addRecord({2, QVariant()});
    tf.BefragungSchliessen();
    QFile::remove(path("ro/umfrage.cfg"));

    // The folder is readable by all, writable by none; the probe runs where any user may run it.
    ::chmod(QFile::encodeName(path()).constData(), 0755);
    for (const QString& datei : QDir(path("ro")).entryList(QDir::Files))
        ::chmod(QFile::encodeName(path("ro/" + datei)).constData(), 0666);
    const QStringList vorher = dateien("ro");
    QHash<QString, QByteArray> inhalt;
    for (const QString& d : vorher)
        inhalt.insert(d, readFile(path("ro/" + d)));
    ::chmod(QFile::encodeName(path("ro")).constData(), 0555);

    const ToolResult r = OhneRootRechteAusfuehren(QStringLiteral(ORV_SURVEY_PROBE), {qdf}, path("bin"));
    ::chmod(QFile::encodeName(path("ro")).constData(), 0755);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    QHash<QString, QString> aus;
    for (const QByteArray& zeile : r.out.split('\n'))
        if (const int gleich = zeile.indexOf('='); gleich > 0)
            aus.insert(QString::fromUtf8(zeile.left(gleich)), QString::fromUtf8(zeile.mid(gleich + 1)));

    EXPECT_EQ(aus.value("arbeit"), "0");
    EXPECT_TRUE(aus.value("arbeit_fehler").startsWith("Die Befragung ist schreibgeschützt"))
        << r.out.toStdString();
    EXPECT_EQ(aus.value("lesen"), "1");
    EXPECT_EQ(aus.value("fragen_nurlesen"), "1");
    EXPECT_EQ(aus.value("antworten"), "2");
    EXPECT_EQ(aus.value("antworten_nurlesen"), "1");
    EXPECT_EQ(aus.value("schreiben"), "0");
    EXPECT_EQ(aus.value("sperre"), "0");
    EXPECT_FALSE(aus.contains("frage")) << r.out.toStdString();
    EXPECT_EQ(dateien("ro"), vorher);
    for (const QString& d : vorher)
        EXPECT_EQ(readFile(path("ro/" + d)), inhalt.value(d)) << d.toStdString();
}
