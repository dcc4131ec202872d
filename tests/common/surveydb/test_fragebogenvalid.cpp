// Whether a questionnaire is valid for printing and publishing: every choice and scale question offers
// at least two answers; a single-choice list offers the entries of its list.
#include "surveydbtest.h"

namespace {

struct ValidFall {
    const char* name;
    TestFrage frage;
    int erwartet;
};

TestFrage Liste(const QStringList& eintraege) {
    TestFrage f = ListenFrage(QLatin1Char('A'), eintraege);
    f.dropdown = true; // as the builder stores a single-choice list: items count 1, the list on
    f.dropdownText = QStringLiteral("--;- bitte wählen -\r\n") + eintraege.join(QStringLiteral("\r\n")) +
                     QStringLiteral("\r\n");
    return f;
}

} // namespace

TEST_F(SurveyTest, AChoiceNeedsTwoAnswersAndAListTwoEntries) {
    const QList<ValidFall> faelle = {
        {"list of three entries", Liste({QStringLiteral("Bus;Bus"), QStringLiteral("Bahn;Bahn"),
                                         QStringLiteral("Rad;Rad")}),
         0},
        {"list of one entry", Liste({QStringLiteral("Bus;Bus")}), 1},
        {"list with its prompt only", Liste({}), 1},
        {"single choice of one answer", {QLatin1Char('a'), 1, QStringLiteral("ja")}, 1},
        {"multiple choice of one answer", {QLatin1Char('w'), 1, QStringLiteral("ja")}, 1},
        {"scale of one step", {QLatin1Char('s'), 1, QStringLiteral("gut")}, 1},
        {"single choice of two answers", {QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}, 0},
        {"free text of one line", {QLatin1Char('f'), 1}, 0},
    };
    int n = 0;
    for (const ValidFall& fall : faelle) {
        TTableForm tf;
        makeSurvey(tf, QStringLiteral("v%1.qdf").arg(++n), {{QLatin1Char('m'), 0}, fall.frage});
        EXPECT_EQ(tf.FragebogenValid(), fall.erwartet) << fall.name;
        EXPECT_EQ(tf.CheckValid(), fall.erwartet) << fall.name;
    }
    // Only the invalid ones were told.
    EXPECT_EQ(prompt.asked.size(), 5);
}
