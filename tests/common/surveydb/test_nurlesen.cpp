// A survey whose questionnaire file its user may not write is read without a write and without a
// question. Root may write any file: as root the case runs as the user "nobody" in a copy of this
// program, so it runs in CI too.
#include "surveydbtest.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

TEST_F(SurveyTest, ReadOnlySurveyCanBeRead) {
    if (::geteuid() == 0) {
        ::chmod(QFile::encodeName(path()).constData(), 0755);
        const ToolResult r = OhneRootRechteAusfuehren(QCoreApplication::applicationFilePath(),
                                                      {QStringLiteral("--gtest_filter=SurveyTest.ReadOnlySurveyCanBeRead")},
                                                      path(QStringLiteral("bin")));
        EXPECT_TRUE(r.ok()) << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test.")) << "the case did not run: " << r.out.toStdString();
        return;
    }
    const QString qdf = path(QStringLiteral("nurlesen.qdf"));
    {
        TTableForm tf;
        makeSurvey(tf, QStringLiteral("nurlesen.qdf"),
                   {{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}, {QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}});
        ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET different = 1")));
    }
    ::chmod(QFile::encodeName(qdf).constData(), 0444);
    ASSERT_FALSE(QFileInfo(qdf).isWritable()) << "the file stays writable for this user";
    const QByteArray before = readFile(qdf);
    TTableForm tf;
    tf.SetFragebogenDateiName(qdf);
    ASSERT_TRUE(tf.FragenDBConnect());
    EXPECT_FALSE(tf.TestwriteTableF());
    ASSERT_TRUE(tf.FragenEinlesen(false));
    ASSERT_EQ(tf.Fragenliste().count(), 3);
    EXPECT_FALSE(tf.Fragenliste()[1]->different);
    EXPECT_EQ(tf.GetStrukturString(), QStringLiteral("a2a2"));
    tf.BefragungSchliessen();
    EXPECT_EQ(readFile(qdf), before);
    EXPECT_TRUE(prompt.asked.isEmpty());
    ::chmod(QFile::encodeName(qdf).constData(), 0644);
}
