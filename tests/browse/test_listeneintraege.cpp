// A term list's length in the question list of the details: the entries of its list, line 0 (the
// prompt "- bitte wählen -") being none of them.
#include "browse/core/fragebogendetails.h"
#include "tests/support/surveybuilder.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Writes a one-question survey to disk for each row of a table, with the row's text as the
// dropdown list, then reads the file back with FragenListe and compares the length shown for the
// question.
class ListenEintraegeTest : public TempDirTest {};

} // namespace

TEST_F(ListenEintraegeTest, ALineZeroPromptIsNoEntry) {
    struct Fall {
        const char* name;
        QString liste;
        QString werte;
    } faelle[] = {
        {"prompt and six entries",
         "--;- bitte wählen -\r\n1;eins\r\n2;zwei\r\n3;drei\r\n4;vier\r\n5;fünf\r\n6;sechs\r\n", "Liste: 6 Elemente"},
        {"without a last line break", "--;- bitte wählen -\r\n1;eins\r\n2;zwei", "Liste: 2 Elemente"},
        {"the prompt alone", "--;- bitte wählen -\r\n", "Liste: 0 Elemente"},
        {"empty lines are no entries", "--;- bitte wählen -\r\n1;eins\r\n\r\n2;zwei\r\n\r\n", "Liste: 2 Elemente"},
        {"no list", "", "Liste: 0 Elemente"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The distance from the start of the array is the row's index, so the five cases get files
        // of their own, u0.qdf to u4.qdf. This works only while f is a reference into faelle and
        // not a copy.
        const QString qdf = path(QStringLiteral("u%1.qdf").arg(&f - faelle));
        TTableForm tf;
        SurveyBuilder b(tf);
        TestFrage frage{'F', 1};
        frage.dropdown = true;
        frage.dropdownText = f.liste;
        b.create(qdf, {frage});
        tf.SetAllActive(false);
        QList<QStringList> fragen;
        ASSERT_TRUE(FragenListe(qdf, fragen));
        // Ends the test before fragen[0] is read from an empty list.
        ASSERT_EQ(fragen.size(), 1);
        EXPECT_EQ(fragen[0].value(2).toStdString(), f.werte.toStdString());
    }
}
