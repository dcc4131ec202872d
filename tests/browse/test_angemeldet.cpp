// The questionnaire browser shows facts as they stand: the registration flag of the .edq (also of a
// joined survey written before the join set that flag) and, after "Details zeigen", the details of
// the questionnaire selected, not of the last one the run read.
#include "browse/core/fragebogendetails.h"
#include "browse/questbrowser.h"
#include "main/hub/zuletztliste.h"
#include "tests/support/surveybuilder.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class AngemeldetTest : public TempDirTest {
protected:
    QString umfrage(const QString& rel, int fragen) {
        const QString qdf = path(rel);
        QDir().mkpath(QFileInfo(qdf).absolutePath());
        TTableForm tf;
        SurveyBuilder b(tf);
        b.create(qdf, QList<TestFrage>(fragen, TestFrage{'a', 3}));
        b.createAnswers();
        tf.SetAllActive(false);
        return qdf;
    }
    TestPrompt prompt{true};
};

} // namespace

TEST_F(AngemeldetTest, TheFlagAsTheEdqStatesIt) {
    const QString qdf = umfrage("U/u.qdf", 1);
    struct Fall {
        const char* dspinfo;
        const char* angemeldet;
    } faelle[] = {
        {"fbgregistered=1\r\n", "ja"},
        {"fbgregistered=0\r\n", "nein"},
        {"ServerName=P\r\n", "ja"},                       // no flag at all
        {"fbgregistered=1\r\nregistered=0\r\n", "nein"},  // joined before the join set the flag
        {"fbgregistered=0\r\nregistered=1\r\n", "nein"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dspinfo);
        writeFile("U/u.edq", QByteArray("[DSPInfo]\r\n") + f.dspinfo);
        EXPECT_EQ(ReadQuestionnaireDetails(qdf).wert(11), QString::fromLatin1(f.angemeldet));
    }
}

TEST_F(AngemeldetTest, DetailsZeigenKeepsTheSelectedQuestionnaire) {
    const QString erste = umfrage("Ordner/A/erste.qdf", 3);
    umfrage("Ordner/B/zweite.qdf", 7);
    TZuletztListe l(path("daten/orvanto4.lru"));
    ASSERT_TRUE(l.Eintragen(erste, {}));
    TForm1 f(l.fileName());
    f.show();
    QSignalSpy gesucht(&f, &TForm1::SucheFertig);
    ASSERT_TRUE(f.Starten());
    ASSERT_TRUE(gesucht.wait(60000));
    ASSERT_EQ(f.Dateiliste.rowCount(), 2);
    f.DateiZeigen(0);
    ASSERT_EQ(f.Details.index(0, 1).data().toString(), erste);

    QSignalSpy fertig(&f, &TForm1::DetailsFertig);
    f.AlleCheckenBtnClick();
    ASSERT_TRUE(fertig.wait(60000));
    EXPECT_EQ(f.DetailsLbl->text(), QStringLiteral("Details: erste.qdf"));
    EXPECT_EQ(f.Details.index(0, 1).data().toString(), erste);
    EXPECT_EQ(f.Details.index(2, 1).data().toString(), QStringLiteral("3"));
}
