// The end labels of the slider dialog on a scale whose texts are not all given, as the question
// builder stores it (no lines for the empty texts after the last one): the labels are the texts of
// its first and last step, and stored they land on those steps, whichever way the scale runs.
#include "common/surveydb/tableform.h"
#include "skalenfaelle.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "webform/core/frageoptionen.h"

#include <gtest/gtest.h>

using namespace Webform;

class SchieberSkalen : public TempDirTest {};

TEST_F(SchieberSkalen, EndLabelsLandOnTheEndsOfTheScale) {
    const SkalenFall fall{"1..4 labelled at its highest value", 1, {"", "", "", "trifft zu"}, {}};
    for (const bool absteigend : {false, true}) {
        SCOPED_TRACE(SkalenName(fall, absteigend));
        TTableForm tf;
        SurveyBuilder(tf).create(path(absteigend ? "ab.qdf" : "auf.qdf"), {SkalenFrage(fall, absteigend)});
        ASSERT_TRUE(tf.FragenEinlesen(false));
        const QVector<TSchieberKandidat> k = SchieberKandidaten(tf);
        ASSERT_EQ(k.size(), 1);
        // The texts of the first and the last step as stored (a descending scale from its highest value).
        EXPECT_EQ(k[0].Links, absteigend ? "trifft zu" : "");
        EXPECT_EQ(k[0].Rechts, absteigend ? "" : "trifft zu");
        TSchieberErgebnis e;
        e.Slider = {true};
        e.Wert = {false};
        e.Label = {true};
        // The labels from the lowest value to the highest.
        e.Beschriftungen = QStringLiteral("1;gar nicht>trifft zu");
        ASSERT_TRUE(SchieberSpeichern(tf, k, e));
        ASSERT_TRUE(tf.FragenEinlesen(false));
        EXPECT_EQ(tf.Fragenliste().value(1)->itemlangtexte, QStringList({"gar nicht", "", "", "trifft zu"}));
        tf.BefragungSchliessen();
    }
}
