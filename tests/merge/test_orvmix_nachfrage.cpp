// The question about a survey of the new name: asked in the wizard's window before the join runs,
// only when files of that survey are there, and only those go to the trash. A file of the same name
// that is no part of a survey (a PDF of the questionnaire) stays as it was.
#include "merge/orvmixassi.h"

#include "common/base/prompt.h"

#include "mixlauf.h"
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTextEdit>
#include <QThread>

namespace {

// Answers every question with `antwort` and notes whether it was asked on the window's thread.
class ThreadPrompt : public TPrompt {
public:
    ThreadPrompt() { SetPrompt(this); }
    ~ThreadPrompt() override { SetPrompt(nullptr); }
    int message(const QString& text, TMsgDlgType, TMsgDlgButtons buttons) override {
        gefragt << text;
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++fremderThread;
        return buttons == mbOK ? mrOk : antwort;
    }
    int antwort = mrYes;
    QStringList gefragt;
    int fremderThread = 0;
};

class OrvMixNachfrage : public TempDirTest {
protected:
    // The wizard on A, B and the new name "neu", run to its end; false when it did not end.
    bool laufen(TOrvMixForm& w) { return MixLaufen(w, path()); }
    ThreadPrompt prompt;
};

} // namespace

TEST_F(OrvMixNachfrage, AStrayFileOfTheNewNameIsNeitherAskedAboutNorTouched) {
    writeFile("neu.pdf", "%PDF der Fragebogen");
    TOrvMixForm w;
    ASSERT_TRUE(laufen(w));
    EXPECT_EQ(prompt.fremderThread, 0) << prompt.gefragt.join('|').toStdString();
    EXPECT_TRUE(prompt.gefragt.isEmpty()) << prompt.gefragt.join('|').toStdString();
    EXPECT_EQ(readFile(path("neu.pdf")), QByteArray("%PDF der Fragebogen"));
    EXPECT_TRUE(QFile::exists(path("neu.qdf"))) << w.StatusEd->toPlainText().toStdString();
}

TEST_F(OrvMixNachfrage, TheSurveysOwnFilesAreAskedAboutInTheWindowAndOnlyTheyGo) {
    struct Fall {
        const char* name;
        int antwort;
        bool neu; // the new survey is made
    } faelle[] = {{"yes", mrYes, true}, {"no", mrNo, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const QString& d : QDir(path()).entryList(QDir::Files))
            QFile::remove(path(d));
        // What is left of an older survey of that name: its answers and settings, beside a PDF.
        writeFile("neu.qda", "alte Antworten");
        writeFile("neu.cfg", "[alt]\r\n");
        writeFile("neu.pdf", "%PDF der Fragebogen");
        prompt.gefragt.clear();
        prompt.antwort = f.antwort;
        TOrvMixForm w;
        ASSERT_TRUE(laufen(w));
        ASSERT_EQ(prompt.gefragt.size(), 1);
        EXPECT_EQ(prompt.gefragt.at(0), QStringLiteral("Die Befragung %1 ist bereits vorhanden\r\n\r\nLöschen?")
                                            .arg(QDir::toNativeSeparators(path("neu.qdf"))));
        EXPECT_EQ(prompt.fremderThread, 0);
        EXPECT_EQ(readFile(path("neu.pdf")), QByteArray("%PDF der Fragebogen"));
        EXPECT_EQ(QFile::exists(path("neu.qdf")), f.neu) << w.StatusEd->toPlainText().toStdString();
        EXPECT_EQ(readFile(path("neu.qda")) == "alte Antworten", !f.neu);
        EXPECT_EQ(QFile::exists(path("neu.cfg")), !f.neu);
        EXPECT_TRUE(w.StatusEd->toPlainText().endsWith(f.neu ? "Zusammenführung erfolgreich abgeschlossen." : "Abgebrochen"))
            << w.StatusEd->toPlainText().toStdString();
    }
    // The old files went to the trash, where they can be restored.
    const QString papierkorb = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
    EXPECT_EQ(readFile(papierkorb + "/neu.qda"), QByteArray("alte Antworten"));
    EXPECT_FALSE(QFile::exists(papierkorb + "/neu.pdf"));
}

TEST_F(OrvMixNachfrage, TheJoinTakesOnlyTheSurveysOwnFilesForTheOldSurvey) {
    const QStringList eigene = {"neu.qda", "neu.edq", "neu.cfg", "neu.tan", "neu.ta0", "neu.fre",
                                "neu.vblg", "neu.qal", "neu.qas", "neu.qsz", "neu.htm"};
    const QStringList fremde = {"neu.pdf", "neu.xlsx", "neu.asc", "neu.txt", "Neu.qda", "neu2.qda"};
    for (const QString& d : eigene + fremde)
        writeFile(d, d.toUtf8());
    TJoinPlan plan;
    plan.qdfA = MixBefragungAnlegen(path("a.qdf"), "am", 2);
    plan.qdfB = MixBefragungAnlegen(path("b.qdf"), "am", 2);
    plan.neuerName = QStringLiteral("neu");
    QStringList gefunden;
    for (const QString& d : JoinZielDateien(plan))
        gefunden << QFileInfo(d).fileName();
    gefunden.sort();
    QStringList erwartet = eigene;
    erwartet.sort();
    EXPECT_EQ(gefunden.join(' ').toStdString(), erwartet.join(' ').toStdString());

    // Unasked the join refuses; agreed, only the survey's own files go, and the run's stages come
    // in their order.
    EXPECT_EQ(SurveysJoin(plan).fehler, QStringLiteral("Abgebrochen"));
    plan.ersetzen = true;
    QList<TJoinSchritt> schritte;
    plan.schritt = [&](TJoinSchritt s) { schritte << s; };
    const TJoinResult r = SurveysJoin(plan);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    EXPECT_EQ(schritte, QList<TJoinSchritt>({TJoinSchritt::FragebogenA, TJoinSchritt::FragebogenB,
                                             TJoinSchritt::FragebogenVereinen, TJoinSchritt::FragebogenGespeichert,
                                             TJoinSchritt::DatenA, TJoinSchritt::DatenB, TJoinSchritt::DatenVereinen,
                                             TJoinSchritt::DatenUebernehmen}));
    for (const QString& d : fremde)
        EXPECT_EQ(readFile(path(d)), d.toUtf8()) << d.toStdString();
    for (const QString& d : eigene)
        EXPECT_EQ(QFile::exists(path(d)), d == "neu.qda" || d == "neu.edq") << d.toStdString();
    EXPECT_EQ(sqlite(path("neu.qda"), "SELECT count(*) FROM answers"), "2");
    EXPECT_TRUE(prompt.gefragt.isEmpty());
}
