// The questionnaire browser's window offscreen: the first search from a recent list the main
// program wrote, the tabs and file list, a questionnaire's details and previews, the details table
// with its filters and sorting, the path panel, and the start of the main program.
#include "browse/questbrowser.h"
#include "common/base/pathutils.h"
#include "common/base/starterrors.h"
#include "main/hub/zuletztliste.h"
#include "tests/fixtures/dsp/dspsurveyfiles.h"
#include "tests/support/surveybuilder.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/support/tooltest.h"

#include <QCheckBox>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Builds real survey files in a temporary folder, enters them in a recent list and lets a TForm1
// search from there. The order is fixed: umfrage() yields the path for lru(), and lru() yields the
// file name for the window. Searches and the details of a branch report their end by signal, so a
// test attaches its spy before it starts the work and reads the tabs and tables only after the
// wait. Error messages are caught by a TestPrompt and compared by their text.
class QuestBrowserTest : public TempDirTest {
protected:
    // A survey of `fragen` questions and `datensaetze` answer records at `rel`.
    QString umfrage(const QString& rel, int fragen = 2, int datensaetze = 2) {
        const QString qdf = path(rel);
        QDir().mkpath(QFileInfo(qdf).absolutePath());
        TTableForm tf;
        SurveyBuilder b(tf);
        QList<TestFrage> liste;
        for (int i = 0; i < fragen; ++i)
            liste << TestFrage{'a', 3};
        b.create(qdf, liste);
        b.createAnswers();
        for (int i = 0; i < datensaetze; ++i)
            b.addRecord({1});
        tf.SetAllActive(false);
        return qdf;
    }
    // The recent list as the main program writes it.
    QString lru(const QStringList& pfade) {
        // The file name is fixed, so a second call in the same test works on the same list again.
        TZuletztListe l(path("daten/orvanto4.lru"));
        for (const QString& p : pfade)
            EXPECT_TRUE(l.Eintragen(p, {}));
        return l.fileName();
    }
    // Runs the first search and waits for it.
    bool starten(TForm1& f) {
        // The spy has to exist before Starten(). When Starten() refuses, no signal is waited for
        // and the helper returns false at once.
        QSignalSpy fertig(&f, &TForm1::SucheFertig);
        if (!f.Starten())
            return false;
        return fertig.wait(60000);
    }
    TestPrompt prompt{true};
};

TEST_F(QuestBrowserTest, FromTheRecentListToTheDetailsOfABranch) {
    const QString kunden = umfrage("Umfragen Ä/Kunden 2024/Kunden Umfrage.qdf", 9, 3);
    umfrage("Umfragen Ä/Personal/Personal.qdf", 10, 1);
    writeFile("Umfragen Ä/Kaputt/kaputt.qdf", "kein Fragebogen");
    writeFile("Umfragen Ä/Kunden 2024/Kunden Umfrage.edq",
              "[DSPInfo]\r\nServerName=P\r\nDSPediturl=https://dsp.example/edit/abc\r\nfbgregistered=1\r\n"
              "[Security]\r\nTAN=1\r\n");
    writeFile("Umfragen Ä/Kunden 2024/Kunden Umfrage.ta0", "A1\r\nA2\r\nA3\r\n");
    writeFile("Umfragen Ä/Kunden 2024/Kunden Umfrage.tan", "A2\r\n");
    // Hashes of the whole branch, compared again at the end: looking at surveys must not change,
    // add or remove a file.
    const auto vorher = FolderHashes(path("Umfragen Ä"));

    TForm1 f(lru({kunden}));
    f.show();
    ASSERT_TRUE(starten(f));
    ASSERT_EQ(f.TabSet1->count(), 2);
    // The root lies two levels above the listed file: from Umfragen Ä/Kunden 2024/Kunden
    // Umfrage.qdf comes Umfragen Ä/. That is how Personal and Kaputt are found, although only
    // Kunden was entered.
    EXPECT_EQ(f.TabSet1->tabText(1), path("Umfragen Ä") + '/');
    EXPECT_EQ(f.TabSet1->currentIndex(), 1);
    // The damaged file counts here as well; only the details table further down separates it from
    // the readable ones.
    ASSERT_EQ(f.Dateiliste.rowCount(), 3);
    EXPECT_EQ(f.Dateiliste.index(0, 1).data().toString(), QStringLiteral("Kaputt/"));
    EXPECT_EQ(f.Dateiliste.index(1, 2).data().toString(), QStringLiteral("Kunden Umfrage.qdf"));
    // The first column numbers the rows from 1, while DateiZeigen and index() count from 0.
    EXPECT_EQ(f.Dateiliste.index(2, 0).data().toInt(), 3);
    EXPECT_TRUE(f.SplashPnl->isHidden());

    // one questionnaire: its details, the question list and the TAN view
    f.DateiZeigen(1);
    EXPECT_EQ(f.DetailsLbl->text(), QStringLiteral("Details: Kunden Umfrage.qdf"));
    ASSERT_EQ(f.Details.rowCount(), 17);
    EXPECT_EQ(f.Details.index(2, 1).data().toString(), QStringLiteral("9"));
    f.AktionAusfuehren(3);
    EXPECT_EQ(f.Ansicht->currentIndex(), 3);
    EXPECT_EQ(f.AnsichtModell->rowCount(), 9);
    EXPECT_EQ(f.ViewerLbl->text(), kunden);
    // A1 is only in the .ta0 file and gets "ja"; A2 is also in the .tan file and gets "nein".
    f.AktionAusfuehren(15);
    ASSERT_EQ(f.AnsichtModell->rowCount(), 3);
    EXPECT_EQ(f.AnsichtModell->item(0, 1)->text(), QStringLiteral("ja"));
    EXPECT_EQ(f.AnsichtModell->item(1, 1)->text(), QStringLiteral("nein"));
    f.AktionAusfuehren(7);
    EXPECT_TRUE(f.Memo4->toPlainText().contains("ServerName=P"));
    f.AktionAusfuehren(6); // no scans: nothing happens
    EXPECT_EQ(prompt.asked.size(), 0);

    // the branch: every readable survey under "Filter aus", the damaged one under "alle fehlerhaften"
    QSignalSpy details(&f, &TForm1::DetailsFertig);
    f.AlleCheckenBtnClick();
    ASSERT_TRUE(details.wait(60000));
    ASSERT_EQ(f.Tabelle.rowCount(), 2);
    // The click is given as an x position, so 10 pixels past the column's left edge lands inside
    // "Fragen". The second argument chooses descending order.
    f.TabellenKopfKlick(f.StringGrid3->columnViewportPosition(3) + 10, false); // "Fragen" ascending
    // 9 before 10 proves that the column is compared as numbers; as text, "10" would come first.
    EXPECT_EQ(f.Tabelle.index(0, 3).data().toString(), QStringLiteral("9"));
    EXPECT_EQ(f.Tabelle.index(1, 3).data().toString(), QStringLiteral("10"));
    f.TabellenKopfKlick(f.StringGrid3->columnViewportPosition(3) + 10, true);
    EXPECT_EQ(f.Tabelle.index(0, 3).data().toString(), QStringLiteral("10"));
    f.TabellenKopfKlick(f.StringGrid3->columnViewportPosition(2) + 10, false); // "Datei" as text
    EXPECT_EQ(f.Tabelle.index(0, 2).data().toString(), QStringLiteral("Kunden Umfrage.qdf"));
    f.FilterFehler->setChecked(true);
    // The details are fetched again after the filter was switched. The same spy serves both runs,
    // as wait() reacts only to a new signal.
    f.AlleCheckenBtnClick();
    ASSERT_TRUE(details.wait(60000));
    ASSERT_EQ(f.Tabelle.rowCount(), 1);
    EXPECT_EQ(f.Tabelle.index(0, 0).data().toInt(), 1);
    EXPECT_EQ(f.Tabelle.index(0, 1).data().toString(), QStringLiteral("qdf-Datei beschädigt"));

    EXPECT_EQ(FolderHashes(path("Umfragen Ä")), vorher);
}

TEST_F(QuestBrowserTest, TheFirstScanPictureIsShown) {
    if (!QImageWriter::supportedImageFormats().contains("tif"))
        GTEST_SKIP() << "Qt has no TIFF plugin here";
    const QString qdf = umfrage("U/S/s.qdf");
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    // The picture lies in scan/OK beside the .qdf file, and the positions folder beside it too.
    QDir().mkpath(path("U/S/scan/OK"));
    ASSERT_TRUE(bild.save(path("U/S/scan/OK/b1.tif")));
    writeFile("U/S/positions/positions1", "1");
    writeFile("U/S/positions/positions2", "2");
    TForm1 f(lru({qdf}));
    f.show();
    ASSERT_TRUE(starten(f));
    f.DateiZeigen(0);
    f.AktionAusfuehren(6);
    EXPECT_EQ(f.Ansicht->currentIndex(), 2);
    EXPECT_EQ(f.ViewerLbl->text(), QStringLiteral("Datei: b1.tif"));
    EXPECT_FALSE(f.Image1->pixmap().isNull());
    QFile::remove(path("U/S/scan/OK/b1.tif"));
    // The folders are still there but the picture is gone, so action 6 now prompts. For the survey
    // without a scan folder in the test above it stayed silent.
    f.AktionAusfuehren(6);
    EXPECT_EQ(prompt.asked, QStringList{"Keine TIF-Datei vorhanden!"});
}

TEST_F(QuestBrowserTest, WithoutARecentListTheBrowserSaysSoAndCloses) {
    TForm1 f(path("gibtsnicht.lru"));
    f.show();
    // With no list to read, Starten() returns false, shows one message and closes the window, so
    // there is no search to wait for.
    EXPECT_FALSE(f.Starten());
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(prompt.asked[0].startsWith("Orvanto wurde noch nicht genutzt,"));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(QuestBrowserTest, PathsAreAddedAndRemoved) {
    // The surveys lie under different roots, eins/U and zwei/V, so that adding the second one
    // really creates a new tab.
    const QString a = umfrage("eins/U/a/a.qdf");
    const QString b = umfrage("zwei/V/b/b.qdf");
    TForm1 f(lru({a}));
    f.show();
    ASSERT_TRUE(starten(f));
    f.PfadentfernenBtnClick(); // "--alle--" and one root
    EXPECT_EQ(prompt.asked, QStringList{"Es kann kein Pfad entfernt werden."});
    QSignalSpy fertig(&f, &TForm1::SucheFertig);
    // Takes the path of a survey file, not of a folder; the root is derived from it and a new
    // search begins, which has to end before the tabs are counted.
    f.PfadHinzufuegen(b);
    ASSERT_TRUE(fertig.wait(60000));
    ASSERT_EQ(f.TabSet1->count(), 3);
    f.PfadentfernenBtnClick();
    ASSERT_TRUE(f.EntfernenPnl->isVisible());
    // Three tabs but two entries: "--alle--" is not offered for removal.
    ASSERT_EQ(f.EntfernenListe->count(), 2);
    // The entries follow the order of adding, so item 0 is eins/U and zwei/V is what remains.
    f.EntfernenListe->item(0)->setCheckState(Qt::Checked);
    f.EntfernenOKBtnClick();
    ASSERT_TRUE(fertig.wait(60000));
    ASSERT_EQ(f.TabSet1->count(), 2);
    EXPECT_EQ(f.TabSet1->tabText(1), path("zwei/V") + '/');
    EXPECT_EQ(f.lrulist.size(), 1);
}

TEST_F(QuestBrowserTest, TheMainProgramGetsThePathAsOneArgument) {
    const QString qdf = umfrage("Meine Umfragen/Erste Runde/Große Umfrage.qdf");
    // The install folder is a global setting, so the old value is kept and put back at the end.
    const QString vorher = InstallFolder();
    SetInstallFolder(path("programme"));
    QDir().mkpath(path("programme"));
    {
        TForm1 f(lru({qdf}));
        // The folder exists but holds no orvanto4, so the start fails with error 2, file not
        // found, and the message names the path on a line of its own.
        ASSERT_FALSE(f.StartMainProgram(qdf));
        ASSERT_EQ(prompt.asked.size(), 1);
        EXPECT_EQ(prompt.asked[0], "\r\n" + ShellExecuteErrorText(2, path("programme/orvanto4"), TDateiNennung::EigeneZeile));
    }
    // The stub takes the main program's place and records the arguments it receives; ORV_STUB_OUT
    // names the folder for that record.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_ARGV_STUB), path("programme/orvanto4")));
    QFile::setPermissions(path("programme/orvanto4"), QFile::permissions(QStringLiteral(ORV_ARGV_STUB)));
    qputenv("ORV_STUB_OUT", path().toLocal8Bit());
    TForm1 f(lru({qdf}));
    f.show();
    EXPECT_TRUE(f.StartMainProgram(qdf));
    // The name and the arguments are separated by "|". The path contains blanks, so a single field
    // after the name shows that it was not split there.
    EXPECT_EQ(waitForRecord(path("orvanto4.args")), ("orvanto4|" + qdf + "\n").toUtf8());
    // A successful start also closes the browser window.
    EXPECT_FALSE(f.isVisible());
    SetInstallFolder(vorher);
}

} // namespace
