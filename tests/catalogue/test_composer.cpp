// The composer's and the texter program's windows offscreen: pages as models of their own, the
// name dialog's checks, transfer and buttons, the questionnaire text file, "Erzeugen" with its
// questions, the survey from the command line and the main program started again with its path.
#include "catalogue/core/kategoriedatei.h"
#include "catalogue/windows/composerform.h"
#include "catalogue/windows/fragegitteransicht.h"
#include "catalogue/windows/kategorienameform.h"
#include "catalogue/core/fragegitter.h"
#include "catalogue/windows/orvtexterform.h"
#include "catalogue/windows/savekatalogdlg.h"

#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"

#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

namespace {

using G = TFrageGitter;

// Each test has its own program folder, survey module and prompt. The module tf is shared inside a
// test: surveys are built with it and closed again before a window works with them.
class ComposerTest : public TempDirTest {
protected:
    void SetUp() override {
        TableForm = &tf;
        // The program folder: the main program is a stub that records its arguments.
        QDir().mkpath(path("bin"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_ARGV_STUB), path("bin/orvanto4")));
        // The copy needs the stub's execute permission, or the windows could not start it as the
        // main program.
        QFile::setPermissions(path("bin/orvanto4"), QFile::permissions(QStringLiteral(ORV_ARGV_STUB)));
        writeFile("bin/orvanto4.ini", ("[data]\r\ndatapath=" + path("daten") + "/\r\n").toUtf8());
        QDir().mkpath(path("out"));
        // A started program inherits this variable, which tells the stub where to leave its
        // record; the tests wait for it as out/orvanto4.args.
        qputenv("ORV_STUB_OUT", path("out").toUtf8());
    }
    // The global pointer is cleared while tf still exists, so it does not outlive the module.
    void TearDown() override { TableForm = nullptr; }

    // Writes a category file: a line of column names, then one line of 23 fields for each
    // question, joined by "|" and ended by CR LF. "Eins" as first question begins
    // 1|a|2|Eins||1|1|0|0|0|ja;nein. Nothing is escaped, so a "|" in a question would shift the
    // fields behind it.
    QString kategorie(const QString& name, const QStringList& fragen) {
        QByteArray b = G::KopfNamen().join(QLatin1Char('|')).toUtf8() + "\r\n";
        int nr = 1;
        for (const QString& f : fragen) {
            QStringList z(23);
            z[0] = QString::number(nr++);
            z[1] = "a";
            z[2] = "2";
            z[3] = f;
            z[5] = z[6] = "1";
            z[7] = z[8] = z[9] = "0";
            z[10] = "ja;nein";
            z[16] = "300";
            b += z.join('|').toUtf8() + "\r\n";
        }
        return writeFile(name, b);
    }
    // The question texts in row order, so one comparison checks number, content and order of the
    // rows.
    QStringList fragen(const G* g) const {
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r)
            l << g->Zelle(r, G::colFrage);
        return l;
    }
    QString gestartet() { return QString::fromUtf8(readFile(path("out/orvanto4.args"))).trimmed(); }

    TTableForm tf;
    TestPrompt prompt{true};
};

} // namespace

TEST_F(ComposerTest, PagesKeepTheirRowsAndTransferredRowsEnableTheQuestionnaireButtons) {
    TComposerForm c(&tf, path("bin"));
    EXPECT_TRUE(c.windowTitle().endsWith("  V: 4.50"));
    EXPECT_EQ(c.fKatalogpfad, path("daten") + "/");
    EXPECT_FALSE(c.MakeBtn->isEnabled());
    c.KategorienOeffnen({kategorie("Alltag.qfk", {"A1", "A2", "A3"}), kategorie("Beruf.qfk", {"B1"})});
    // A new composer has one page named "leer". Opening files replaces it, so two files give two
    // tabs and not three.
    EXPECT_EQ(c.TabControl1->count(), 2);
    EXPECT_EQ(c.TabControl1->tabText(0), "Alltag");
    EXPECT_EQ(fragen(c.KatalogGrid->Gitter()), (QStringList{"A1", "A2", "A3"}));

    // A row deleted on page 1 stays deleted after a look at page 2.
    G* alltag = c.KatalogGrid->Gitter();
    // The pointer is kept and used again after the page changes below, which works because each
    // page has a model of its own that stays while another page is shown.
    alltag->MarkeKlicken(0);
    c.KatalogGrid->gedrueckt();
    c.DelBtnClick();
    c.TabControl1->setCurrentIndex(1);
    EXPECT_EQ(fragen(c.KatalogGrid->Gitter()), QStringList{"B1"});
    c.TabControl1->setCurrentIndex(0);
    EXPECT_EQ(fragen(c.KatalogGrid->Gitter()), (QStringList{"A2", "A3"}));

    // One transferred question is a questionnaire that can be saved and created.
    alltag->MarkeKlicken(1);
    // After the deletion the page holds A2 and A3, so the mark on row 1 means A3. Mode 1 copies
    // the marked row and leaves "c" on it in the category.
    c.Uebertragen(1);
    EXPECT_EQ(fragen(c.Fragebogen()), QStringList{"A3"});
    EXPECT_EQ(alltag->Marke(1), "c");
    EXPECT_TRUE(c.SaveBtn->isEnabled());
    EXPECT_TRUE(c.MakeBtn->isEnabled());
    // A3 already carries its "c" and is passed over, so A2 alone is appended and the questionnaire
    // has two rows, not three.
    c.Uebertragen(3); // all rows not yet copied
    EXPECT_EQ(fragen(c.Fragebogen()), (QStringList{"A3", "A2"}));
    EXPECT_EQ(c.Fragebogen()->Zelle(1, G::colNr), "2");

    // The questionnaire text file reads back as a category with the same rows.
    ASSERT_TRUE(c.FragebogentextSpeichern(path("text.qft")));
    // The file starts with the UTF-8 byte order mark. The comparison after reading it back also
    // shows that the mark does not end up in the first cell.
    EXPECT_TRUE(readFile(path("text.qft")).startsWith("\xEF\xBB\xBF"));
    c.KategorienOeffnen({path("text.qft")});
    EXPECT_EQ(c.TabControl1->tabText(2), "text");
    EXPECT_EQ(c.Katalog()->Gitter(2)->GridToList(), c.Fragebogen()->GridToList());

    // "Neu" asks first and keeps the questionnaire on "Nein".
    prompt.answer = mrNo;
    // "Nein" is tried first, so that the rows are still there for "Ja" to remove. The prompt keeps
    // its answer until the test sets another.
    c.NeuBtnClick();
    EXPECT_EQ(c.Fragebogen()->rowCount(), 2);
    prompt.answer = mrYes;
    c.NeuBtnClick();
    EXPECT_EQ(c.Fragebogen()->rowCount(), 0);
    EXPECT_FALSE(c.MakeBtn->isEnabled());
}

TEST_F(ComposerTest, TheNameDialogRefusesTakenAndUnusableNames) {
    struct Fall {
        QString name;
        bool angenommen;
    };
    // Taken names are compared whole and with their case, so "alltag" is free beside "Alltag".
    // "a/b" and ".." would not do as file names, and "|" separates the names in SeitenNamen and
    // the fields in a category file.
    const QList<Fall> faelle = {{"Alltag", false}, {"Beruf", false}, {"alltag", true}, {"Neu 3", true},
                                {"", false},       {"a/b", false},   {"..", false},    {"x|y", false}};
    for (const Fall& f : faelle) {
        TKategorieNameForm d;
        d.SeitenNamen = "|Alltag|Beruf|";
        d.SetKategorieName(f.name);
        // The result starts at 0, so Accepted can only come from the click on OK.
        d.setResult(0);
        d.OKBtnClick();
        EXPECT_EQ(d.result() == QDialog::Accepted, f.angenommen) << f.name.toStdString();
    }
    // The first name tried, "Alltag", is a taken one, so the first message has to be the one about
    // an existing category.
    EXPECT_TRUE(prompt.asked.first().startsWith("Diese Kategorie ist bereits eingerichtet!"));

    // "Neue Kategorie" through the dialog: the page is added and shown.
    TComposerForm c(&tf, path("bin"));
    ScopedModalResponder r([](QDialog* d) {
        auto* n = qobject_cast<TKategorieNameForm*>(d);
        if (!n)
            return int(mrCancel);
        // With the single page "leer" present, the proposal carries the number 2.
        EXPECT_EQ(n->KategorieName(), "neu2");
        n->SetKategorieName("Freizeit");
        n->OKBtnClick();
        return kDialogResult;
    });
    c.KategorieNeu();
    EXPECT_EQ(c.Katalog()->Namen(), (QStringList{"leer", "Freizeit"}));
    EXPECT_EQ(c.TabControl1->currentIndex(), 1);
}

// The button works in a fixed order: marks, then the check of the rows, then the wizard. The test
// stops it at each stage in turn and at last calls Erzeugen directly, without the wizard.
TEST_F(ComposerTest, ErzeugenChecksTheRowsFirstAndCreatesEveryRow) {
    TComposerForm c(&tf, path("bin"));
    c.KategorienOeffnen({kategorie("K.qfk", {"Eins", "Zwei", "Drei"})});
    c.Uebertragen(3);
    c.Fragebogen()->KeineMarkieren();

    // No marks and "Nein": nothing happens, no wizard.
    int dialoge = 0;
    // Counts the dialogs that open and cancels them. Questions go to the prompt double and are not
    // counted, so 0 means that the wizard was not reached.
    ScopedModalResponder r([&](QDialog*) {
        ++dialoge;
        return int(mrCancel);
    });
    prompt.answer = mrNo;
    c.MakeBtnClick();
    EXPECT_EQ(prompt.asked.last(), "Es sind keine Fragen markiert!\r\nJetzt alle markieren?");
    EXPECT_EQ(dialoge, 0);

    // A bad row stops the run before the wizard.
    prompt.answer = mrYes;
    c.Fragebogen()->SetZelle(1, G::colTyp, "");
    c.MakeBtnClick();
    // "Ja" has marked all three rows although the run then stopped, so the next click goes on
    // without asking about marks. Row index 1 is "Zeile 2" in the message.
    EXPECT_EQ(c.Fragebogen()->Markierte(), 3);
    EXPECT_TRUE(prompt.asked.last().contains("Zeile 2: \"\" ist kein Fragetyp!"));
    EXPECT_EQ(dialoge, 0);

    // With good rows the wizard comes; cancelled, it creates nothing.
    c.Fragebogen()->SetZelle(1, G::colTyp, "s");
    c.Fragebogen()->SetZelle(1, G::colMaxskala, "7");
    c.MakeBtnClick();
    EXPECT_EQ(dialoge, 1);

    ASSERT_TRUE(c.Erzeugen(path("neu/Komponiert.qdf")));
    // Each row is joined from number, type, text and Maxskala: the 7 entered for the "s" row has
    // become 2, while the "a" rows keep their 1. In SQLite a NULL in one of these columns would
    // make the whole row vanish from the list.
    EXPECT_EQ(sqlite(path("neu/Komponiert.qdf"), "SELECT group_concat(Nr || Typ || Frage || Maxskala, ',') FROM "
                                                  "(SELECT * FROM questions ORDER BY Nr)"),
              "1aEins1,2sZwei2,3aDrei1");
    // The grid shows what the rules wrote.
    EXPECT_EQ(c.Fragebogen()->Zelle(1, G::colMaxskala), "2");
}

TEST_F(ComposerTest, TheSurveyFromTheCommandLineKeepsItsCaseAndComesBackToTheMainProgram) {
    const QString qdf = path("Meine Daten/Große Umfrage.qdf");
    {
        SurveyBuilder b(tf);
        b.createTyped(qdf, "awf");
        tf.BefragungSchliessen();
    }
    {
        TComposerForm c(&tf, path("bin"));
        // The path is passed with "+" for blanks and the ending .qda, as in "Große+Umfrage.qda".
        // FormShow has to turn it back into "Große Umfrage.qdf" with capitals and umlauts
        // unchanged.
        c.FormShow({"OrvComposer", QString(qdf).replace(' ', '+').replace(".qdf", ".qda")});
        EXPECT_EQ(prompt.asked.last(), "Fragebogen Große Umfrage.qdf jetzt öffnen?");
        EXPECT_EQ(c.Fragebogen()->rowCount(), 3);
        EXPECT_EQ(c.NeustartArgument, qdf);
        c.close();
    }
    // Closing the window starts the stub as a separate process, so the test waits up to 30 seconds
    // for its record. The arguments are joined by "|": the path with its blank arrives as one
    // argument.
    EXPECT_EQ(waitForRecord(path("out/orvanto4.args"), 30000).trimmed(), "orvanto4|" + qdf.toUtf8());

    // No survey: nothing asked, the main program started again without one.
    QFile::remove(path("out/orvanto4.args"));
    const qsizetype gefragt = prompt.asked.size();
    {
        TComposerForm c(&tf, path("bin"));
        // "---.qdf" stands for no survey: no question comes, and the main program gets no
        // argument.
        c.FormShow({"OrvComposer", "---.qdf"});
        EXPECT_TRUE(c.OrvantoStarten);
        c.close();
    }
    EXPECT_EQ(prompt.asked.size(), gefragt);
    EXPECT_EQ(waitForRecord(path("out/orvanto4.args"), 30000).trimmed(), "orvanto4");
}

TEST_F(ComposerTest, TheTexterProgramOpensSavesAndAsksBeforeDroppingEdits) {
    const QString qdf = path("Daten/Texte.qdf");
    {
        SurveyBuilder b(tf);
        b.createTyped(qdf, "awf");
        tf.BefragungSchliessen();
    }
    TOrvTexterForm t(path("bin"));
    EXPECT_EQ(t.VerLbl->text(), "Ver. 2.32");
    t.show();
    t.FormShow({"OrvTexter", qdf});
    ASSERT_EQ(t.Gitter->rowCount(), 3);
    EXPECT_FALSE(t.SaveBtn->isEnabled());
    // The calls stand for mouse releases in the grid. The second one picks the text of row 1, the
    // question with Nr 2, for the panel.
    t.ZelleLoslassen(0, 0);
    t.ZelleLoslassen(1, TTexterForm::colFrage);
    t.FrageMemo->setPlainText("Geändert");
    // Text typed into the memo reaches the grid with this call, which also makes saving possible.
    t.PanelUebernehmen();
    EXPECT_TRUE(t.SaveBtn->isEnabled());

    // The frame close asks; "Abbrechen" keeps the window and its edits, "Nein" drops them.
    prompt.answer = mrCancel;
    t.reject();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(prompt.asked.last(), "Es wurden Fragetexte geändert!\r\nFragebogen jetzt speichern?");

    // The workbook of the grid, read back by LibreOffice.
    const TExcelErgebnis e = t.TexteNachExcel(path("texte.xlsx"));
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    if (toolAvailable("soffice")) {
        const QList<QStringList> tabelle = officeTabelle(path("texte.xlsx"), path());
        ASSERT_EQ(tabelle.size(), 4);
        EXPECT_EQ(tabelle.at(0).value(TTexterForm::colFrage), "Frage");
        EXPECT_EQ(tabelle.at(2).value(TTexterForm::colFrage), "Geändert");
        EXPECT_EQ(tabelle.at(2).value(TTexterForm::colMarke), "!");
    }

    prompt.answer = mrNo;
    t.reject();
    EXPECT_FALSE(t.isVisible());
    // The file still has its old text, and the main program is started with the survey all the
    // same.
    EXPECT_NE(sqlite(qdf, "SELECT Frage FROM questions WHERE Nr = 2"), "Geändert");
    EXPECT_EQ(waitForRecord(path("out/orvanto4.args"), 30000).trimmed(), "orvanto4|" + qdf.toUtf8());
}

TEST_F(ComposerTest, TheTexterProgramSavesInPlaceAndOpensASecondSurvey) {
    const QString a = path("a/A.qdf"), b = path("b/B.qdf");
    for (const QString& qdf : {a, b}) {
        SurveyBuilder s(tf);
        s.createTyped(qdf, "af");
        tf.BefragungSchliessen();
    }
    TOrvTexterForm t(path("bin"));
    // Opening B after A replaces A in the window. The edit and the save must then reach B, and A's
    // short text must stay empty.
    t.FragebogenOeffnen(a);
    t.FragebogenOeffnen(b);
    ASSERT_EQ(t.Gitter->rowCount(), 2);
    t.ZelleLoslassen(0, 0);
    t.ZelleLoslassen(0, TTexterForm::colKurz);
    t.KurzMemo->setPlainText("kurz B");
    t.PanelUebernehmen();
    t.SaveBtnClick();
    EXPECT_FALSE(t.SaveBtn->isEnabled());
    EXPECT_EQ(sqlite(b, "SELECT Kurztext FROM questions WHERE Nr = 1"), "kurz B");
    EXPECT_EQ(sqlite(a, "SELECT Kurztext FROM questions WHERE Nr = 1"), "");
}

TEST_F(ComposerTest, SavingTheCatalogueWritesTheTickedPagesIntoTheChosenFolder) {
    TComposerForm c(&tf, path("bin"));
    c.KategorienOeffnen({kategorie("A.qfk", {"A1"}), kategorie("B.qfk", {"B1"}), kategorie("C.qfk", {"C1"})});
    // An older A.qfk lies in the target folder, so saving has to overwrite it; with overwriting
    // chosen in the dialog this happens without a question.
    writeFile("ziel/A.qfk", "alt");
    {
        ScopedModalResponder r([&](QDialog* d) {
            auto* s = qobject_cast<TSaveKatalogDlg*>(d);
            if (!s)
                return int(mrCancel);
            EXPECT_EQ(s->Dateiliste(), (QStringList{"A", "B", "C"}));
            // Item 1 is page B, so B.qfk must not appear in the folder while A and C are written.
            s->CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
            s->SetInitialdir(path("ziel"));
            s->overwriteBtn->setChecked(true);
            return int(mrOk);
        });
        c.KatalogSpeichern();
    }
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_TRUE(readFile(path("ziel/A.qfk")).contains("A1"));
    EXPECT_FALSE(QFileInfo::exists(path("ziel/B.qfk")));
    EXPECT_TRUE(QFileInfo::exists(path("ziel/C.qfk")));
    // The chosen folder becomes the composer's catalogue folder in place of the data folder from
    // the settings.
    EXPECT_EQ(c.fKatalogpfad, path("ziel"));

    // Deleting the current page asks first; the file stays.
    prompt.answer = mrYes;
    // Deleting takes the page out of the catalogue in memory; the A.qfk just saved stays on disk.
    c.KategorieLoeschen();
    EXPECT_EQ(prompt.asked.last(), "Soll die Kategorie \"A\" wirklich gelöscht werden?");
    EXPECT_EQ(c.Katalog()->Namen(), (QStringList{"B", "C"}));
    EXPECT_TRUE(QFileInfo::exists(path("ziel/A.qfk")));
}
