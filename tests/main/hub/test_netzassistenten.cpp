// The disk and network wizards offscreen, answered by the responder: two folders standing for disks
// merged and written back, a medium too small for the result, a refused disk; the network copy into
// a list of folders with the survey's own folder, a target held open and the overwrite question; the
// network merge over a list with a folder lacking its copy, and the folder variant.
#include "common/base/surveylock.h"
#include "common/base/textfile.h"
#include "common/surveydb/tableform.h"
#include "main/hub/netzassistent.h"
#include "main/hub/netzliste.h"
#include "main/hub/wizdskad.h"
#include "main/hub/wiznetad.h"
#include "main/hub/wiznetdp.h"
#include "platform/ui/modalresponder.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// Each test builds small surveys in subfolders of its temp folder, clicks a wizard from page to
// page through its own buttons and then counts the records in the resulting files with sqlite. The
// wizard's labels and counters are thus checked against what really lies on disk. Every survey
// gets its own number of records, so that a count tells which survey a file came from.
class NetzAssistentTest : public TempDirTest {
protected:
    void SetUp() override { TableForm = new TTableForm; }
    // The wizards are locals of the test bodies and so are gone before this runs. The global is
    // set to null after the delete, so that nothing can follow it to the deleted form; the next
    // test gets a fresh one.
    void TearDown() override {
        delete TableForm;
        TableForm = nullptr;
    }
    // A survey (questions a, m, F) with `saetze` records in `ordner`, named `name`.
    QString befragung(const QString& ordner, const QString& name, int saetze,
                      const QString& typen = QStringLiteral("amF")) {
        QDir().mkpath(path(ordner));
        const QString qdf = path(ordner + QLatin1Char('/') + name + QStringLiteral(".qdf"));
        // A form of its own builds the survey, so the global TableForm keeps whatever survey the
        // test has set there.
        TTableForm tf;
        SurveyBuilder b(tf);
        QList<TestFrage> fragen;
        for (QChar t : typen)
            fragen.append(TestFrage{t, 3});
        b.create(qdf, fragen);
        b.createAnswers();
        for (int i = 0; i < saetze; ++i) {
            // The first answer cycles through 1, 2, 3 (for i = 3 it is 1 again), the second is the
            // running number i.
            const qint64 ref = b.addRecord({1 + i % 3, i});
            // Only a third question of type F gets a text, so `typen` needs at least three
            // letters. Folder and number make each text unique across the surveys of a test, e.g.
            // "disk2 Nr. 0", which lets a merge be checked for lost or mixed-up texts.
            if (typen.at(2) == QLatin1Char('F'))
                b.addText(ref, 3, QStringLiteral("%1 Nr. %2").arg(ordner).arg(i));
        }
        // Closed before the path is handed out, since the tests go on to copy, lock or replace
        // these files.
        tf.BefragungSchliessen();
        return qdf;
    }
    // Takes the path of the .qdf but counts in the .qda beside it, where the records are. The
    // result is sqlite's output as text, hence the comparisons with "5" and not 5.
    static QString anzahl(const QString& qdf) {
        QString qda = qdf;
        qda.replace(QStringLiteral(".qdf"), QStringLiteral(".qda"));
        return sqlite(qda, QStringLiteral("SELECT count(*) FROM answers"));
    }
    // Selects the one entry with exactly this text. A failed ASSERT leaves only this helper, not
    // the calling test, which then fails at its own page check.
    static void waehle(QListWidget* l, const QString& text) {
        const QList<QListWidgetItem*> f = l->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(f.size(), 1) << text.toStdString();
        l->setCurrentItem(f.first());
        // QListWidget sends itemClicked only for a real mouse click, so setting the current item
        // is not enough for a handler of that signal; it is sent by hand.
        emit l->itemClicked(f.first());
    }
    TestPrompt prompt_{true};
};

} // namespace

TEST_F(NetzAssistentTest, DisksMergedAndWrittenBack) {
    befragung(QStringLiteral("disk1"), QStringLiteral("Umfrage"), 2);
    befragung(QStringLiteral("disk2"), QStringLiteral("Umfrage"), 3);
    // The third question is of type w instead of F, which makes the structure differ from the
    // other two disks.
    befragung(QStringLiteral("disk3"), QStringLiteral("Umfrage"), 1, QStringLiteral("amw"));
    QDir().mkpath(path(QStringLiteral("ausgabe")));
    TDiskAddWizard w;
    w.SetTempPfad(path(QStringLiteral("tmp")));
    w.SetDiskPfad(path(QStringLiteral("disk1")));
    w.show();
    EXPECT_EQ(w.PageLbl->text(), QStringLiteral("[1 von 8]"));
    w.nextBtn->click();
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 2);
    EXPECT_FALSE(w.nextBtn->isEnabled());
    waehle(w.DateiLst, QStringLiteral("Umfrage.qdf"));
    w.nextBtn->click();
    // The first disk is taken over into the working copy below tmp/ov; later disks are added to
    // that copy, not to disk1.
    ASSERT_EQ(w.Seite(), 3);
    EXPECT_EQ(w.DiskettenBisher(), 1);
    EXPECT_EQ(w.AntwortenInsgesamt(), 2);
    EXPECT_EQ(w.Arbeitskopie(), path(QStringLiteral("tmp/ov/Umfrage.qdf")));

    // Further disks: one with the same structure, one with another, which is refused and not counted.
    for (const char* disk : {"disk2", "disk3"}) {
        if (w.Seite() == 3)
            w.nextBtn->click();
        else
            w.nextBtn->click(); // from the error page to the choice
        if (w.Seite() == 4) {
            // The label names the disk asked for by its number: one more than those taken so far,
            // so Nr. 2 for disk2 and Nr. 3 for disk3.
            EXPECT_TRUE(
                w.NaechsteLbl->text().contains(QStringLiteral("Nr. %1").arg(w.DiskettenBisher() + 1)));
            w.PfadEd->setText(path(QString::fromLatin1(disk)));
            w.nextBtn->click();
        }
        ASSERT_EQ(w.Seite(), 2) << disk;
        waehle(w.DateiLst, QStringLiteral("Umfrage.qdf"));
        w.nextBtn->click();
    }
    EXPECT_EQ(w.Seite(), 5);
    EXPECT_TRUE(w.FehlerLbl->text().contains(QStringLiteral("andere Struktur")))
        << w.FehlerLbl->text().toStdString();
    // disk1 and disk2 count, the refused disk3 does not: 2 + 3 = 5 records, where its single
    // record would have made 6.
    EXPECT_EQ(w.DiskettenBisher(), 2);
    EXPECT_EQ(w.AntwortenInsgesamt(), 5);
    EXPECT_EQ(w.BenoetigterSpeicher(), QFileInfo(path(QStringLiteral("tmp/ov/Umfrage.qdf"))).size() +
                                           QFileInfo(path(QStringLiteral("tmp/ov/Umfrage.qda"))).size());

    // Writing back onto a medium, then onto one that is too small.
    w.fertigbtn->click();
    ASSERT_EQ(w.Seite(), 6);
    EXPECT_EQ(w.fertigbtn->text(), QStringLiteral("&Ende"));
    w.PfadEd->setText(path(QStringLiteral("ausgabe")));
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 7);
    EXPECT_EQ(anzahl(path(QStringLiteral("ausgabe/Umfrage.qdf"))), "5");
    // Five different texts for five records: had the merge pointed records of disk2 at texts of
    // disk1, the distinct count would fall below 5.
    EXPECT_EQ(sqlite(path(QStringLiteral("ausgabe/Umfrage.qda")),
                     "SELECT count(DISTINCT R3) FROM openanswers WHERE R3 IS NOT NULL"),
              "5");
    // The free space is asked through this replaceable function, so a full medium can be played
    // with 10 bytes.
    w.FreierPlatz = [](const QString&) { return qint64(10); };
    QDir().mkpath(path(QStringLiteral("klein")));
    w.PfadEd->setText(path(QStringLiteral("klein")));
    // On page 6 one click wrote the files; from a result page it takes two, and the folder typed
    // beforehand must survive the change of page.
    w.nextBtn->click();
    w.nextBtn->click();
    EXPECT_EQ(w.Seite(), 8);
    // The space is checked before anything is written, so a refused medium is left without a
    // partial copy.
    EXPECT_TRUE(QDir(path(QStringLiteral("klein"))).isEmpty());
    w.PfadEd->setText(path(QStringLiteral("disk1")));
    // The medium that already holds the survey counts its files as free: with that it fits.
    w.FreierPlatz = [&](const QString&) { return w.BenoetigterSpeicher() - 4096; };
    // The reported space is 4096 bytes short of the need, so the two files already on disk1 must
    // make up at least that much.
    w.nextBtn->click();
    w.nextBtn->click();
    EXPECT_EQ(w.Seite(), 7);
    EXPECT_EQ(anzahl(path(QStringLiteral("disk1/Umfrage.qdf"))), "5");
    w.fertigbtn->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Zurück from the next medium to the state so far shows the state; the disk is not added again.
TEST_F(NetzAssistentTest, GoingBackToTheStateTakesNoDiskOverAgain) {
    befragung(QStringLiteral("disk1"), QStringLiteral("Umfrage"), 2);
    befragung(QStringLiteral("disk2"), QStringLiteral("Umfrage"), 3);
    TDiskAddWizard w;
    w.SetTempPfad(path(QStringLiteral("tmp")));
    w.SetDiskPfad(path(QStringLiteral("disk1")));
    w.show();
    w.nextBtn->click();
    w.nextBtn->click();
    waehle(w.DateiLst, QStringLiteral("Umfrage.qdf"));
    w.nextBtn->click();
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 4);
    w.PfadEd->setText(path(QStringLiteral("disk2")));
    w.nextBtn->click();
    waehle(w.DateiLst, QStringLiteral("Umfrage.qdf"));
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 3);
    ASSERT_EQ(w.AntwortenInsgesamt(), 5);
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 4);
    // Page 3 is normally reached by taking a disk over. Coming back to it must not repeat that
    // step: adding disk2 a second time would turn 5 records into 8.
    w.backbtn->click();
    EXPECT_EQ(w.Seite(), 3);
    EXPECT_EQ(w.DiskettenBisher(), 2);
    EXPECT_EQ(w.AntwortenInsgesamt(), 5);
    // The file is counted as well, because the counters alone could stay right while the working
    // copy had grown.
    EXPECT_EQ(anzahl(w.Arbeitskopie()), "5");
}

TEST_F(NetzAssistentTest, AMissingMediumIsAskedForByItsFolder) {
    TDiskAddWizard w;
    w.SetDiskPfad(path(QStringLiteral("nicht/da")));
    w.show();
    // Cancelling the question about the medium ends the whole wizard as rejected, instead of
    // leaving it open on its page.
    prompt_.answer = mrCancel;
    w.nextBtn->click();
    w.nextBtn->click();
    ASSERT_FALSE(prompt_.asked.isEmpty());
    EXPECT_TRUE(prompt_.asked.last().startsWith(QStringLiteral("Bitte den Datenträger mit dem Ordner ")));
    EXPECT_TRUE(prompt_.asked.last().contains(QStringLiteral("nicht/da")));
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(NetzAssistentTest, NetworkCopyIntoAListOfFolders) {
    const QString qdf = befragung(QStringLiteral("daten"), QStringLiteral("Umfrage"), 2);
    writeFile(QStringLiteral("daten/Umfrage.stv"), "Stil");
    befragung(QStringLiteral("pc2/Umfrage"), QStringLiteral("Umfrage"), 7); // older copy, replaced on "Ja"
    befragung(QStringLiteral("pc3/Umfrage"), QStringLiteral("Umfrage"), 4); // held open elsewhere
    // The lock is held until the test body ends, so pc3 counts as open elsewhere during the whole
    // copy.
    TSurveyLock fremd(path(QStringLiteral("pc3/Umfrage/Umfrage.qdf.lock")));
    ASSERT_EQ(fremd.tryLock(), TSurveyLock::Result::Locked);
    TableForm->SetFragebogenDateiName(qdf);
    // Connected beforehand, so that the check after the copy can show that the wizard restores the
    // connection.
    ASSERT_TRUE(TableForm->FragenDBConnect(true));

    TNetDupWizard w;
    w.SetZiel(path(QStringLiteral("daten")));
    w.SetListenOrdner(path(QStringLiteral("einstellungen")));
    w.SetUnterordner(QStringLiteral("Umfrage"));
    w.show();
    w.nextBtn->click();
    w.MehrereRb->setChecked(true);
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 3);
    w.NeueListeRb->setChecked(true);
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 4);
    // The x.qdf files do not exist; only the folder of the selected name goes into the list. The
    // folder must be there before the click, as the dialog opens within it.
    for (const char* o : {"pc1/x.qdf", "pc2/x.qdf", "pc3/x.qdf", "daten/Umfrage.qdf"}) {
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* fd = qobject_cast<QFileDialog*>(d))
                fd->selectFile(path(QString::fromLatin1(o)));
            return 1;
        });
        QDir().mkpath(QFileInfo(path(QString::fromLatin1(o))).absolutePath());
        w.HinzuBtn->click();
    }
    EXPECT_TRUE(w.Liste->Geaendert());
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 5);
    EXPECT_FALSE(w.Liste->isEnabled());
    w.OrdnerChk->setChecked(true);
    prompt_.answer = mrYes; // replace the older copy
    w.fertigbtn->click();
    ASSERT_EQ(w.Seite(), 6);
    const QString memo = w.Memo->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("----- Ziel 1:  ") + path(QStringLiteral("pc1/Umfrage/"))));
    // Three of four targets succeed: pc1, pc2 and daten. With the subfolder added, daten becomes
    // daten/Umfrage/, which is not the survey's own folder and so gets a real copy; only the
    // locked pc3 is refused.
    EXPECT_EQ(memo.count(QStringLiteral("  OK: Die Dateien der Befragung \"Umfrage\" wurden kopiert!")), 3)
        << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("gerade in einem anderen Programm geöffnet")))
        << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("______________________")));
    EXPECT_EQ(anzahl(path(QStringLiteral("pc1/Umfrage/Umfrage.qdf"))), "2");
    // 2 instead of the former 7 shows that the older copy was replaced, while the 4 of pc3 below
    // shows that the locked one was left alone.
    EXPECT_EQ(anzahl(path(QStringLiteral("pc2/Umfrage/Umfrage.qdf"))), "2");
    EXPECT_EQ(anzahl(path(QStringLiteral("pc3/Umfrage/Umfrage.qdf"))), "4");
    EXPECT_EQ(readFile(path(QStringLiteral("pc1/Umfrage/Umfrage.stv"))), QByteArray("Stil"));
    EXPECT_TRUE(prompt_.asked.join(QLatin1Char('|')).contains(QStringLiteral("ist bereits vorhanden!")));
    // The survey is connected again; closing asks to keep the changed list.
    EXPECT_TRUE(TableForm->FragenDBConnected());
    EXPECT_EQ(w.fertigbtn->text(), QStringLiteral("schließen"));
    w.fertigbtn->click();
    // The answer is still mrYes from the overwrite question, so the changed list is saved, one
    // line for each of the four folders.
    EXPECT_TRUE(prompt_.asked.last().startsWith(QStringLiteral("Die Verzeichnisliste wurde geändert.")));
    QStringList liste;
    ASSERT_TRUE(ReadTextLines(path(QStringLiteral("einstellungen/ovwin.npa")), liste));
    EXPECT_EQ(liste.size(), 4);

    // Into the survey's own folder nothing is copied.
    TNetDupWizard w2;
    w2.SetZiel(path(QStringLiteral("daten")));
    bool abbruch = false;
    // Here the target is the source folder itself, without a subfolder. It is reported as OK, so a
    // list that contains this folder does not show an error for it.
    EXPECT_EQ(w2.InOrdnerKopieren(path(QStringLiteral("daten/")), &abbruch),
              QStringLiteral("  OK: Aus diesem Verzeichnis wird kopiert!"));
}

TEST_F(NetzAssistentTest, NetworkMergeOverAListAndFromOneFolder) {
    const QString qdf = befragung(QStringLiteral("daten"), QStringLiteral("Umfrage"), 1);
    befragung(QStringLiteral("pc1/Umfrage"), QStringLiteral("Umfrage"), 2);
    // The folder exists but holds no survey. The merge has to note that and still go on to pc3.
    QDir().mkpath(path(QStringLiteral("pc2/Umfrage")));
    befragung(QStringLiteral("pc3/Umfrage"), QStringLiteral("Umfrage"), 3);
    befragung(QStringLiteral("einzeln"), QStringLiteral("Kopie"), 4);
    TableForm->SetFragebogenDateiName(qdf);
    ASSERT_TRUE(TableForm->FragenDBConnect(true));
    writeFile(QStringLiteral("einstellungen/netz.npa"),
              (path(QStringLiteral("pc1")) + "/\r\n" + path(QStringLiteral("pc2")) + "/\r\n" +
               path(QStringLiteral("pc3")) + "/\r\n")
                  .toUtf8());

    {
        TNetAddWizard w;
        w.SetBefragungsName(QStringLiteral("Umfrage"));
        w.SetOrdner(path(QStringLiteral("daten")));
        w.SetListenOrdner(path(QStringLiteral("einstellungen")));
        w.SetUnterordner(QStringLiteral("Umfrage"));
        w.show();
        w.nextBtn->click();
        w.MehrereRb->setChecked(true);
        w.nextBtn->click();
        ASSERT_EQ(w.Seite(), 4);
        w.ListeOeffnenRb->setChecked(true);
        {
            ScopedModalResponder r([&](QDialog* d) {
                if (auto* fd = qobject_cast<QFileDialog*>(d))
                    fd->selectFile(path(QStringLiteral("einstellungen/netz.npa")));
                return 1;
            });
            w.nextBtn->click();
        }
        ASSERT_EQ(w.Seite(), 5);
        EXPECT_EQ(w.Liste->count(), 3);
        // A list read from a file counts as unchanged until the user edits it.
        EXPECT_FALSE(w.Liste->Geaendert());
        w.nextBtn->click();
        ASSERT_EQ(w.Seite(), 6);
        EXPECT_EQ(w.UnterordnerEd->text(), QStringLiteral("Umfrage\\"));
        w.OrdnerChk->setChecked(true);
        w.fertigbtn->click();
        ASSERT_EQ(w.Seite(), 7);
        // 2 records from pc1 and 3 from pc3 make 5 added out of 2 files; with the one record
        // already in the survey the current total is 6.
        EXPECT_EQ(w.Gesamt(), 5);
        EXPECT_EQ(w.HinzuLbl->text(), QStringLiteral("5"));
        EXPECT_EQ(w.NeueDateienLbl->text(), QStringLiteral("2"));
        EXPECT_EQ(w.AktuellLbl->text(), QStringLiteral("6"));
        EXPECT_EQ(w.StatusLbl->text(), QStringLiteral("5 Datensätze hinzugefügt!"));
        EXPECT_TRUE(w.Memo->toPlainText().contains(QStringLiteral("wurde nicht gefunden!")))
            << w.Memo->toPlainText().toStdString();
        w.fertigbtn->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(anzahl(qdf), "6");

    // The folder variant for one folder goes from the first page to the folder.
    TNetAddWizard w;
    w.SetBefragungsName(QStringLiteral("Umfrage"));
    w.SetOrdner(path(QStringLiteral("daten")));
    // With this set, one click on the first page leads straight to the choice of folder, without
    // the question of one or several folders.
    w.SetNurOrdner(1);
    w.show();
    EXPECT_TRUE(w.EinleitungLbl->text().contains(QStringLiteral("aus verschiedenen Verzeichnissen")));
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 2);
    {
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* fd = qobject_cast<QFileDialog*>(d))
                fd->selectFile(path(QStringLiteral("einzeln/Kopie.qdf")));
            return 1;
        });
        // Choosing in the dialog moves on to the file list by itself, with no click on nextBtn.
        w.WaehlenBtn->click();
    }
    ASSERT_EQ(w.Seite(), 3);
    // Nothing is selected yet, so the merge cannot be started without a file.
    EXPECT_FALSE(w.fertigbtn->isEnabled());
    w.DateiLst->setCurrentRow(0);
    EXPECT_TRUE(w.fertigbtn->isEnabled());
    w.fertigbtn->click();
    EXPECT_EQ(w.Gesamt(), 4);
    EXPECT_EQ(w.Memo->toPlainText(), QStringLiteral("Die Aktion wurde fehlerfrei ausgeführt!"));
    // The 6 records from the first merge plus 4 from the single file, whose name Kopie differs
    // from the survey's own.
    EXPECT_EQ(anzahl(qdf), "10");
}

TEST(NetzListe, KeyFilterHoldsForPastedText) {
    QLineEdit feld;
    NamensFilter(&feld, 21);
    feld.setText(QStringLiteral("Ordner_1 neu"));
    EXPECT_EQ(feld.text(), QStringLiteral("Ordner_1 neu"));
    feld.clear();
    // insert() goes in at the cursor like a paste, without a key press for each character. The
    // field was emptied first, so an empty text afterwards proves that the input was refused as a
    // whole and not stripped down to "etc".
    feld.insert(QStringLiteral("../../etc"));
    EXPECT_TRUE(feld.text().isEmpty());
    // These 26 letters are all permitted ones, yet the text is refused whole rather than cut to
    // the 21 given to the filter.
    feld.insert(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_TRUE(feld.text().isEmpty());
}
