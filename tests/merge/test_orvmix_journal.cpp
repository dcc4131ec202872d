// A join into the name of an older survey that a program killed midway left half changed: the old
// answers database goes to the trash with its journal. Left beside the new survey, the journal was
// replayed into the new database when it was first opened (the old survey's records inside it, the
// integrity check still "ok"), and the database in the trash had lost the journal that undoes the
// half-done change.
#include "mixlauf.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"
#include "zusammen.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStandardPaths>
#include <QTextEdit>

namespace {

class OrvMixJournal : public TempDirTest {};

} // namespace

TEST_F(OrvMixJournal, AJoinIntoASurveyLeftHalfChangedTakesNothingOfItAndTrashesItWhole) {
    const QString altQda = path("neu.qda");
    MixBefragungAnlegen(path("neu.qdf"), "am", 200);
    {
        TKind abbruch({QStringLiteral("mitten"), altQda});
        ASSERT_TRUE(abbruch.gestartet());
        ASSERT_EQ(abbruch.zeile(), QStringLiteral("MITTEN")) << abbruch.fehlerAusgabe().toStdString();
        abbruch.toeten();
    }
    ASSERT_TRUE(QFileInfo::exists(altQda + "-journal"));

    TestPrompt prompt(true);
    TOrvMixForm w;
    ASSERT_TRUE(MixLaufen(w, path()));
    ASSERT_TRUE(QFileInfo::exists(path("neu.qdf"))) << w.StatusEd->toPlainText().toStdString();

    // The new survey holds the joined records of A and B alone.
    EXPECT_FALSE(QFileInfo::exists(altQda + "-journal"));
    EXPECT_EQ(sqlite(altQda, "PRAGMA integrity_check;").toStdString(), "ok");
    EXPECT_EQ(sqlite(altQda, "SELECT count(*) FROM answers;").toStdString(), "3");

    // The old one lies in the trash with its journal, which undoes the change on its opening.
    const QString papierkorb = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files/";
    ASSERT_TRUE(QFileInfo::exists(papierkorb + "neu.qda-journal"));
    EXPECT_EQ(sqlite(papierkorb + "neu.qda", "PRAGMA integrity_check;").toStdString(), "ok");
    EXPECT_EQ(sqlite(papierkorb + "neu.qda", "SELECT count(*) FROM answers;").toStdString(), "200");
    EXPECT_FALSE(QFileInfo::exists(papierkorb + "neu.qda-journal"));
}
