// The remembered checks of answers files do not pile up: after twenty weightings, each with its own
// working copy opened, closed and removed, only the records of files that exist are left.
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/eval/wicht/wichtung.h"
#include "tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

class WichtPruefstandTest : public TempDirTest {};

// The files the check records name (each record begins with its file's path, then "|").
QStringList BenannteDateien() {
    const QDir ordner(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                      QStringLiteral("/orvanto4/geprueft"));
    QStringList dateien;
    for (const QFileInfo& e : ordner.entryInfoList(QDir::Files)) {
        QFile f(e.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly))
            dateien << QString::fromUtf8(f.readAll()).section(QLatin1Char('|'), 0, -6);
    }
    return dateien;
}

} // namespace

TEST_F(WichtPruefstandTest, TwentyWeightingsLeaveOnlyRecordsOfFilesThatExist) {
    TSurveyGenerator g;
    g.fragen = 4;
    g.antworten = 120;
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("umfragen"))) && QDir().mkpath(path(QStringLiteral("temp"))));
    const QString original = path(QStringLiteral("umfragen/umfrage.qdf"));
    ASSERT_TRUE(g.Generate(original));
    TTableForm tf;
    ASSERT_TRUE(tf.BefragungOeffnen(original)) << tf.LastError().toStdString();
    tf.BefragungSchliessen();
    const QString originalQda = QFileInfo(path(QStringLiteral("umfragen/umfrage.qda"))).absoluteFilePath();
    ASSERT_EQ(BenannteDateien(), QStringList{originalQda});

    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        TWichtOrdner ordner(path(QStringLiteral("temp")));
        ASSERT_TRUE(ordner.isValid());
        QString fehler;
        ASSERT_TRUE(ArbeitskopieAnlegen(tf, path(QStringLiteral("umfragen")), QStringLiteral("umfrage"), ordner.path(),
                                        QStringLiteral("umfrage"), &fehler))
            << fehler.toStdString();
        ASSERT_TRUE(tf.BefragungOeffnen(QDir(ordner.path()).filePath(QStringLiteral("umfrage.qdf"))));
        tf.BefragungSchliessen();
    }
    const QStringList dateien = BenannteDateien();
    for (const QString& d : dateien)
        EXPECT_TRUE(QFileInfo::exists(d)) << d.toStdString();
    EXPECT_TRUE(dateien.contains(originalQda));
}
