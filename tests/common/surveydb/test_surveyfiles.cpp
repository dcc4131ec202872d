// The frame of the survey database module: the lock against a second program, what a failed
// connection says (a survey that can only be read: test_nurlesen.cpp), and when an answers file
// counts as known whole.
#include "platform/sql/sqlquery.h"
#include "surveydbtest.h"

#include <QFile>
#include <QFileInfo>

TEST_F(SurveyTest, SecondModuleGetsAlreadyOpenOnlyWhileTheFirstHoldsTheSurvey) {
    const QString qdf = path(QStringLiteral("gesperrt.qdf"));
    TTableForm first;
    makeSurvey(first, QStringLiteral("gesperrt.qdf"), {{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}});
    first.BefragungSchliessen();
    ASSERT_TRUE(first.FragenDBOeffnen(qdf));

    TTableForm second;
    EXPECT_FALSE(second.BefragungOeffnen(qdf));
    EXPECT_FALSE(second.BefragungGeoeffnet());
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(prompt.asked.first().startsWith(QStringLiteral("Diese Befragung ist bereits geöffnet!\r\n(Benutzer ")))
        << prompt.asked.first().toStdString();
    EXPECT_FALSE(second.GetFragenTableBenannt());

    first.BefragungSchliessen();
    prompt.asked.clear();
    second.BefragungOeffnen(qdf);
    EXPECT_TRUE(second.BefragungGeoeffnet());
    EXPECT_TRUE(prompt.asked.isEmpty());
}

TEST_F(SurveyTest, FailedOpenSaysWhatFailed) {
    {
        TTableForm tf;
        makeSurvey(tf, QStringLiteral("heil.qdf"), {{QLatin1Char('f'), 1}});
    }
    // A damaged file: the middle of a real survey overwritten.
    QByteArray bytes = readFile(path(QStringLiteral("heil.qdf")));
    for (int i = 100; i < bytes.size() - 100; ++i)
        bytes[i] = static_cast<char>(0xA5);
    writeFile(QStringLiteral("kaputt.qdf"), bytes);
    writeFile(QStringLiteral("text.qdf"), "Dies ist keine Befragung.\n");
    {
        SqlDatabase other;
        ASSERT_TRUE(other.open(path(QStringLiteral("fremd.qdf"))));
        ASSERT_TRUE(other.exec(QStringLiteral("CREATE TABLE kunden (name TEXT)")));
    }
    const struct {
        const char* file;
        const char* start;
    } cases[] = {
        {"fehlt.qdf", "Die Befragung "},
        {"kaputt.qdf", "Die Befragung "},
        {"text.qdf", "Die Datei "},
        {"fremd.qdf", "Die Datei "},
    };
    const char* ends[] = {"wurde nicht gefunden!", "ist beschädigt und kann nicht geöffnet werden!", "ist keine Befragung!",
                          "ist keine Befragung!"};
    int i = 0;
    for (const auto& c : cases) {
        prompt.asked.clear();
        TTableForm tf;
        EXPECT_FALSE(tf.BefragungOeffnen(path(QString::fromLatin1(c.file))));
        ASSERT_EQ(prompt.asked.size(), 1) << c.file;
        const QString msg = prompt.asked.first();
        EXPECT_TRUE(msg.startsWith(QString::fromLatin1(c.start))) << msg.toStdString();
        EXPECT_TRUE(msg.contains(QString::fromUtf8(ends[i]))) << msg.toStdString();
        EXPECT_FALSE(msg.contains(QStringLiteral("bereits geöffnet"))) << c.file;
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(c.file)).replace(QStringLiteral(".qdf"), QStringLiteral(".qda"))))
            << c.file;
        ++i;
    }
}

TEST_F(SurveyTest, TemporaryCopyIsTakenOnlyOfAFileAndRestoredWithoutLeftovers) {
    const QString missing = path(QStringLiteral("fehlt.qdf"));
    TSurveyFiles::TemporaerKopie(missing);
    EXPECT_FALSE(QFileInfo::exists(missing + QStringLiteral(".tmp")));
    TSurveyFiles::RueckgaengigVonKopie(missing);
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString file = writeFile(QStringLiteral("umfrage.qdf"), "vorher");
    TSurveyFiles::TemporaerKopie(file);
    EXPECT_EQ(readFile(file + QStringLiteral(".tmp")), "vorher");
    writeFile(QStringLiteral("umfrage.qdf"), "nachher, länger");
    TSurveyFiles::RueckgaengigVonKopie(file);
    EXPECT_EQ(readFile(file), "vorher");
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".tmp")));
}

// An answers file closed cleanly is known whole (the next open reads header, length and schema
// only) until anything but that clean close leaves it in another state.
TEST_F(SurveyTest, AnswersFileIsKnownWholeOnlyInTheStateACleanCloseLeft) {
    const QString qdf = path(QStringLiteral("umfrage.qdf"));
    const QString qda = path(QStringLiteral("umfrage.qda"));
    auto bekannt = [&] { return TSurveyFiles().AntwortenGeprueft(qda); };
    {
        TTableForm tf;
        SurveyBuilder build(tf);
        build.createTyped(qdf, QStringLiteral("af"));
        tf.AntwortenDB().exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < 3000; ++i) // many pages of records
            build.addRecord({i % 2 + 1, QVariant()});
        tf.AntwortenDB().exec(QStringLiteral("COMMIT"));
    }
    EXPECT_TRUE(bekannt());

    // A program that wrote and then ended without closing: its writes stand, nothing was remembered.
    {
        SqlDatabase fremd;
        ASSERT_TRUE(fremd.open(qda, SqlDatabase::OpenMode::ReadWrite));
        ASSERT_TRUE(fremd.exec(QStringLiteral("UPDATE answers SET MX = 1 WHERE RefNrA = 1")));
    }
    EXPECT_FALSE(bekannt());
    {
        TTableForm tf;
        ASSERT_TRUE(tf.BefragungOeffnen(qdf)) << tf.LastError().toStdString(); // checked page by page
    }
    EXPECT_TRUE(bekannt());

    // A journal beside it: a write was cut short and is still to be undone.
    writeFile(QStringLiteral("umfrage.qda-journal"), QByteArray());
    EXPECT_FALSE(bekannt());
    QFile::remove(qda + QStringLiteral("-journal"));
    EXPECT_TRUE(bekannt());

    // The same bytes under the same name, but another file (a copy put back in its place).
    const QByteArray bytes = readFile(qda);
    QFile::remove(qda);
    writeFile(QStringLiteral("umfrage.qda"), bytes);
    EXPECT_FALSE(bekannt());

    // A connection that met a damaged page does not remember the file as whole when it closes.
    {
        TTableForm tf;
        ASSERT_TRUE(tf.BefragungOeffnen(qdf)) << tf.LastError().toStdString();
        QFile f(qda);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(8192);
        f.write(QByteArray(int(f.size()) - 8192, '\x5a'));
        f.close();
        bool ok = true;
        tf.AntwortenDB().scalar(QStringLiteral("SELECT sum(MX) FROM answers"), {}, &ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(tf.AntwortenDB().damageSeen());
    }
    EXPECT_FALSE(bekannt());
    EXPECT_NE(TSurveyFiles::DatenbankSchaden(qda), QString());
}
