// The run's page as the join goes on: the status lines in their order and words, the progress
// label of each stage, in both modes and after a refusal.
#include "merge/orvmixassi.h"

#include "mixbefragung.h"
#include "tempdir.h"
#include "testprompt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Runs the join through the wizard's own handlers and reads the result back from its widgets. Both
// tests make small surveys in the temporary folder, hand them to the form, set the new name, go on
// with nextBtnClick and start the run with fertigbtnClick. The end is known from the signal
// laufBeendet, whose first argument tells success from refusal; the status box and the progress
// label are compared after it.
class OrvMixStatus : public TempDirTest {
protected:
    // The status box's lines, with an empty line kept.
    static std::string zeilen(const TOrvMixForm& w) { return w.StatusEd->toPlainText().toStdString(); }
    static std::string text(const QStringList& l) { return l.join('\n').toStdString(); }
    // The character format of the status box's line n (its first piece of text).
    static QTextCharFormat format(const TOrvMixForm& w, int n) {
        const QTextBlock b = w.StatusEd->document()->findBlockByNumber(n);
        // A block without text has no fragment to take a format from, so its own character format
        // stands in.
        return b.begin().atEnd() ? b.charFormat() : b.begin().fragment().charFormat();
    }
    TestPrompt prompt{true};
};

} // namespace

TEST_F(OrvMixStatus, TheStatusLinesAndLabelsFollowTheRun) {
    const QString a = MixBefragungAnlegen(path("a.qdf"), "am", 4);
    const QString b = MixBefragungAnlegen(path("b.qdf"), "am", 3);
    // This file beside A is what the later line "Datei neu.stv kopiert!" reports.
    writeFile("a.stv", "[Druck]\r\n");
    // The second pass joins the same A and B under the name "neu2", so it does not run into the
    // files the first pass left under "neu".
    for (const bool schluessel : {false, true}) {
        SCOPED_TRACE(schluessel);
        TOrvMixForm w;
        EXPECT_EQ(w.ProgressLbl->text(), "---");
        w.SurveyAGewaehlt(a);
        w.SurveyBGewaehlt(b);
        w.FbgnameNew->setText(schluessel ? QStringLiteral("neu2") : QStringLiteral("neu"));
        w.nextBtnClick();
        if (schluessel) {
            // Answers each request with the same number and text, so both PlusBtnClick calls below
            // get Merkmal 2 without a user choosing. It has to be set before them.
            w.MerkmalWaehlen = [](const QString&, QString& nr, QString& text) {
                nr = QStringLiteral("2");
                text = QStringLiteral("Merkmal 2");
                return true;
            };
            w.KeyRbtn->setChecked(true);
            w.PlusBtnClick(true);
            w.PlusBtnClick(false);
        }
        // Created before the click, so an end signalled early is still recorded.
        QSignalSpy ende(&w, &TOrvMixForm::laufBeendet);
        w.fertigbtnClick();
        ASSERT_TRUE(ende.wait(60000));
        ASSERT_TRUE(ende.at(0).at(0).toBool()) << w.StatusEd->toPlainText().toStdString();
        const QString name = schluessel ? QStringLiteral("neu2") : QStringLiteral("neu");
        EXPECT_EQ(zeilen(w), text({"Zusammenführung der Fragebogenformulare.", "Fragebogen B wird geöffnet.",
                                          "Die Fragebögen werden vereint.",
                                          "Der neue Fragebogen " + name + ".qdf ist gespeichert.", "",
                                          "Verarbeitung der Daten", "Die Daten der Befragung A werden eingelesen.",
                                          "Die Daten der Befragung B werden eingelesen.", "Die Daten werden vereint.",
                                          "Die Daten kommen nun zur neuen Befragung " + name + ".",
                                          "Datei " + name + ".stv kopiert!", "Datei " + name + ".edq kopiert!",
                                          "Zusammenführung erfolgreich abgeschlossen."}));
        // Bold headings, the saved questionnaire in green, the success in large green letters.
        const QColor gruen(0, 128, 0);
        EXPECT_TRUE(format(w, 0).font().bold());
        EXPECT_TRUE(format(w, 5).font().bold());
        EXPECT_FALSE(format(w, 6).font().bold());
        EXPECT_EQ(format(w, 3).foreground().color(), gruen);
        EXPECT_NE(format(w, 6).foreground().color(), gruen);
        EXPECT_EQ(format(w, 12).foreground().color(), gruen);
        EXPECT_EQ(format(w, 12).font().pointSize(), 14);
        EXPECT_EQ(w.ProgressLbl->text().toStdString(),
                  ("Übernehmen der Daten von: " + QDir::toNativeSeparators(path(name + ".qdf"))).toStdString());
    }
}

TEST_F(OrvMixStatus, ARefusalEndsTheRunWithAbgebrochen) {
    TOrvMixForm w;
    w.SurveyAGewaehlt(MixBefragungAnlegen(path("a.qdf"), "am", 2));
    w.SurveyBGewaehlt(MixBefragungAnlegen(path("b.qdf"), "am", 2));
    MixBefragungAnlegen(path("neu.qdf"), "am", 1);
    w.FbgnameNew->setText(QStringLiteral("neu"));
    w.nextBtnClick();
    // The fixture starts with yes; the answer must change before fertigbtnClick, since the
    // existing neu.qdf raises the question there.
    prompt.answer = mrNo;
    QSignalSpy ende(&w, &TOrvMixForm::laufBeendet);
    w.fertigbtnClick();
    // A refusal may end the run inside the click. wait() counts only signals that come after its
    // call, so the spy's record is looked at first.
    ASSERT_TRUE(!ende.isEmpty() || ende.wait(60000));
    EXPECT_FALSE(ende.at(0).at(0).toBool());
    EXPECT_EQ(zeilen(w), "Abgebrochen");
    EXPECT_EQ(w.ProgressLbl->text(), "---");
    EXPECT_FALSE(w.FertigBtn->isEnabled());
    EXPECT_TRUE(w.cancelBtn->isEnabled());
}
