// The main window's questionnaire commands on the offscreen platform: the safety prompts before the
// builder as a table, the repair of the question numbers at both levels, the new-survey wizard
// (name filter, a place where no folder can be made, a replaced survey restorable from the trash),
// a new survey opening the builder in mode 2, the web form's jump conditions, and the computed
// variables brought up to date before the raw-data list starts.
#include "common/base/pathutils.h"
#include "common/settings/inifile.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/ov_form1.h"
#include "main/design/core/variablenspeicher.h"
#include "main/eval/dialogs/dlantdlg.h"
#include "main/hub/fragennummern.h"
#include "hubfixture.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/neudlg2.h"
#include "platform/sql/sqlquery.h"
#include "platform/ui/modalresponder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <memory>

// The tests drive the main window, the new-survey wizard or single functions against survey files
// in a temporary folder, and then check the outcome in the databases, the ini files and the
// folders. Modal dialogs are handled by a responder that recognises them by their type, while
// message questions are answered with prompt.answer and collected in prompt.asked. The helpers
// work on the global TableForm, so a survey has to be open there before the database is queried.
class FragebogenTest : public HubFixture {
protected:
    // A survey of 4 questions and `antworten` records in daten/, opened in the main window.
    QString survey(int antworten, const QString& name = "umfrage.qdf") {
        const QString p = hubSurvey(name, 4, antworten);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so does
        // not compile in a function that returns a QString.
        EXPECT_TRUE(TableForm->BefragungGeoeffnet());
        return p;
    }
    // TableForm is looked up at each call, so the query goes to the survey open at that moment,
    // also to one that the main window has just created itself.
    QVariant q(const QString& sql, const QVariantList& params = {}) {
        return TableForm->FragenDB().scalar(sql, params);
    }

};

// Runs each row on a survey file of its own, so a password, registration or evaluation set for one
// row cannot reach the next. The row then compares which safety prompts appeared and at which
// level the builder opened: 0 permits structure changes, 1 text corrections.
TEST_F(FragebogenTest, SafetyPromptsDecideTheBuildersLevel) {
    struct Fall {
        const char* name;
        int antworten;
        QString kennwort;
        bool angemeldet;
        bool auswertungen;
        QString sprungbedingungen;
        QStringList knoepfe; // what the safety prompts are answered with, in order
        int antwort;          // the answer to every question
        QString faelle;       // the cases of the safety prompts shown
        int stufe;            // -1: no builder
    };
    // One answer raises no prompt, two raise case 1, an evaluation case 2 and a registration case
    // 3. Choosing structure leads to level 0 in cases 1 and 2, but a registered survey then gets
    // no builder at all. Jump conditions count from five characters on: "3;12" has four and opens
    // at level 0, "3;1-2" has five, raises a question, and the answer no leaves level 1.
    const Fall faelle[] = {
        {"keine Antworten", 0, {}, false, false, {}, {}, mrYes, "", 0},
        {"eine Antwort", 1, {}, false, false, {}, {}, mrYes, "", 0},
        {"zwei Antworten umformulieren", 2, {}, false, false, {}, {"umform"}, mrYes, "1", 1},
        {"zwei Antworten Struktur", 2, {}, false, false, {}, {"struktur"}, mrYes, "1", 0},
        {"zwei Antworten abbrechen", 2, {}, false, false, {}, {"abbrechen"}, mrYes, "1", -1},
        {"richtiges Kennwort", 2, "geheim", false, false, {}, {"kw:geheim"}, mrYes, "1", 0},
        {"falsches Kennwort", 2, "geheim", false, false, {}, {"kw:falsch"}, mrYes, "1", -1},
        {"Kennwort, umformulieren", 2, "geheim", false, false, {}, {"umform"}, mrYes, "1", 1},
        {"angemeldet Struktur", 0, {}, true, false, {}, {"struktur"}, mrYes, "3", -1},
        {"angemeldet umformulieren", 0, {}, true, false, {}, {"umform"}, mrYes, "3", 1},
        {"Auswertungen", 0, {}, false, true, {}, {"struktur"}, mrYes, "2", 0},
        {"Sprungbedingung 4 Zeichen", 0, {}, false, false, "3;12", {}, mrNo, "", 0},
        {"Sprungbedingung 5 Zeichen", 0, {}, false, false, "3;1-2", {}, mrNo, "", 1},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        survey(f.antworten, QStringLiteral("u%1.qdf").arg(++nr));
        TTableForm* tf = TableForm;
        if (!f.kennwort.isEmpty()) {
            TIniFile ini(tf->GetConfigName());
            ini.writeString("security", "structurekw", f.kennwort);
            ASSERT_TRUE(ini.updateFile());
        }
        // The registration is read from a file beside the survey with the same base name, so
        // u9.qdf needs u9.edq.
        if (f.angemeldet) {
            TIniFile edq(QDir(path("daten")).filePath(QStringLiteral("u%1.edq").arg(nr)));
            edq.writeString("DSPInfo", "fbgregistered", "1");
            ASSERT_TRUE(edq.updateFile());
        }
        if (f.auswertungen) {
            // An UPDATE also succeeds when it matches no row, so this relies on evalists already
            // holding one. Without it the expected prompt of case 2 would not appear.
            ASSERT_TRUE(tf->AntwortenDB().exec("UPDATE evalists SET fm_qal = 'sig~v2007.11\r\nAuswertung 1;R1;x\r\n'"));
        }
        if (!f.sprungbedingungen.isEmpty())
            tf->SetInfoMemo("jumpcondis", f.sprungbedingungen);
        prompt.answer = f.antwort;
        QString gezeigt;
        // Stays at -1 unless the responder meets the builder, which is how a cancelled start is
        // told from level 0.
        int stufe = -1;
        QStringList knoepfe = f.knoepfe;
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* s = qobject_cast<TDelAntDlg*>(d)) {
                // The case numbers are appended, so a second prompt would show up as a longer
                // string, for example "13", and fail the comparison.
                gezeigt += QString::number(s->Fall());
                // When the planned answers are used up, a further prompt is cancelled, so an
                // unexpected one ends the command.
                const QString k = knoepfe.isEmpty() ? QStringLiteral("abbrechen") : knoepfe.takeFirst();
                if (k == "struktur")
                    s->DelBtn->click();
                else if (k == "umform")
                    s->EditBtn->click();
                else if (k.startsWith("kw:")) {
                    // The password is entered after the structure button has been pressed.
                    // "kw:geheim" gives "geheim" once the three leading characters are cut off.
                    s->DelBtn->click();
                    s->KWEd->setText(k.mid(3));
                    s->KWOKBtn->click();
                    // A wrong password leaves the dialog open, so it has to be cancelled here or
                    // the modal call would not come back.
                    if (s->isVisible())
                        s->CancelBtn->click();
                } else
                    s->CancelBtn->click();
                return kDialogResult;
            }
            if (auto* b = qobject_cast<TAufbauformneu*>(d)) {
                // The level is taken while the builder is open, and the builder is then left at
                // once so that the command can return.
                stufe = b->Restrictions();
                b->QuitBtnClick();
                return kDialogResult;
            }
            return int(mrCancel);
        });
        dlg->FragebogenBearbeiten(false);
        EXPECT_EQ(gezeigt, f.faelle) << f.name;
        EXPECT_EQ(stufe, f.stufe) << f.name;
        if (f.antworten == 1) {
            // Structure changes at level 0: the one answer goes with the rebuilt answers database.
            EXPECT_EQ(tf->GetAntwortAnzahl(), 0) << f.name;
        }
        // At level 1 the stored records have to survive, in contrast to the rebuild at level 0.
        if (f.stufe == 1 && f.antworten == 2) {
            EXPECT_EQ(tf->GetAntwortAnzahl(), 2) << f.name;
        }
        if (!f.sprungbedingungen.isEmpty() && f.sprungbedingungen.size() >= 5) {
            EXPECT_TRUE(prompt.asked.contains(QStringLiteral(
                "Der Fragebogen enthält eine Fragesteuerung im klassischen Internet-Formular!!\r\nSo sind nur "
                "Textkorrekturen zugelassen.\r\n\r\nFür Strukturänderungen jetzt die Fragesteuerung entfernen?")))
                << f.name;
        }
        // The survey is closed before the next row opens its own, and the collected questions are
        // dropped so that a later row cannot match the text of an earlier one.
        dlg->BefragungSchliessen();
        prompt.asked.clear();
    }
}

TEST_F(FragebogenTest, QuestionNumbersAreRepairedTo1ToN) {
    struct Fall {
        QList<int> vorher;
        int stufe;
        int antwort;
        QList<int> nachher;
        bool gefragt;
    };
    // A number that is unique and within 1 to 4 stays, and the other questions take the free
    // numbers in row order. With 0, 1, 1, 3 the free ones are 2 and 4, so the zero becomes 2 and
    // the second 1 becomes 4; with 1, 9, 9, 2 both nines are too high and become 3 and 4. Level 0
    // repairs without asking; level 1 asks about zeros and duplicates, and no leaves them as they
    // are.
    const Fall faelle[] = {
        {{1, 2, 3, 4}, 0, mrYes, {1, 2, 3, 4}, false},
        {{1, 2, 2, 4}, 0, mrYes, {1, 2, 3, 4}, false},
        {{1, 2, 2, 4}, 1, mrYes, {1, 2, 3, 4}, true},
        {{0, 1, 1, 3}, 0, mrYes, {2, 1, 4, 3}, false},
        {{0, 1, 1, 3}, 1, mrYes, {2, 1, 4, 3}, true},
        {{0, 1, 1, 3}, 1, mrNo, {0, 1, 1, 3}, true},
        {{1, 2, 3, 5}, 1, mrYes, {1, 2, 3, 4}, false}, // a gap is no error
        {{4, 3, 2, 1}, 1, mrYes, {4, 3, 2, 1}, false},
        {{1, 9, 9, 2}, 1, mrYes, {1, 3, 4, 2}, true},
    };
    survey(3);
    TTableForm* tf = TableForm;
    // Nr is what changes, so the rows are identified by RefNrQ. Their order is fixed once, and
    // position i in the lists of a case means the same question before and after.
    QList<int> refs;
    SqlQuery qr(tf->FragenDB(), "SELECT RefNrQ FROM questions ORDER BY rowid");
    ASSERT_TRUE(qr.exec());
    while (qr.next())
        refs << int(qr.intValue(0));
    ASSERT_EQ(refs.size(), 4);
    for (const Fall& f : faelle) {
        // All four numbers are written anew, so a case does not depend on what the previous repair
        // left.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(tf->FragenDB().exec("UPDATE questions SET Nr = ? WHERE RefNrQ = ?", {f.vorher[i], refs[i]}));
        prompt.answer = f.antwort;
        prompt.asked.clear();
        dlg->FrageNummernPruefen(f.stufe);
        QList<int> nachher;
        for (int r : refs)
            nachher << q("SELECT Nr FROM questions WHERE RefNrQ = ?", {r}).toInt();
        EXPECT_EQ(nachher, f.nachher) << f.stufe << " " << f.vorher[0] << f.vorher[1] << f.vorher[2] << f.vorher[3];
        EXPECT_EQ(!prompt.asked.isEmpty(), f.gefragt);
        // Renumbering alone never costs the answers.
        EXPECT_EQ(tf->GetAntwortAnzahl(), 3);
    }
}

TEST_F(FragebogenTest, JumpConditionsAffected) {
    // The semicolon, hyphen, slash and bar all separate numbers, and parts that are not numbers,
    // such as x and abc, drop out. With a semicolon on both sides of every number, a search for
    // ";2;" does not hit the 12.
    EXPECT_EQ(SprungbedingungsNummern("3;1-2/7|12;5|x;abc"), ";3;1;2;7;12;5;");
    // The conditions name 3, 1, 2, 12 and 5. The list "9;4;" shares none of them, while "9;12;"
    // shares 12. In the last call the first two texts differ, which is enough even with an empty
    // list.
    EXPECT_FALSE(SprungbedingungenBetroffen("a3s4", "a3s4", "9;4;", "3;1-2|12;5"));
    EXPECT_TRUE(SprungbedingungenBetroffen("a3s4", "a3s4", "9;12;", "3;1-2|12;5"));
    EXPECT_TRUE(SprungbedingungenBetroffen("a3s4", "a3s5", "", "3;1-2"));

    survey(0);
    TIniFile ini(TableForm->GetConfigName());
    ini.writeString("webform", "jumpcondis", "3;1-2");
    ini.writeString("webform", "abschnitte", "1;3");
    ASSERT_TRUE(ini.updateFile());
    // The condition is stored twice, in the ini file and in the survey's own info memo, and the
    // removal has to clear both.
    TableForm->SetInfoMemo("jumpcondis", "3;1-2");
    prompt.answer = mrYes;
    EXPECT_EQ(dlg->FragesteuerungEntfernen(), mrYes);
    // A new object reads the file again, since the one above was filled before the removal.
    TIniFile danach(TableForm->GetConfigName());
    EXPECT_FALSE(danach.valueExists("webform", "jumpcondis"));
    EXPECT_FALSE(danach.valueExists("webform", "abschnitte"));
    // The default is true, so a false result proves that the key was written and is not just
    // absent.
    EXPECT_FALSE(danach.readBool("webform", "abschnittebilden", true));
    EXPECT_FALSE(danach.readBool("webform", "nurlesensteuerung", true));
    EXPECT_EQ(TableForm->GetInfoMemo("jumpcondis"), "");
}

TEST_F(FragebogenTest, WizardNameFolderAndFinish) {
    TNeuDlgB w;
    w.SetPfad(path("daten"));
    w.NameEd->clear();
    // The name is typed key by key, as a user would enter it, and the space is filtered out on the
    // way.
    QTest::keyClicks(w.NameEd, "Umfrage 2024");
    EXPECT_EQ(w.NameEd->text(), "Umfrage2024");
    // Three steps lead from page 1 to page 4, the folder page, which has index 3 in the notebook.
    for (int i = 0; i < 3; ++i)
        w.nextBtnClick();
    EXPECT_EQ(w.SeitenLbl->text(), "[4 von 5]");
    EXPECT_EQ(w.OrdnerEd->text(), "Umfrage2024");
    // Entering the folder page again takes the changed name as the folder name.
    w.OrdnerEd->setText("anders");
    w.backbtnClick();
    w.NameEd->setText("Zweite");
    w.nextBtnClick();
    EXPECT_EQ(w.OrdnerEd->text(), "Zweite");
    EXPECT_EQ(w.GetFragebogenDateiName(), path("daten/Zweite/Zweite.qdf"));
    w.fertigbtnClick();
    EXPECT_TRUE(w.Erfolg());
    EXPECT_TRUE(QFileInfo(path("daten/Zweite")).isDir());
    EXPECT_EQ(w.Notebook1->currentIndex(), 4);
    EXPECT_EQ(w.Memo1->toPlainText(), "Erfolg: Der gewünschte Ordner wurde angelegt!\nDie neue Befragung liegt dort bereit.");
    EXPECT_EQ(w.fertigbtn->text(), "Beenden");

    // A place where no folder can be made (a file stands in the way).
    writeFile("nurlesen", "x");
    // The target's parent is an ordinary file, so creating a folder below it fails whatever rights
    // the test runs with. Removing write permission would not stop root.
    TNeuDlgB r;
    r.SetPfad(path("nurlesen"));
    r.Notebook1->setCurrentIndex(3);
    r.fertigbtnClick();
    EXPECT_FALSE(r.Erfolg());
    EXPECT_TRUE(r.Memo1->toPlainText().startsWith("Fehler: Der Ordner")) << r.Memo1->toPlainText().toStdString();
    EXPECT_TRUE(r.Memo1->toPlainText().contains("Vielleicht hatten Sie nicht die erforderlichen Rechte"));
    EXPECT_EQ(r.Notebook1->currentIndex(), 4);
}

TEST_F(FragebogenTest, ReplacedSurveyGoesToTheTrash) {
    ASSERT_TRUE(QDir().mkpath(path("daten/Umfrage")));
    // Each file holds its own name as content, so a file found in the trash can be matched to its
    // source.
    for (const char* name : {"Umfrage.qdf", "Umfrage.qda", "Umfrage.cfg", "andere.txt"})
        writeFile(QStringLiteral("daten/Umfrage/") + QLatin1String(name), name);
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash";
    // The refusal comes first because it leaves the files in place for the second pass, which
    // needs them to raise the same question again.
    for (int antwort : {mrNo, mrYes}) {
        TNeuDlgB w;
        w.SetPfad(path("daten"));
        w.NameEd->setText("Umfrage");
        w.Notebook1->setCurrentIndex(3);
        prompt.answer = antwort;
        w.fertigbtnClick();
        EXPECT_EQ(w.Erfolg(), antwort == mrYes);
        EXPECT_EQ(prompt.asked.last(), "Die Befragung Umfrage ist bereits vorhanden\r\n\r\nLöschen?");
        EXPECT_EQ(QFileInfo::exists(path("daten/Umfrage/Umfrage.qda")), antwort == mrNo);
    }
    // The folder itself is not thrown away: a file that does not belong to the survey stays where
    // it was.
    EXPECT_TRUE(QFileInfo::exists(path("daten/Umfrage/andere.txt")));
    EXPECT_EQ(readFile(trash + "/files/Umfrage.qdf"), QByteArray("Umfrage.qdf"));
    EXPECT_TRUE(readFile(trash + "/info/Umfrage.qda.trashinfo").contains("Path=" + QFile::encodeName(path("daten/Umfrage/"))));
}

TEST_F(FragebogenTest, NewSurveyOpensTheBuilderInMode2) {
    int modus = -1, nummer = -1;
    bool bereitGemeldet = false, dateienDa = false;
    // NeueBefragung shows the wizard first and the builder after it, both modally, so one
    // responder serves the two and notes what it finds in each.
    ScopedModalResponder r([&](QDialog* d) {
        if (auto* w = qobject_cast<TNeuDlgB*>(d)) {
            w->NameEd->setText("Neu");
            w->nextBtnClick();
            w->nextBtnClick();
            w->nextBtnClick();
            w->fertigbtnClick();
            // The wizard says the survey is ready only once its files exist.
            bereitGemeldet = w->Memo1->toPlainText().contains("Die neue Befragung liegt dort bereit.");
            dateienDa = QFileInfo::exists(w->GetFragebogenDateiName()) &&
                        QFileInfo::exists(ChangeExtension(w->GetFragebogenDateiName(), ".qda"));
            // After the first click the button has turned into the one that ends the wizard, so
            // this second click closes it.
            w->fertigbtnClick();
            return kDialogResult;
        }
        if (auto* b = qobject_cast<TAufbauformneu*>(d)) {
            modus = b->Editmodus();
            nummer = b->AktSatzNr;
            b->Frage->setPlainText("Wie heißt du?");
            b->close(); // by the frame, without saving
            return kDialogResult;
        }
        return int(mrCancel);
    });
    // Answers no to whatever is asked, including when the builder is closed with the typed
    // question unsaved.
    prompt.answer = mrNo;
    dlg->NeueBefragung();
    EXPECT_TRUE(bereitGemeldet);
    EXPECT_TRUE(dateienDa);
    EXPECT_EQ(modus, 2);
    EXPECT_EQ(nummer, 1);
    const QString qdf = path("daten/Neu/Neu.qdf");
    ASSERT_TRUE(QFileInfo::exists(qdf));
    EXPECT_TRUE(QFileInfo::exists(path("daten/Neu/Neu.qda")));
    EXPECT_EQ(q("SELECT count(*) FROM questions").toInt(), 1);
    EXPECT_EQ(q("SELECT count(*) FROM questions WHERE Status = -1").toInt(), 0);
    EXPECT_EQ(dlg->FBGname->text(), "Neu.qdf");
    EXPECT_TRUE(readFile(path("daten/orvanto4.lru")).contains(QFile::encodeName(qdf)));
}

TEST_F(FragebogenTest, AnAnswersFileLeftBehindDoesNotJoinANewSurvey) {
    // The file has the base name of the survey about to be created, so it would otherwise be taken
    // for that survey's answers.
    writeFile("daten/alt.qda", "Antworten einer anderen Befragung");
    TTableForm tf;
    // FragebogenNeu is called directly on a local form, which shows that clearing the old file
    // away does not depend on the wizard.
    ASSERT_TRUE(tf.FragebogenNeu(path("daten/alt.qdf"), true));
    EXPECT_FALSE(QFileInfo::exists(path("daten/alt.qda")));
    EXPECT_EQ(readFile(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/alt.qda"),
              QByteArray("Antworten einer anderen Befragung"));
}

TEST_F(FragebogenTest, VariablesAreComputedBeforeTheRawDataList) {
    survey(5);
    ASSERT_TRUE(VariablenSpeichern(*TableForm, {{0, "V", "1;2", "Mehrfachwahl;or"}}));
    // The reference number assigned on saving names the variable's column in the answers, R
    // followed by that number, so it has to be read back first.
    const int ref = VariablenLaden(*TableForm).first().refNrQ;
    // The list program is not installed in the test folder, so the command ends with a notice. The
    // values must have been computed by then.
    dlg->UrlistBtnClick();
    EXPECT_EQ(prompt.asked.last(), "Das Programm ^frawdata_view^f ist nicht installiert!");
    SqlDatabase db;
    // A second, read-only connection reads the file as a separate program would, so values that
    // had not been committed would be missing here.
    ASSERT_TRUE(db.open(path("daten/umfrage.qda"), SqlDatabase::OpenMode::ReadOnly));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM answers WHERE R%1 IS NOT NULL").arg(ref)).toInt(), 5);
}
