// The report window: its start from the command line (a "+" for blanks, "&" in a folder, a filter,
// the start codes 1 and 9, the hand-over file fresh and stale, no argument), the main program
// started again through a stub when the window closes, the texts kept across runs, and the
// exports from the preview as their programs read them.
#include "common/counting/filterengine.h"
#include "common/counting/frabosform.h"
#include "common/launch/handoverfile.h"
#include "common/base/pathutils.h"
#include "common/surveydb/tableform.h"
#include "platform/print/printervars.h"
#include "platform/ui/dokumentoeffnen.h"
#include "platform/ui/modalresponder.h"
#include "report/windows/berichtsvorschau.h"
#include "report/windows/ovreportform.h"
#include "berichtsumfrage.h"
#include "reportfenster.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

TEST_F(ReportFenster, APlusPathOpensTheSurveyAndClosingStartsTheMainProgramWithIt) {
    TOVReportForm& f = neu();
    // A copy, because replace changes the string in place and qdf is still needed with its blanks
    // for the comparisons.
    QString arg = qdf;
    f.FormShow({QStringLiteral("OrvReport"), arg.replace(QLatin1Char(' '), QLatin1Char('+'))});
    EXPECT_EQ(f.FbgEd->text(), qdf);
    EXPECT_TRUE(f.OrvantoStarten());
    // isVisibleTo asks whether the button itself is hidden, so the answer holds even while the
    // window is not on the screen.
    EXPECT_FALSE(f.OpenFbgBtn->isVisibleTo(&f));
    EXPECT_TRUE(f.BerichtBtn1->isEnabled());
    ASSERT_EQ(f.Kern().Zeilen.size(), 6);
    f.HeaderEd->setText(QStringLiteral("Teil 1;Teil 2"));
    f.conclusionMemo->setPlainText(QStringLiteral("Fazit"));
    // Typing in a memo gives it the text area; the other keeps three lines. Leaving it stores the texts.
    QFocusEvent rein(QEvent::FocusIn), raus(QEvent::FocusOut);
    // sendEvent delivers the focus event directly and at once, so the handler runs without the
    // window having the real keyboard focus.
    QApplication::sendEvent(f.conclusionMemo, &rein);
    // Equal minimum and maximum pin the foreword's height, while the memo typed in has a limit so
    // large that it can take the rest.
    EXPECT_EQ(f.VorwortMemo->maximumHeight(), f.VorwortMemo->minimumHeight());
    EXPECT_GE(f.VorwortMemo->maximumHeight(), 3 * f.VorwortMemo->fontMetrics().lineSpacing());
    EXPECT_GT(f.conclusionMemo->maximumHeight(), 1000);
    QApplication::sendEvent(f.conclusionMemo, &raus);
    // Read before close(), so the text must already have been stored by then and not only when the
    // window ends.
    EXPECT_EQ(sqlite(TBerichtsDB::DateiName(qdf), QStringLiteral("SELECT Zusammenfassung FROM Texte")), QStringLiteral("Fazit"));
    QApplication::sendEvent(f.HeaderEd, &rein);
    EXPECT_GT(f.VorwortMemo->maximumHeight(), 1000);
    f.close();
    // The stub runs as a process of its own, hence the wait of up to 30 s. It must receive the
    // path with its blanks, not the form with "+".
    EXPECT_EQ(waitForRecord(gestartet(), 30000).trimmed(), qdf.toUtf8());
    // The texts come back in the next run.
    TOVReportForm& g = neu();
    g.FormShow({QStringLiteral("OrvReport"), qdf});
    EXPECT_EQ(g.HeaderEd->text(), QStringLiteral("Teil 1;Teil 2"));
    EXPECT_EQ(g.conclusionMemo->toPlainText(), QStringLiteral("Fazit"));
}

TEST_F(ReportFenster, WithoutArgumentOrWithAStaleHandOverFileTheWindowWaits) {
    const QString computer = GetComputerNameText();
    // The file names qdf but is stamped 60 s in the past, so the window below must not take the
    // survey from it.
    ASSERT_TRUE(ParameterDateiSchreiben(daten, QStringLiteral("param"), computer, qdf, true, path(),
                                        QDateTime::currentDateTime().addSecs(-60)));
    QStringList meldungen;
    // Collects the title of each modal dialog and answers it with 1 (QDialog::Accepted). It has to
    // exist before FormShow, where a message would otherwise wait for a user.
    ScopedModalResponder antwort([&](QDialog* d) {
        meldungen << d->windowTitle();
        return 1;
    });
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), QStringLiteral("---.qdf")});
    EXPECT_TRUE(meldungen.isEmpty()); // the main program's "no survey"
    EXPECT_TRUE(f.FbgEd->text().isEmpty());
    EXPECT_FALSE(f.OrvantoStarten());
    EXPECT_TRUE(f.OpenFbgBtn->isVisibleTo(&f));
    EXPECT_FALSE(f.BerichtBtn1->isEnabled());

    // Stamped 2 s ahead, so the time spent creating the next window does not make the file old.
    ASSERT_TRUE(ParameterDateiSchreiben(daten, QStringLiteral("param"), computer, qdf, true, path(),
                                        QDateTime::currentDateTime().addSecs(2)));
    TOVReportForm& g = neu();
    // Only the program name is passed, so the path can come from nowhere but the hand-over file.
    g.FormShow({QStringLiteral("OrvReport")});
    EXPECT_EQ(g.FbgEd->text(), qdf);
    EXPECT_TRUE(g.OrvantoStarten());
}

TEST_F(ReportFenster, AFilterInTheArgumentNarrowsTheReportAndNamesItselfInTheForeword) {
    TOVReportForm& f = neu();
    QString arg = qdf;
    arg.replace(QLatin1Char(' '), QLatin1Char('+'));
    // "1:B" means question 1 answered with its second item, which 3 of the 12 records have. The
    // survey's folder is named a&b, so an "&" in the argument may also belong to the path.
    f.FormShow({QStringLiteral("OrvReport"), arg + QStringLiteral("&filter=1:B")});
    EXPECT_EQ(f.FbgEd->text(), qdf);
    EXPECT_EQ(f.Kern().GezaehlteSaetze(), 3);
    EXPECT_TRUE(f.HeaderEd->text().startsWith(QStringLiteral("1 -(B)nein"))) << f.HeaderEd->text().toStdString();
    f.Kern().AuswahlSetzen(1);
    QString pdf = path(QStringLiteral("bericht.pdf"));
    // Runs with the preview while BerichtBtnClick is still at work, so the files exist once that
    // call returns. A failing ASSERT_TRUE leaves only this lambda: the later exports are skipped,
    // but the test goes on.
    f.VorschauGezeigt = [&](TBerichtsVorschau& v) {
        ASSERT_TRUE(v.Exportieren(QStringLiteral("pdf"), pdf));
        ASSERT_TRUE(v.Exportieren(QStringLiteral("html"), path(QStringLiteral("bericht.html"))));
        ASSERT_TRUE(v.Exportieren(QStringLiteral("jpg"), path(QStringLiteral("bericht.jpg"))));
    };
    ScopedModalResponder antwort([](QDialog*) { return 1; });
    ASSERT_TRUE(f.BerichtBtnClick(Saeulen));
    // HTML opens in the desktop's program, PDF and JPEG do not.
    EXPECT_EQ(geoeffnet, QStringList{path(QStringLiteral("bericht.html"))});
    // Without pdftotext the text checks are left out and the test rests on the exports' results
    // alone.
    if (toolAvailable(QStringLiteral("pdftotext"))) {
        const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).out);
        EXPECT_TRUE(text.contains(QStringLiteral("Filter:"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("[N=3]"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Meine Umfrage.qdf")));
    }
    // The second export writes to the same pdf path, so the text read below is that of the report
    // without the survey's file name.
    f.PfadCbx->setChecked(false);
    f.VorschauGezeigt = [&](TBerichtsVorschau& v) { ASSERT_TRUE(v.Exportieren(QStringLiteral("pdf"), pdf)); };
    ASSERT_TRUE(f.BerichtBtnClick(Saeulen));
    if (toolAvailable(QStringLiteral("pdftotext"))) {
        const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out);
        EXPECT_FALSE(text.contains(QStringLiteral("Meine Umfrage.qdf")));
    }
}

TEST_F(ReportFenster, AnUnknownFilterQuestionIsRefusedWithAMessage) {
    QStringList meldungen;
    ScopedModalResponder antwort([&](QDialog* d) {
        meldungen << d->windowTitle();
        return 1;
    });
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), qdf + QStringLiteral("&filter=42:A")});
    EXPECT_EQ(f.FbgEd->text(), qdf);
    // All 12 records count: the refused filter is dropped as a whole and does not leave an empty
    // selection, and the survey stays open.
    EXPECT_EQ(f.Kern().GezaehlteSaetze(), 12);
    EXPECT_FALSE(meldungen.isEmpty());
}

TEST_F(ReportFenster, StartCodeOneShowsTheColumnReportAndEndsTheProgram) {
    int gezeigt = 0;
    TOVReportForm& f = neu();
    // Needed for the wait at the end: a window never shown is not visible from the start, and the
    // wait would succeed at once.
    f.show();
    f.VorschauGezeigt = [&](TBerichtsVorschau& v) {
        ++gezeigt;
        EXPECT_GT(v.Bericht().pages.size(), 0);
    };
    ScopedModalResponder antwort([](QDialog*) { return 1; });
    // The preview opens and is answered inside FormShow, so the hook and the responder must be set
    // before it, and gezeigt can be checked right after.
    f.FormShow({QStringLiteral("OrvReport"), qdf + QStringLiteral("|1")});
    EXPECT_EQ(gezeigt, 1);
    EXPECT_TRUE(f.LangTextcbx->isChecked());
    EXPECT_EQ(f.StartCode(), QStringLiteral("1"));
    // The window closes by itself shortly after the preview, and the main program starts.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 30000));
    // The main program gets the bare path, without the "|1" that carried the start code.
    EXPECT_EQ(waitForRecord(gestartet(), 30000).trimmed(), qdf.toUtf8());
}

TEST_F(ReportFenster, StartCodeNineDrawsTheLeftRightReportOfTheFirstRecord) {
    TOVReportForm& f = neu();
    // -1 remains if no preview appears, which tells that case from a preview without pictures (0).
    int zeilen = -1;
    f.VorschauGezeigt = [&](TBerichtsVorschau& v) {
        zeilen = 0;
        for (const TPreparedPage& p : v.Bericht().pages)
            for (const TPageItem& it : p.items)
                zeilen += it.kind == TPageItem::Kind::Picture;
    };
    ScopedModalResponder antwort([](QDialog*) { return 1; });
    f.FormShow({QStringLiteral("OrvReport"), qdf + QStringLiteral("|9")});
    // One picture for each of the survey's six questions, summed over all pages.
    EXPECT_EQ(zeilen, 6);
    EXPECT_EQ(f.Kern().Zeilen.at(3).typ, QStringLiteral("3"));
    f.Timer1->stop();
}

TEST_F(ReportFenster, APreAssignmentClearsTheForewordAndNamesHeadingAndForeword) {
    // Must be written before FormShow: it lies beside the survey under the same base name. Its
    // entries 1 and 2 name the first two questions, whose rows 0 and 1 are then not selected.
    writeFile(QStringLiteral("a&b/Meine Umfrage.vblg"), "aktuell;1:Kurs A;2:Berlin\r\n");
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), qdf});
    EXPECT_EQ(f.HeaderEd->text(), QStringLiteral("Alle Schulungen 2025"));
    EXPECT_EQ(f.VorwortMemo->toPlainText(), QStringLiteral("Alle Schulungen 2025"));
    EXPECT_FALSE(f.Kern().Zeilen.at(0).gewaehlt);
    EXPECT_FALSE(f.Kern().Zeilen.at(1).gewaehlt);
    // Stored texts give way to the pre-assignment's, also after a command-line filter.
    f.HeaderEd->setText(QStringLiteral("Meine Überschrift"));
    f.VorwortMemo->setPlainText(QStringLiteral("Mein Vorwort"));
    // Closing first gives the next run stored texts of the user's own, which the pre-assignment
    // has to override.
    f.close();
    TOVReportForm& g = neu();
    g.FormShow({QStringLiteral("OrvReport"), qdf + QStringLiteral("&filter=1:B")});
    EXPECT_EQ(g.Kern().GezaehlteSaetze(), 3);
    // With a filter alone the heading starts with the filter's description; here the
    // pre-assignment's text wins, though the filter still narrows the count to 3.
    EXPECT_EQ(g.HeaderEd->text(), QStringLiteral("Alle Schulungen 2025"));
    EXPECT_EQ(g.VorwortMemo->toPlainText(), QStringLiteral("Alle Schulungen 2025"));
    EXPECT_FALSE(g.Kern().Zeilen.at(1).gewaehlt);
}

// The main program started after the report reads the filter list file and counts the same records.
TEST_F(ReportFenster, OpeningResetsTheMarksAndAFilterWritesItsListAndMarks) {
    const QString qda = path(QStringLiteral("a&b/Meine Umfrage.qda"));
    const QString flt = path(QStringLiteral("a&b/Meine Umfrage.flt"));
    // Joins the mx of all answers into one string, a digit per record. The inner query fixes the
    // order by rowid, so the position in the string is the record's number; the cast keeps each
    // mark to a whole number.
    const QString marken = QStringLiteral("SELECT group_concat(CAST(mx AS INTEGER), '') FROM (SELECT mx FROM answers ORDER BY rowid)");
    // The marks start out mixed, so the zeros expected after opening can only come from a reset.
    ASSERT_EQ(sqlite(qda, marken), QStringLiteral("012012012012"));
    {
        TOVReportForm& f = neu();
        f.FormShow({QStringLiteral("OrvReport"), qdf});
        EXPECT_EQ(sqlite(qda, marken), QStringLiteral("000000000000"));
        EXPECT_FALSE(QFileInfo::exists(flt));
        f.close();
    }
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), qdf + QStringLiteral("&filter=1:B")});
    EXPECT_EQ(f.Kern().GezaehlteSaetze(), 3);
    const QString ref = f.Kern().Zeilen.at(0).refNr;
    // In the marks read next, 0 stands for a record that counts and 1 for one filtered out:
    // "110110111011" has its zeros at places 3, 6 and 10, the three records counted above.
    f.close();
    // Only records 3, 6 and 10 answered question 1 with its second item.
    EXPECT_EQ(sqlite(qda, marken), QStringLiteral("110110111011"));
    // The filter line names the question by its refNr, not by the 1 used on the command line.
    EXPECT_EQ(QString::fromUtf8(readFile(flt)), QStringLiteral("Logik=1\r\nR%1;B;w; ;f\r\n").arg(ref));

    TTableForm tf;
    ASSERT_TRUE(tf.FragenDBOeffnen(qdf));
    TFilterState st;
    // Takes the place of the main program: the filter is rebuilt from the list file alone, and the
    // marks must come out the same as the report left them.
    ASSERT_TRUE(FilterInit(st, nullptr, &tf));
    EXPECT_EQ(sqlite(qda, marken), QStringLiteral("110110111011"));
    ASSERT_EQ(st.FilterBeschreibung.size(), 2);
    EXPECT_TRUE(st.FilterBeschreibung.at(1).contains(QStringLiteral("(B)nein"))) << st.FilterBeschreibung.at(1).toStdString();
    tf.BefragungSchliessen();
}

TEST_F(ReportFenster, WithoutAPrinterPrintingWritesThePdfTheUserNames) {
    // The file dialog answered below is expected only where no printer exists, so the test says
    // nothing on a machine that has one.
    if (PrinterVars().HatDrucker())
        GTEST_SKIP() << "a printer is installed";
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), qdf});
    f.AlleBtn->click();
    const QString pdf = path(QStringLiteral("gedruckt.pdf"));
    bool gedruckt = false;
    f.VorschauGezeigt = [&](TBerichtsVorschau& v) { gedruckt = v.Drucken(); };
    ScopedModalResponder antwort([&](QDialog* d) {
        // Both the preview and the file dialog pass through this responder; only the latter is
        // given a file name, and both are answered with 1.
        if (auto* fd = qobject_cast<QFileDialog*>(d))
            fd->selectFile(pdf);
        return 1;
    });
    ASSERT_TRUE(f.BerichtBtnClick(Boxplots));
    EXPECT_TRUE(gedruckt);
    if (toolAvailable(QStringLiteral("pdftotext"))) {
        const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out);
        EXPECT_TRUE(text.contains(QStringLiteral("Median:"))) << text.toStdString();
    }
    EXPECT_TRUE(geoeffnet.isEmpty()); // a PDF is not opened
}
