// The counting form holds its columns from one count to the next, while the program goes on: after
// another survey is opened, or after the question it held was deleted and the answers changed, a
// count of a question reads only fields the answers have.
#include "common/counting/zaehlform.h"
#include "common/surveydb/tableform.h"
#include "surveybuilder.h"
#include "tempdir.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

class GehalteneFelder : public TempDirTest {
protected:
    // A survey of single choices `typen` with four records that answer each question with 1.
    void befragung(const QString& name, const QString& typen) {
        SurveyBuilder b(tf);
        b.createTyped(path(name), typen);
        for (int i = 0; i < 4; ++i)
            b.addRecord(QList<QVariant>(typen.size(), 1));
        ASSERT_TRUE(tf.FragenEinlesen(false));
    }
    bool zaehlen(TZaehlForm& z, int nr) {
        TMM m;
        m.Tag = 1;
        m.SetNr(nr);
        m.SetTyp(tf.Fragenliste()[nr]->Typ);
        return z.Auszaehlen(m);
    }
    void TearDown() override { tf.BefragungSchliessen(); }

    TTableForm tf;
};

} // namespace

TEST_F(GehalteneFelder, ACountAfterTheAnswersChangedReadsOnlyTheirFields) {
    struct Fall {
        const char* name;
        std::function<void()> aendern;
    };
    const Fall faelle[] = {
        {"another survey opened, without the held question",
         [this] {
             tf.BefragungSchliessen();
             befragung(QStringLiteral("b.qdf"), QStringLiteral("aa"));
         }},
        {"the held question deleted, then a record entered",
         [this] {
             ASSERT_TRUE(tf.FrageLoeschen(tf.Fragenliste()[3]->RefNrQ)) << tf.LastError().toStdString();
             ASSERT_TRUE(tf.FragenEinlesen(false));
             SurveyBuilder(tf).addRecord({1, 1});
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        befragung(QStringLiteral("a.qdf"), QStringLiteral("aaa"));
        TZaehlForm z(&tf);
        ASSERT_TRUE(zaehlen(z, 3)) << z.LastError().toStdString();
        ASSERT_NO_FATAL_FAILURE(fall.aendern());
        EXPECT_TRUE(zaehlen(z, 1)) << z.LastError().toStdString();
        EXPECT_EQ(z.Anzahl, tf.AntwortenDB().scalar(QStringLiteral("SELECT count(*) FROM answers")).toInt());
        tf.BefragungSchliessen();
        for (const char* datei : {"a.qdf", "a.qda", "b.qdf", "b.qda"})
            QFile::remove(path(datei));
    }
}
