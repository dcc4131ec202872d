// The records of answers files known whole name each survey's path and state; they lie in the
// suite's cache folder, which is the user's alone: once a survey is closed and its record written,
// the cache folder and the record folder have rights 0700, made so or narrowed from an earlier
// run's 0755.
#include "surveydbtest.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class PruefstandRechte : public SurveyTest {
protected:
    void SetUp() override {
        SurveyTest::SetUp();
        cache_ = qgetenv("XDG_CACHE_HOME");
    }
    void TearDown() override {
        qputenv("XDG_CACHE_HOME", cache_);
        SurveyTest::TearDown();
    }
    QByteArray cache_;
};

} // namespace

TEST_F(PruefstandRechte, TheRecordsOfClosedSurveysLieInFoldersOfTheUserAlone) {
    struct Fall {
        const char* name;
        bool offenVorhanden; // an earlier run left the cache folder and the record folder 0755
    };
    for (const Fall& f : {Fall{"neu", false}, Fall{"offen", true}}) {
        SCOPED_TRACE(f.name);
        const QString heim = path(QString::fromLatin1(f.name));
        const QString suite = heim + QStringLiteral("/.cache/orvanto4");
        ASSERT_TRUE(QDir().mkpath(heim + QStringLiteral("/.cache")));
        if (f.offenVorhanden) {
            ASSERT_TRUE(QDir().mkpath(suite + QStringLiteral("/geprueft")));
            for (const QString& o : {suite, suite + QStringLiteral("/geprueft")})
                ASSERT_EQ(::chmod(QFile::encodeName(o).constData(), 0755), 0);
        }
        qputenv("XDG_CACHE_HOME", QFile::encodeName(heim + QStringLiteral("/.cache")));
        {
            TTableForm tf;
            SurveyBuilder b(tf);
            b.create(heim + QStringLiteral("/Umfrage.qdf"), {TestFrage{'m', 1}});
            b.createAnswers();
            b.addRecord({1});
            tf.BefragungSchliessen();
        }
        EXPECT_EQ(QDir(suite + QStringLiteral("/geprueft")).entryList(QDir::Files).size(), 1);
        EXPECT_EQ(OrdnerRechte(suite), 0700);
        EXPECT_EQ(OrdnerRechte(suite + QStringLiteral("/geprueft")), 0700);
    }
}
