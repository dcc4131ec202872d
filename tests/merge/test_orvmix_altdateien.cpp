// A join into the name of an older survey, agreed to with "Ja", leaves none of that survey's files
// beside the new one: its web data, web form files, layout and print files, styles, saved
// evaluations, report database and TAN lists go to the trash with its databases, so the new
// questionnaire never meets the old survey's data or layout. Files of that name that are no part of
// a survey (a PDF of the questionnaire, exports) stay as they were.
#include "mixlauf.h"
#include "tempdir.h"
#include "testprompt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTextEdit>

namespace {

class OrvMixAltdateien : public TempDirTest {};

} // namespace

TEST_F(OrvMixAltdateien, AJoinIntoAnOldSurveysNameLeavesNoneOfItsFiles) {
    // What the programs write beside a survey under its name.
    const QStringList alte = {
        "neu.qda",  "neu.cfg",  "neu.edq", "neu.stw",  "neu.stv",  "neu.prv", "neu.pfm", "neu.vblg",
        "neu.sts",  "neu.exp",  "neu.kpl", "neu.qau",  "neu.qal",  "neu.qsz", "neu.qas", "neu.dok",
        "neu.asw",  "neu.flt",  "neu.qa1", "neu.qdr",  "neu.fre",  "neu.ans", "neu.abg", "neu.log",
        "neu.bli",  "neu.dta",  "neu.dte", "neu.dti",  "neu.tan",  "neu.ta0", "neu.tae", "neu.htm",
        "neu.html", "neu.php",  "neu.htf", "neu.htp",  "neu.hta",  "neu.htb", "neu.css", "neu.datumsfelder"};
    // Files of that name that are none of the survey's own.
    const QStringList fremde = {"neu.pdf", "neu.xlsx", "neu.csv", "neu.rtf", "neu.sps", "neu.asc", "neu.txt",
                                "neu.jpg", "Neu.dta",  "neu2.dta"};
    for (const QString& d : alte + fremde)
        writeFile(d, ("alt " + d).toUtf8());

    TestPrompt prompt(true);
    TOrvMixForm w;
    ASSERT_TRUE(MixLaufen(w, path()));
    ASSERT_EQ(prompt.asked.size(), 1) << prompt.asked.join('|').toStdString();
    ASSERT_TRUE(QFile::exists(path("neu.qdf"))) << w.StatusEd->toPlainText().toStdString();

    // The new survey's own files are new; every other file of the old survey is gone, into the trash.
    const QString papierkorb = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files/";
    auto alt = [](const QString& d) { return ("alt " + d).toUtf8(); };
    QStringList geblieben;
    QStringList nichtImPapierkorb;
    for (const QString& d : alte) {
        if (readFile(path(d)) == alt(d))
            geblieben << d;
        if (readFile(papierkorb + d) != alt(d))
            nichtImPapierkorb << d;
    }
    EXPECT_EQ(geblieben.join(' ').toStdString(), "");
    EXPECT_EQ(nichtImPapierkorb.join(' ').toStdString(), "");
    QStringList beruehrt;
    for (const QString& d : fremde)
        if (readFile(path(d)) != alt(d))
            beruehrt << d;
    EXPECT_EQ(beruehrt.join(' ').toStdString(), "");
}
