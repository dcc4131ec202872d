// The management window, the dispatcher, the copy and delete dialogs and the further menu commands
// of the main window, on the offscreen platform. Wizards that other parts of the program bring are
// stubs in the hooks; satellite programs are the argument-recording stub.
#include "common/base/pathutils.h"
#include "common/controls/bilder.h"
#include "common/controls/headerpanel.h"
#include "common/controls/textfolie.h"
#include "common/base/prompt.h"
#include "common/launch/launchargument.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/kopierendlg.h"
#include "main/hub/loeschdlg.h"
#include "main/hub/meldungsform.h"
#include "main/hub/verwaltanschluesse.h"
#include "main/hub/verwaltform.h"
#include "main/hub/version.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/programstart.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "trashhome.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {


// What the management window showed for one button.
QString knopfZustand(QPushButton* b) {
    // The state reads as caption/tag/shown enabled, so "&Kopieren/1/s+" is a button with operation
    // number 1 that is shown and enabled. isHidden() asks about the button itself: unlike
    // isVisible(), it does not count a button as hidden just because its window or page is not on
    // screen.
    return QStringLiteral("%1/%2/%3%4").arg(b->text()).arg(b->property("tag").toInt())
        .arg(b->isHidden() ? "h" : "s").arg(b->isEnabled() ? "+" : "-");
}

} // namespace

// Each test works in a temporary folder of its own: bin/ is the program folder, daten/ the data
// folder, out/ takes the records of started stubs and share/ the trash. The window, the dialogs
// and the hooks meet in the global TableForm, which lives from SetUp to TearDown. It therefore
// outlasts a second starten() within one test, along with any survey still open in it.
class ManagementTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("daten")) && QDir().mkpath(path("out")) &&
                    QDir().mkpath(path("share")));
        // TKopierenDlg takes its hint texts from this file in the program folder. Without it the
        // dialog reports the missing file, which would put an extra message into prompt.asked.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_HUB_SOURCE_DIR "/copyinfos.txt"), path("bin/copyinfos.txt")));
        SetSettingsProgram(TSettingsProgram::MainProgram);
        SetProgramFolder(path("bin"));
        SetInstallFolder(path("bin"));
        SetPrompt(&prompt);
        // The hooks are global. Emptying them here and again in TearDown keeps a lambda of one
        // test, with its references to that test's local variables, from being called in the next.
        VerwaltAnschluesse() = TVerwaltAnschluesse{};
        TableForm = new TTableForm;
        // The program stubs write what they were started with into this folder, one file
        // <program>.args each.
        qputenv("ORV_STUB_OUT", QFile::encodeName(path("out")));
    }
    // The main window goes before TableForm, on which it works. The prompt is a member of the
    // fixture, so the global pointer to it must be cleared before the fixture is destroyed.
    void TearDown() override {
        dlg.reset();
        delete TableForm;
        TableForm = nullptr;
        SetPrompt(nullptr);
        VerwaltAnschluesse() = TVerwaltAnschluesse{};
    }

    // The settings file is on disk before the window is built, and `ini` adds further sections
    // after [data], such as a network role. A test may call this again to start with other
    // settings; the new window is then constructed while the previous one still exists, because
    // the assignment deletes the old one last.
    void starten(const QByteArray& ini = {}) {
        writeFile("bin/orvanto4.ini", "[data]\r\ndatapath=" + QFile::encodeName(path("daten")) + "\r\n" + ini);
        dlg = std::make_unique<THauptDlg>();
        dlg->SetKommandozeile(QString());
        dlg->show();
    }

    // A generated survey daten/<name>/<name>.qdf with `answers` records.
    QString survey(const QString& name, int answers) {
        // The function returns a value, so a failed generation can only be noted with EXPECT;
        // ASSERT needs a void function. The path comes back in either case, and a caller that
        // opens it fails there.
        QDir().mkpath(path("daten/" + name));
        TSurveyGenerator g;
        g.fragen = 4;
        g.antworten = answers;
        const QString p = path("daten/" + name + "/" + name + ".qdf");
        QString error;
        EXPECT_TRUE(g.Generate(p, &error)) << error.toStdString();
        return p;
    }

    // The ASSERT leaves only this helper, so a test goes on after a failed opening. The messages
    // shown so far are printed with the failure because they usually hold the reason.
    void oeffnen(const QString& p) {
        ASSERT_TRUE(dlg->BefragungOeffnen(p, false)) << prompt.asked.join('|').toStdString();
        dlg->KachelnAktualisieren();
    }

    // Installs a program stub under `name` in the program folder.
    void stub(const QString& name) {
        // The stub's record starts with the name it was started under, so one executable can stand
        // for different programs. The copy is given the stub's own rights, which it needs to be
        // started.
        QFile::copy(QStringLiteral(ORV_ARGV_STUB), path("bin/" + name));
        QFile::setPermissions(path("bin/" + name), QFile::permissions(QStringLiteral(ORV_ARGV_STUB)));
    }

    TestPrompt prompt;
    // What the program moves to the trash lands in share/Trash/files, where the delete test looks
    // for it, and not in the trash of the user running the test.
    TrashHome trash_{path("share")};
    std::unique_ptr<THauptDlg> dlg;
};

// ------------------------------------------------------------------------------ management window

TEST_F(ManagementTest, TheManagementWindowFollowsRoleAndSurvey) {
    // Three surveys cover the states the buttons depend on: no answers, three answers, and no
    // answers but a date of fetched web data in the .edq file.
    const QString leer = survey("leer", 0);
    const QString voll = survey("voll", 3);
    const QString web = survey("web", 0);
    writeFile("daten/web/web.edq", "[DSPInfo]\r\nlastData=2026-12-01 10:00\r\n");

    // `rolle` is the index into `rollen` below, an empty `befragung` means that no survey is open,
    // and `seite` is the page asked for, which must also be the one shown.
    struct Fall {
        int rolle;
        QString befragung;
        int seite;
        // Kopieren, Netz, Add, Web, NetzAdd, Gewichten, Variablen, DatenLoesch: "caption/tag/shown enabled"
        QStringList knoepfe;
    };
    // Two buttons change their operation with the role. NetzBtn has number 8 but 11 in role 4;
    // NetzAddBtn has 12 in role 0, 10 in roles 1 and 4, and 9 in roles 2 and 6. Role 2 hides both
    // and leaves them enabled ("h+"), so hidden and enabled are checked apart. The last two
    // buttons need answers: they are enabled for "voll" and disabled for "leer", "web" and no
    // survey.
    const QList<Fall> faelle = {
        {0, {}, 0, {"&Kopieren/1/s+", "im &Netzwerk/8/s-", "aus Ordner/13/s-", "aus dem &Internet/5/s-",
                    "aus Verzeichnis/12/s-", "&Gewichten/3/s+", "&Berechnete Variablen/6/s-", "alle Daten &löschen/7/s-"}},
        {0, leer, 1, {"&Kopieren/1/s+", "im &Netzwerk/8/s+", "aus Ordner/13/s+", "aus dem &Internet/5/s+",
                      "aus Verzeichnis/12/s+", "&Gewichten/3/s+", "&Berechnete Variablen/6/s-", "alle Daten &löschen/7/s-"}},
        {0, voll, 2, {"&Kopieren/1/s+", "im &Netzwerk/8/s+", "aus Ordner/13/s+", "aus dem &Internet/5/s+",
                      "aus Verzeichnis/12/s+", "&Gewichten/3/s+", "&Berechnete Variablen/6/s+", "alle Daten &löschen/7/s+"}},
        // Fetched web data alone: the button follows the menu item, which follows the answers.
        {0, web, 2, {"&Kopieren/1/s+", "im &Netzwerk/8/s+", "aus Ordner/13/s+", "aus dem &Internet/5/s+",
                     "aus Verzeichnis/12/s+", "&Gewichten/3/s+", "&Berechnete Variablen/6/s-", "alle Daten &löschen/7/s-"}},
        {1, {}, 1, {"&Kopieren/1/s+", "im &Netzwerk/8/s-", "aus Ordner/13/s-", "aus dem &Internet/5/s-",
                    "aus Serversammlung/10/s+", "&Gewichten/3/s+", "&Berechnete Variablen/6/s-", "alle Daten &löschen/7/s-"}},
        {2, voll, 0, {"&Kopieren/1/s+", "im &Netzwerk/8/h+", "aus Ordner/13/s+", "aus dem &Internet/5/s+",
                      "im &Netzwerk/9/h+", "&Gewichten/3/s+", "&Berechnete Variablen/6/s+", "alle Daten &löschen/7/s+"}},
        {4, voll, 0, {"&Kopieren/1/s+", "in Serversammlung/11/s+", "aus Ordner/13/s+", "aus dem &Internet/5/s+",
                      "aus Serversammlung/10/s+", "&Gewichten/3/s+", "&Berechnete Variablen/6/s+", "alle Daten &löschen/7/s+"}},
        {6, {}, 3, {"&Kopieren/1/s+", "im &Netzwerk/8/s-", "aus Ordner/13/s-", "aus dem &Internet/5/s-",
                    "im &Netzwerk/9/s+", "&Gewichten/3/s+", "&Berechnete Variablen/6/s-", "alle Daten &löschen/7/s-"}},
    };
    // The position is the role number, so role 4 writes netmode=master. The empty entry only keeps
    // the later names at their numbers.
    const char* rollen[] = {"none", "server", "client", "", "master", "folder", "foldermaster"};
    for (const Fall& f : faelle) {
        starten(QByteArray("[network]\r\nnetmode=") + rollen[f.rolle] + "\r\n");
        if (!f.befragung.isEmpty())
            oeffnen(f.befragung);
        // Kept for the comparison after the window has closed: with a survey open the connection
        // has to come back, without one it has to stay closed.
        const bool verbunden = TableForm->FragenDBConnected();
        QStringList gesehen;
        int seite = -1;
        bool fragenGetrennt = false;
        {
            // ZusatzBtnClick returns only when the management window is closed, so its buttons can
            // be read only from in here, while it is up. Any other dialog is cancelled, which
            // leaves `gesehen` empty and lets the comparison fail.
            ScopedModalResponder r([&](QDialog* d) {
                auto* v = qobject_cast<TVerwaltform*>(d);
                if (!v)
                    return int(mrCancel);
                for (QPushButton* b : {v->KopierBtn, v->NetzBtn, v->AddBtn, v->WebBtn, v->NetzAddBtn, v->GewichtenBtn,
                                       v->VariablenBtn, v->DatenLoeschBtn})
                    gesehen << knopfZustand(b);
                seite = v->PageControl1->currentIndex();
                // The questions database has to be disconnected while the window is up, whatever
                // the state before.
                fragenGetrennt = !TableForm->FragenDBConnected();
                return int(mrCancel);
            });
            dlg->ZusatzBtnClick(f.seite);
        }
        const std::string fall = QStringLiteral("role %1 survey %2").arg(f.rolle).arg(QFileInfo(f.befragung).baseName()).toStdString();
        EXPECT_EQ(gesehen, f.knoepfe) << fall;
        EXPECT_EQ(seite, f.seite) << fall;
        EXPECT_TRUE(fragenGetrennt) << fall;
        // Cancel leaves the connection as it was.
        EXPECT_EQ(TableForm->FragenDBConnected(), verbunden) << fall;
        // TableForm is the same for all cases. Without closing, the survey of one case would still
        // be open in a following case that expects none.
        dlg->BefragungSchliessen();
    }
}

TEST_F(ManagementTest, KeyLettersAndAddOnHeadersPickTheirOperation) {
    TVerwaltform form;
    VerwaltEinrichten(&form, 4);
    form.GewichtenBtn->setEnabled(false);
    // The number 0 stands for a key that picks nothing: "g" belongs to the weighting button, which
    // is disabled below, "x" to no button, and the capital "K" is not taken for "k". In role 4 "v"
    // and "f" give 11 and 10, the numbers the network buttons have in that role.
    const std::pair<const char*, int> tasten[] = {{"k", 1},  {"v", 11}, {"z", 13}, {"i", 5}, {"f", 10},
                                                  {"b", 6},  {"l", 7},  {"g", 0},  {"x", 0}, {"K", 0}};
    // Each key gets a new form, because a form that accepted a key is closed and keeps its number.
    for (const auto& [taste, nummer] : tasten) {
        TVerwaltform f;
        VerwaltEinrichten(&f, 4);
        f.GewichtenBtn->setEnabled(false);
        f.show();
        QTest::keyClicks(&f, QString::fromLatin1(taste));
        EXPECT_EQ(f.Nummer(), nummer) << taste;
        // A key that picks an operation also closes the form as accepted; any other key leaves the
        // result at Rejected, which is the value of an untouched dialog.
        EXPECT_EQ(f.result(), nummer ? int(QDialog::Accepted) : int(QDialog::Rejected)) << taste;
    }
    // A hidden button's key does nothing.
    TVerwaltform client;
    // Role 2 hides the two network buttons but leaves them enabled, so a check of isEnabled()
    // alone would let their keys through.
    VerwaltEinrichten(&client, 2);
    EXPECT_FALSE(client.FormKeyPress("v"));
    EXPECT_FALSE(client.FormKeyPress("f"));

    // The add-on programs: a click on a name picks its number.
    TVerwaltform extras;
    VerwaltSeiteWaehlen(&extras, 3);
    extras.show();
    ASSERT_EQ(extras.ProgrammKarten.size(), 9);
    // The tag of a name is the operation number handed to the dispatcher; 22 is the one that
    // starts OrvMat in a later test.
    EXPECT_EQ(extras.ProgrammKarten.at(1)->property("tag").toInt(), 22);
    QTest::mouseClick(extras.ProgrammKarten.at(1), Qt::LeftButton);
    EXPECT_EQ(extras.Nummer(), 22);
    // Pages beyond "Extras 1" are not chosen by number.
    TVerwaltform seiten;
    // Page 2 is chosen first so that the ignored 5 can be told from a reset to the first page: the
    // index has to stay 2.
    VerwaltSeiteWaehlen(&seiten, 2);
    VerwaltSeiteWaehlen(&seiten, 5);
    EXPECT_EQ(seiten.PageControl1->currentIndex(), 2);
}

TEST_F(ManagementTest, TheConnectionIsRestoredAlsoWhenTheOperationFails) {
    // A hundred records are the least that weighting accepts. With fewer, the dispatcher would
    // turn the call down before the hook that throws is reached.
    const QString p = survey("gross", 100);
    starten();
    oeffnen(p);
    ASSERT_TRUE(TableForm->FragenDBConnected());
    // The table is opened by hand so that the state to be restored holds more than the connection:
    // connected and table open.
    TableForm->TableF.open();
    VerwaltAnschluesse().gewichten = [](QWidget*) { throw std::runtime_error("Assistent abgestürzt"); };
    ScopedModalResponder r([](QDialog* d) {
        // The click handler is given the button that was clicked, so passing GewichtenBtn picks
        // weighting although the handler is named after another button.
        if (auto* v = qobject_cast<TVerwaltform*>(d))
            v->KopierBtnClick(v->GewichtenBtn);
        return kDialogResult;
    });
    // The exception has to reach the caller, and the connection, the open table and the working
    // folder still have to be put back on its way out.
    EXPECT_THROW(dlg->ZusatzBtnClick(2), std::runtime_error);
    EXPECT_TRUE(TableForm->FragenDBConnected());
    EXPECT_TRUE(TableForm->TableF.isOpen());
    EXPECT_EQ(QDir::currentPath() + '/', TableForm->GetFragebogenOrdner());

    // The menu items put back all three connections they found.
    TableForm->TableF.close();
    // Now the state differs from the first run: questions connected, their table closed, answers
    // disconnected. Restoring must bring back closed parts as closed, not simply open everything.
    TableForm->AntwortenDBDisconnect();
    EXPECT_THROW(dlg->KopierenaufDiskette1Click(3), std::runtime_error);
    EXPECT_TRUE(TableForm->FragenDBConnected());
    EXPECT_FALSE(TableForm->TableF.isOpen());
    EXPECT_FALSE(TableForm->AntwortenDBConnected());
}

// ------------------------------------------------------------------------------ dispatcher

TEST_F(ManagementTest, WeightingNeedsAHundredRecords) {
    int aufgerufen = 0;
    bool antwortenOffen = false;
    // The hook notes whether both tables are open at the moment the wizard runs, since they may be
    // closed again when the dispatcher returns.
    VerwaltAnschluesse().gewichten = [&](QWidget*) {
        ++aufgerufen;
        antwortenOffen = TableForm->TableA.isOpen() && TableForm->TableF.isOpen();
    };
    starten();
    // 99 and 100 records stand on the two sides of the limit: the first gives the message and no
    // wizard, the second the wizard and no message.
    oeffnen(survey("klein", 99));
    dlg->VerwaltungAusfuehren(3);
    EXPECT_EQ(aufgerufen, 0);
    ASSERT_FALSE(prompt.asked.isEmpty());
    EXPECT_EQ(prompt.asked.last(), "Eine Gewichtung ist erst ab 100 Datensätze möglich!\r\n\r\nDiese Befragung hat nur "
                                   "99 Datensätze!");

    oeffnen(survey("Gross", 100));
    // The number of messages so far; it has to stay the same through the weighting with 100
    // records and the calls without answers.
    const int meldungen = int(prompt.asked.size());
    dlg->VerwaltungAusfuehren(3);
    EXPECT_EQ(aufgerufen, 1);
    EXPECT_TRUE(antwortenOffen);
    EXPECT_EQ(prompt.asked.size(), meldungen);
    // The label keeps the letters of the name.
    EXPECT_EQ(dlg->FBGname->text(), "Gross.qdf");

    // Without answers nothing happens and nothing is said; number 4 does nothing at all.
    oeffnen(survey("leer", 0));
    dlg->VerwaltungAusfuehren(3);
    dlg->VerwaltungAusfuehren(4);
    EXPECT_EQ(prompt.asked.size(), meldungen);
    EXPECT_EQ(aufgerufen, 1);
}

TEST_F(ManagementTest, WizardsGetTheirFoldersAndNames) {
    starten("[network]\r\nserverip=10.0.0.7\r\n");
    const QString p = survey("Umfrage", 2);
    oeffnen(p);
    TSettings& s = Settings();
    const QString daten = AddBackslash(s.DataFolder);
    // Opening a survey moves DataFolder from the configured daten/ to the survey's own folder. The
    // expected folders below are compared with this value.
    ASSERT_EQ(daten, path("daten/Umfrage/"));
    // An evaluation-settings folder that cannot be written: the data folder keeps the lists.
    s.configpath = path("nicht/da/");

    // The hooks stand in for the wizards and copy what they are handed, so that it can be compared
    // after the dispatcher has returned.
    TNetDupUebergabe dup;
    TNetAddUebergabe add;
    TServerCopyUebergabe copy;
    TDiskAddUebergabe disk;
    VerwaltAnschluesse().netDup = [&](QWidget*, const TNetDupUebergabe& u) { dup = u; };
    VerwaltAnschluesse().netAdd = [&](QWidget*, const TNetAddUebergabe& u) { add = u; };
    VerwaltAnschluesse().serverCopy = [&](QWidget*, const TServerCopyUebergabe& u) { copy = u; };
    VerwaltAnschluesse().diskAdd = [&](QWidget*, const TDiskAddUebergabe& u) { disk = u; };

    dlg->VerwaltungAusfuehren(8);
    EXPECT_EQ(dup.ziel, daten);
    EXPECT_EQ(dup.listenOrdner, daten);
    EXPECT_EQ(dup.unterordner, "Umfrage");
    // Numbers 9, 12 and 13 lead to the same wizard and differ only in nurOrdner: -1, 0 and 1. The
    // folders and names handed over are the same for all three.
    for (const auto& [nummer, nurOrdner] : {std::pair{9, -1}, std::pair{12, 0}, std::pair{13, 1}}) {
        dlg->VerwaltungAusfuehren(nummer);
        EXPECT_EQ(add.nurOrdner, nurOrdner) << nummer;
        EXPECT_EQ(add.befragungsName, "Umfrage");
        EXPECT_EQ(add.unterordner, "Umfrage");
        EXPECT_EQ(add.ordner, daten);
        EXPECT_EQ(add.listenOrdner, daten);
    }
    // A writable evaluation-settings folder keeps the list of network folders.
    QDir().mkpath(path("auswertungen"));
    // Set without a slash at the end and expected with one: the handover completes the folder, so
    // a wizard can append file names directly.
    s.configpath = path("auswertungen");
    dlg->VerwaltungAusfuehren(9);
    EXPECT_EQ(add.listenOrdner, path("auswertungen/"));
    // A folder that does not exist counts as not writable, and the second argument comes back
    // unchanged.
    EXPECT_EQ(SchreibbarerOrdner(path("nicht/da"), "x"), "x");

    dlg->VerwaltungAusfuehren(11);
    EXPECT_EQ(copy.name, "Umfrage");
    EXPECT_EQ(copy.quellOrdner, daten);
    EXPECT_EQ(copy.host, "10.0.0.7");
    // The disk merge's working copies have fixed names: the user's own temporary folder, not the
    // settings' one (a shared data folder's temp/ would be every user's).
    s.temppath = path("tmp");
    s.copypath = path("kopien");
    dlg->VerwaltungAusfuehren(2);
    EXPECT_EQ(disk.tempPfad, GetTempFolder());
    // The disk folder follows the changed setting, while the temporary folder above ignores it.
    EXPECT_EQ(disk.diskPfad, path("kopien/"));

    // A wizard that is not part of the program says so.
    VerwaltAnschluesse().netDup = {};
    dlg->VerwaltungAusfuehren(8);
    EXPECT_EQ(prompt.asked.last(), "Das Kopieren im Netzwerk ist in diesem Programm nicht enthalten.");
}

// The hook plays the wizard twice: first it returns a result, then an empty name for a collection
// without one.
TEST_F(ManagementTest, TheServerCollectionOpensItsResultOrTheSurveyBefore) {
    starten();
    const QString vorher = survey("alt", 2);
    const QString ergebnis = survey("Sammlung", 3);
    oeffnen(vorher);
    TServerAddUebergabe gesehen;
    // The wizard names the answers file (.qda), and the dispatcher opens the questionnaire (.qdf)
    // of the same name. The hook takes `antwort` by reference, so changing it later changes what
    // the second run returns.
    QString antwort = ChangeExtension(ergebnis, "qda");
    VerwaltAnschluesse().serverAdd = [&](QWidget*, const TServerAddUebergabe& u) {
        gesehen = u;
        EXPECT_FALSE(TableForm->GetFragenTableBenannt()); // the survey is closed while the wizard runs
        return antwort;
    };
    dlg->VerwaltungAusfuehren(10);
    EXPECT_EQ(gesehen.befragung, "alt");
    EXPECT_EQ(gesehen.ordner, AddBackslash(Settings().UserFolder));
    // The result keeps the letters of its path.
    EXPECT_EQ(TableForm->GetFragebogenDateiName(), ergebnis);
    EXPECT_EQ(prompt.asked.size(), 0); // the notice is a window, not a message
    // An empty name means there is nothing to open, so the survey open before the call is opened
    // again. By now that is "Sammlung", the result of the first run, not "alt".
    antwort.clear();
    dlg->VerwaltungAusfuehren(10);
    EXPECT_EQ(gesehen.befragung, "Sammlung");
    EXPECT_EQ(TableForm->GetFragebogenDateiName(), ergebnis);
}

TEST_F(ManagementTest, WebDataMessagesAndAddOnPrograms) {
    starten();
    const QString p = survey("web", 2);
    oeffnen(p);
    dlg->VerwaltungAusfuehren(5);
    EXPECT_EQ(prompt.asked.last(), "Die Befragung ist noch nicht auf einem Datensammelpunkt angemeldet!\r\nSie müssen "
                                   "die Befragung im Bereich \"Internet-Formular\" anmelden!");
    // Known on a server but not registered: the question, and on "Nein" nothing more.
    writeFile("daten/web/web.edq", "[DSPInfo]\r\nServerAdress=https://dsp.example\r\nfbgregistered=0\r\n");
    // With "Nein" the question must be the last message, and the menu item for deleting from the
    // collection point must stay disabled.
    prompt.answer = mrNo;
    dlg->VerwaltungAusfuehren(5);
    EXPECT_EQ(prompt.asked.last(), "Die Befragung ist anscheinend nicht auf dem Datensammelpunkt angemeldet!\r\n\r\n"
                                   "Jetzt prüfen, ob die Befragung doch angemeldet ist?");
    EXPECT_FALSE(dlg->VomDatensammelpunktloeschen1->isEnabled());

    // Add-on programs start with the survey and end this program.
    stub("OrvMat");
    dlg->VerwaltungAusfuehren(22);
    // The end is only requested and can be asked for here; the test program itself goes on
    // running.
    EXPECT_TRUE(dlg->EndeAngefordert());
    // The started program runs on its own, so the test has to wait for its record. The record
    // holds the program's name, then its argument.
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path("out/OrvMat.args"))), "OrvMat|" + StartArgumentBilden(p) + "\n");
}

// ------------------------------------------------------------------------------ copy

TEST_F(ManagementTest, CopyDialogGroupsAndHints) {
    // The survey's folder gets a picture, a scan list and a scan folder before the dialog reads
    // it. The picture's ending is in capitals and must still count as "*.bmp".
    const QString p = survey("umfrage", 1);
    writeFile("daten/umfrage/logo.BMP", "bild");
    writeFile("daten/umfrage/liste.abs", "scan");
    QDir().mkpath(path("daten/umfrage/scan"));
    TKopierenDlg k;
    k.SetQuelle(p);
    k.show();
    // The proposal is a sibling of the source: the folder above the survey's own, and its name
    // with "_neu".
    EXPECT_EQ(k.ZielEd->text(), path("daten/"));
    EXPECT_EQ(k.NameEd->text(), "umfrage_neu");
    EXPECT_TRUE(k.ListPnl->isVisible());
    EXPECT_FALSE(k.PageControl1->isTabEnabled(1));

    struct Schritt {
        QToolButton* knopf;
        QStringList auswahl;
        QList<bool> unten; // Fragebogen, Antworten, Scan
    };
    // The steps build on each other in one dialog, so their order matters. "Antworten" also
    // presses "Fragebogen" and ticks *.qdf and *.bmp; a click on "Fragebogen" then releases it and
    // leaves only *.qda; "Scan" adds to that. "Alle" also takes *.edq, which none of the single
    // groups ticks.
    const QList<Schritt> schritte = {
        {k.AntwortenBtn, {"*.qdf", "*.bmp", "*.qda"}, {true, true, false}},
        {k.FragebogenBtn, {"*.qda"}, {false, true, false}}, // "Fragebogen" up leaves "Antworten" down
        {k.ScanBtn, {"*.qda", "*.abs", "[scan]"}, {false, true, true}},
        {k.KeineBtn, {}, {false, false, false}},
        {k.AlleBtn, {"*.qdf", "*.bmp", "*.qda", "*.edq", "*.abs", "[scan]"}, {true, true, true}},
    };
    for (const Schritt& s : schritte) {
        s.knopf->click();
        EXPECT_EQ(k.Auswahl(), s.auswahl) << s.knopf->text().toStdString();
        EXPECT_EQ(QList<bool>({k.FragebogenBtn->isChecked(), k.AntwortenBtn->isChecked(), k.ScanBtn->isChecked()}),
                  s.unten)
            << s.knopf->text().toStdString();
    }
    // The last step ticked everything, so the second page can be reached now; at the start, with
    // nothing ticked, it could not.
    EXPECT_TRUE(k.PageControl1->isTabEnabled(1));

    // Hints: block 0 and 100 always, the pointed group's block beside them.
    k.HinweiseZeigen(2);
    EXPECT_TRUE(k.Textfolie2->Lines()->Text().startsWith("Antworten:"));
    EXPECT_TRUE(k.Textfolie3->Lines()->Text().startsWith("Wählen Sie"));
    EXPECT_TRUE(k.Textfolie1->Lines()->Text().startsWith("Geben Sie Zielort"));
    k.HinweiseZeigen(0);
    EXPECT_TRUE(k.Textfolie2->Lines()->Text().trimmed().isEmpty());

    // Nothing ticked: the page "Ziel" cannot be reached.
    k.KeineBtn->click();
    k.OKBtnClick();
    EXPECT_EQ(k.PageControl1->currentIndex(), 0);
    EXPECT_EQ(prompt.asked.last(), "Zuerst festlegen was kopiert werden soll!");

    // Without the hint file the dialog says so and shows empty hints.
    QFile::remove(path("bin/copyinfos.txt"));
    // A second dialog is needed because the first one has already loaded its hints.
    TKopierenDlg ohne;
    EXPECT_EQ(prompt.asked.last(), "Die Datei fehlt im Programmverzeichnis:\r\n" + QDir::toNativeSeparators(path("bin/copyinfos.txt")));
}

TEST_F(ManagementTest, CopyingTheOpenSurveyOpensTheCopy) {
    if (!toolAvailable("sqlite3"))
        GTEST_SKIP() << "sqlite3 missing";
    const QString p = survey("umfrage", 5);
    writeFile("daten/umfrage/logo.BMP", "bild");
    starten();
    oeffnen(p);
    QStringList auswahl;
    ScopedModalResponder r([&](QDialog* d) {
        auto* k = qobject_cast<TKopierenDlg*>(d);
        if (!k)
            return int(mrCancel);
        k->AntwortenBtn->click();
        auswahl = k->Auswahl();
        // The first press only turns to the target page, where the same button then reads
        // "&Fertig"; StartBtn does the copying.
        k->OKBtnClick(); // "&Weiter"
        EXPECT_EQ(k->OKBtn->text(), "&Fertig");
        EXPECT_EQ(k->QuellLbl->text(), "Quelle: umfrage");
        k->StartBtn->click();
        return kDialogResult;
    });
    dlg->VerwaltungAusfuehren(1);
    EXPECT_EQ(auswahl, QStringList({"*.qdf", "*.bmp", "*.qda"}));
    const QString kopie = path("daten/umfrage_neu/umfrage_neu.qdf");
    EXPECT_EQ(TableForm->GetFragebogenDateiName(), kopie);
    // The three files are the questionnaire, the picture and the answers, one for each ticked
    // pattern.
    EXPECT_EQ(prompt.asked.last(), "Insgesamt ^f3^f Dateien kopiert!");
    EXPECT_TRUE(QFile::exists(path("daten/umfrage_neu/logo.BMP")));
    // The program lets go of the answers file before sqlite3, a process of its own, reads it. The
    // check covers both an intact database file and the number of records.
    TableForm->AntwortenDBDisconnect();
    EXPECT_EQ(sqlite(path("daten/umfrage_neu/umfrage_neu.qda"), "PRAGMA integrity_check;"), "ok");
    EXPECT_EQ(sqlite(path("daten/umfrage_neu/umfrage_neu.qda"), "SELECT count(*) FROM answers;"), "5");
}

TEST_F(ManagementTest, ACopyOntoItselfIsRefusedAndNothingChanges) {
    const QString p = survey("umfrage", 2);
    starten();
    oeffnen(p);
    // The bytes before the attempt, for the comparison at the end: a refused copy must not have
    // rewritten its source.
    const QByteArray vorher = readFile(p);
    bool offen = false;
    ScopedModalResponder r([&](QDialog* d) {
        auto* k = qobject_cast<TKopierenDlg*>(d);
        if (!k)
            return int(mrCancel);
        k->AlleBtn->click();
        // The proposed target folder is daten/, so this name leads to daten/umfrage, the folder of
        // the source itself.
        k->NameEd->setText("umfrage");
        k->StartBtn->click();
        offen = k->isVisible(); // the refused copy leaves the dialog open for another target
        return int(mrCancel);
    });
    dlg->VerwaltungAusfuehren(1);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(prompt.asked.last().startsWith("Der Zielordner ist der Ordner der Befragung selbst.")) << prompt.asked.last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("daten/umfrage_neu")));
    // The listing is sorted by name and shows that the attempt neither removed one of the survey's
    // files nor left another that fits the patterns.
    EXPECT_EQ(QDir(path("daten/umfrage")).entryList({"umfrage.qd?", "umfrage.edq"}, QDir::Files),
              QStringList({"umfrage.edq", "umfrage.qda", "umfrage.qdf"}));
    // Nothing copied: the survey is opened again as it was.
    EXPECT_EQ(TableForm->GetFragebogenDateiName(), p);
    // The survey is open again at this point, so it is disconnected before its file is read as
    // plain bytes.
    TableForm->FragenDBDisconnect();
    EXPECT_EQ(readFile(p), vorher);
}

TEST_F(ManagementTest, SaveAsOpensTheCopyAndEntersItInTheRecentList) {
    const QString p = survey("umfrage", 2);
    starten();
    oeffnen(p);
    bool meldung = false;
    // Two kinds of window come up here, the copy dialog and a notice. The notice is confirmed and
    // remembered, because the test requires that it was shown.
    ScopedModalResponder r([&](QDialog* d) {
        if (qobject_cast<TMeldungsForm*>(d)) {
            meldung = true;
            return int(mrOk);
        }
        auto* k = qobject_cast<TKopierenDlg*>(d);
        if (!k)
            return int(mrCancel);
        k->AlleBtn->click();
        // The target folder does not exist yet. The name serves for both the new folder and the
        // files in it: ablage/Kopie_2/Kopie_2.qdf.
        k->ZielEd->setText(path("ablage"));
        k->NameEd->setText("Kopie_2");
        k->StartBtn->click();
        return kDialogResult;
    });
    dlg->Speichernunter1Click();
    const QString kopie = path("ablage/Kopie_2/Kopie_2.qdf");
    EXPECT_EQ(TableForm->GetFragebogenDateiName(), kopie);
    EXPECT_TRUE(meldung);
    ASSERT_FALSE(dlg->ZuletztMenues().isEmpty());
    // The full path of a recent survey is in the tooltip of its menu item, and the newest comes
    // first.
    EXPECT_EQ(dlg->ZuletztMenues().first()->toolTip(), kopie);
}

// ------------------------------------------------------------------------------ delete

TEST_F(ManagementTest, DeleteDialogPartsAndSources) {
    // `bereiche` and `quellen` are bit masks of what the survey holds, and `ohneQuelle` says
    // whether it has records without a source. The check boxes belong to a dialog that is created
    // per case, so a case holds a function that picks them from the dialog and not the boxes
    // themselves.
    struct Fall {
        int bereiche, quellen;
        bool ohneQuelle;
        QList<QCheckBox*> (*ankreuzen)(TLoeschDlg&);
        int erwartet;
    };
    // Internet and list make 1 + 8 = 9. If these are all the sources present, ticking both means
    // everything and gives 15; with records that have no source it stays 9, so that those are
    // kept. Ticking "Alle" and then the scanner narrows the choice to 2, while "Alle" ticked last
    // gives 15. No tick gives 0.
    const Fall faelle[] = {
        {1, 9, false, [](TLoeschDlg& d) { return QList<QCheckBox*>{d.InternetCbx, d.ListeCbx}; }, 15},
        {1, 9, true, [](TLoeschDlg& d) { return QList<QCheckBox*>{d.InternetCbx, d.ListeCbx}; }, 9},
        {1, 15, false, [](TLoeschDlg& d) { return QList<QCheckBox*>{d.AlleCbx, d.ScannerCbx}; }, 2},
        {1, 2, false, [](TLoeschDlg& d) { return QList<QCheckBox*>{d.AlleCbx, d.ScannerCbx}; }, 15},
        {1, 9, true, [](TLoeschDlg& d) { return QList<QCheckBox*>{d.InternetCbx, d.AlleCbx}; }, 15},
        {1, 9, false, [](TLoeschDlg&) { return QList<QCheckBox*>{}; }, 0},
    };
    for (const Fall& f : faelle) {
        TLoeschDlg d;
        d.SetVorhandeneBereiche(f.bereiche);
        d.SetVorhandeneQuellen(f.quellen);
        d.SetOhneQuelle(f.ohneQuelle);
        d.show();
        // The sources concern only the answers, so their panel is shown just while the box for
        // deleting answers is ticked.
        EXPECT_FALSE(d.QuellPnl->isVisible());
        d.DelDatenCbx->click();
        EXPECT_TRUE(d.QuellPnl->isVisible());
        // The boxes are clicked in the order of the list, which decides the result where "Alle" is
        // among them.
        for (QCheckBox* c : f.ankreuzen(d))
            c->click();
        EXPECT_EQ(d.GetQuellen(), f.erwartet) << f.quellen << " " << f.ohneQuelle;
        EXPECT_EQ(d.GetBereiche(), 1);
        d.DelDatenCbx->click();
        EXPECT_FALSE(d.QuellPnl->isVisible());
    }
    TLoeschDlg d;
    // Parts 1 and 4 without 2, sources 1 and 8 without 2 and 4: a box is enabled only if its bit
    // is set.
    d.SetVorhandeneBereiche(1 | 4);
    d.SetVorhandeneQuellen(1 | 8);
    EXPECT_EQ(QList<bool>({d.DelDatenCbx->isEnabled(), d.AuswertCbx->isEnabled(), d.VariablenCbx->isEnabled(),
                           d.InternetCbx->isEnabled(), d.ScannerCbx->isEnabled(), d.InterviewCbx->isEnabled(),
                           d.ListeCbx->isEnabled()}),
              QList<bool>({true, false, true, true, false, false, true}));
}

TEST_F(ManagementTest, DeletingAsksOnceKeepsEverythingOnNoAndKeepsRecordsWithoutASource) {
    if (!toolAvailable("sqlite3"))
        GTEST_SKIP() << "sqlite3 missing";
    QDir().mkpath(path("daten/quellen"));
    const QString p = path("daten/quellen/quellen.qdf");
    {
        // The builder works on a TTableForm of its own, which is gone at the end of the block,
        // before the main window opens the same survey.
        TTableForm tf;
        SurveyBuilder b(tf);
        b.createTyped(p, "aws");
        // Five records: two from source 1, two from source 8 and one without a source.
        for (int quelle : {1, 1, 8, 8, 0})
            b.addRecord({1, 1, 2}, 0, quelle);
    }
    const QString qda = ChangeExtension(p, "qda");
    // Counts the records that fit the condition, "1" meaning all of them. The answers connection
    // is closed first because sqlite3 reads the file from outside the program.
    auto zahl = [&](const QString& where) {
        TableForm->AntwortenDBDisconnect();
        return sqlite(qda, "SELECT count(*) FROM answers WHERE " + where + ";");
    };
    starten();
    oeffnen(p);
    int dialoge = 0;
    ScopedModalResponder r([&](QDialog* d) {
        auto* l = qobject_cast<TLoeschDlg*>(d);
        if (!l)
            return int(mrCancel);
        ++dialoge;
        // No record has the scanner as its source, so its box has to be disabled.
        EXPECT_FALSE(l->ScannerCbx->isEnabled());
        l->DelDatenCbx->click();
        l->InternetCbx->click();
        l->ListeCbx->click();
        l->OKBtn->click();
        return kDialogResult;
    });
    prompt.answer = mrNo;
    dlg->VerwaltungAusfuehren(7);
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(prompt.asked.last(), "Sollen ausgewählte Antworten aus \r\n\r\nquellen.qdf\r\n\r\ngelöscht werden?");
    EXPECT_EQ(zahl("1"), "5");
    // After "Nein" not even the copy made before a deletion may exist.
    EXPECT_FALSE(QDir(path("share/Trash/files")).exists());

    prompt.answer = mrYes;
    dlg->VerwaltungAusfuehren(7);
    // The ticked sources 1 and 8 take four of the five records. They are all the sources there
    // are, but the record without one keeps the choice from turning into "everything", so it
    // stays.
    EXPECT_EQ(zahl("1"), "1");
    EXPECT_EQ(zahl("quelle = 0"), "1");
    // The trash holds the answers file as it was before the deletion, with all five records.
    EXPECT_EQ(sqlite(path("share/Trash/files/quellen (vor dem Löschen).qda"), "SELECT count(*) FROM answers;"), "5");
}

// ------------------------------------------------------------------------------ further commands

TEST_F(ManagementTest, TheQuestionnaireBrowserStartsAndThisProgramEnds) {
    starten();
    stub("quest_browser");
    prompt.answer = mrYes;
    dlg->BrowserBtnClick();
    EXPECT_EQ(prompt.asked.last(), "Jetzt den Fragebogen-Browser starten\r\nund Orvanto beenden?");
    EXPECT_TRUE(dlg->EndeAngefordert());
    EXPECT_TRUE(QString::fromUtf8(waitForRecord(path("out/quest_browser.args"))).startsWith("quest_browser|"));
}

TEST_F(ManagementTest, UpdaterAndDocumentViewerGetTheirArguments) {
    starten();
    // No updater is in the program folder yet: the window says so and must not end, as it does
    // further down once the stub is there.
    dlg->Updatessuchen1Click();
    EXPECT_EQ(prompt.asked.last(), "Das Programm  orvupdate  ist nicht installiert!");
    EXPECT_FALSE(dlg->EndeAngefordert());

    stub("orvdocs");
    dlg->AnleitbtnClick();
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path("out/orvdocs.args"))),
              "orvdocs|1;1;" + ProgrammVersion + "|" + GetWindowsUserName() + "|" + GetRegistryComputerName() + "\n");

    // Without internet the viewer works offline, and the document service only warns.
    starten("[internet]\r\nintranet=1\r\n");
    // The old record has to go first, or waitForRecord could return the line of the previous
    // start.
    QFile::remove(path("out/orvdocs.args"));
    dlg->AnleitbtnClick();
    // The second field is 0 where the start with internet had 1.
    EXPECT_TRUE(QString::fromUtf8(waitForRecord(path("out/orvdocs.args"))).startsWith("orvdocs|1;0;"));
    dlg->DokumentServiceStarten();
    EXPECT_EQ(prompt.asked.last(), "Orvanto hat keinen Zugang zum öffentlichen Internet!\r\nDie Anleitungen können "
                                   "deshalb nicht aktualisiert werden.");
    Settings().intranet = false; // a later read keeps the value; the test puts it back
    // "Anleitungen aktualisieren" starts the document viewer's document service.
    QFile::remove(path("out/orvdocs.args"));
    dlg->DokumentServiceStarten();
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path("out/orvdocs.args"))),
              "orvdocs|1;1;" + ProgrammVersion + "|" + GetWindowsUserName() + "|" + GetRegistryComputerName() +
                  "|--aktualisieren\n");
    QFile::remove(path("bin/orvdocs"));
    dlg->DokumentServiceStarten();
    EXPECT_EQ(prompt.asked.last(), "Datei wurde nicht gefunden.");

    // The name has a space in it, so the record also shows that such a path arrives as
    // StartArgumentBilden forms it. The survey is closed before the updater starts.
    const QString p = survey("meine umfrage", 2);
    oeffnen(p);
    stub("orvupdate");
    dlg->Updatessuchen1Click();
    EXPECT_TRUE(dlg->EndeAngefordert());
    EXPECT_FALSE(TableForm->GetFragenTableBenannt());
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path("out/orvupdate.args"))),
              "orvupdate|" + StartArgumentBilden(p) + "\n");
}

TEST_F(ManagementTest, LevelsKeysHintPauseAndHelpTopics) {
    starten();
    EXPECT_TRUE(dlg->Stufenbtn4->isChecked());
    // The loop ends at level 4, so the menu item for level 1 that follows has a visible change to
    // make.
    for (int n = 1; n <= 4; ++n) {
        QTest::keyClick(dlg.get(), char('0' + n), Qt::AltModifier);
        const QList<QToolButton*> knoepfe = {dlg->StufenBtn1, dlg->StufenBtn2, dlg->StufenBtn3, dlg->Stufenbtn4};
        EXPECT_TRUE(knoepfe.at(n - 1)->isChecked()) << n;
    }
    // A disabled action ignores trigger(), so the test enables the menu items itself instead of
    // depending on the state the window gave them.
    dlg->einfach1->setEnabled(true);
    dlg->einfach1->trigger();
    EXPECT_TRUE(dlg->StufenBtn1->isChecked());
    EXPECT_EQ(dlg->StufenShape->property("tag").toInt(), 1);
    dlg->komplett1->setEnabled(true);
    dlg->komplett1->trigger();
    EXPECT_TRUE(dlg->Stufenbtn4->isChecked());
    EXPECT_EQ(dlg->Auswertungsstufe, 4);

    EXPECT_FALSE(dlg->HintPnl->isVisible());
    // Switching the hints off is done with a very long pause of 32000, not with a separate flag.
    const std::pair<QPushButton*, int> hints[] = {{dlg->HintOffBtn, 32000}, {dlg->HintSofortBtn, 0}, {dlg->Hint1SecBtn, 1000}};
    for (const auto& [knopf, ms] : hints) {
        knopf->click();
        EXPECT_EQ(HinweisPause(), ms);
    }

    QList<int> themen;
    // The handler is global and refers to the local list, so the previous one is put back before
    // the test ends. The topics are recorded in the order of the clicks and compared as one list.
    const HelpHandler vorher = SetHelpHandler([&](int t) { themen << t; });
    dlg->G1->trigger();
    dlg->Tipps1->trigger();
    dlg->TechnischeHinweise1->trigger();
    dlg->HilfeBtn->click();
    TVerwaltform v;
    v.HelpBtn->click();
    TKopierenDlg k;
    k.HelpBtn->click();
    SetHelpHandler(vorher);
    EXPECT_EQ(themen, QList<int>({1, 49, 67, 1, 21, 24}));
}

TEST_F(ManagementTest, EveryTileAndButtonPictureComesFromTheOneSet) {
    const QStringList namen = OrvBildNamen();
    // Guards the loop below, which would pass without drawing anything if the list of names were
    // empty.
    ASSERT_GE(namen.size(), 40);
    // Every picture draws without a complaint of the SVG renderer (a part it cannot draw is left out).
    static QStringList klagen;
    // The list is static because a Qt message handler is a plain function and its lambda cannot
    // capture anything. A static list outlives the test, so it is emptied before use.
    klagen.clear();
    const QtMessageHandler vorherigeAusgabe = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        klagen << text;
    });
    for (const QString& name : namen)
        for (int groesse : {16, 32, 48, 96}) {
            // Drawn at the size asked for, not scaled from another size.
            const QPixmap bild = OrvBild(name).pixmap(groesse, groesse);
            EXPECT_EQ(bild.size(), QSize(groesse, groesse)) << name.toStdString() << " " << groesse;
        }
    // The handler catches the messages of the whole program, so it is taken out again before the
    // window starts and adds messages of its own.
    qInstallMessageHandler(vorherigeAusgabe);
    EXPECT_TRUE(klagen.isEmpty()) << klagen.join(u'\n').toStdString();
    EXPECT_TRUE(OrvBild("gibt_es_nicht").isNull());

    starten();
    const std::pair<QAbstractButton*, const char*> knoepfe[] = {
        {dlg->NeuBtn, "neu"},          {dlg->OpenBtn, "oeffnen"},      {dlg->KopierenBtn, "kopieren"},
        {dlg->ChartBtn, "charts"},     {dlg->BrowserBtn, "browser"},   {dlg->ServiceBtn, "service"},
        {dlg->HilfeBtn, "hilfe"},      {dlg->QuitBtn, "ende"},         {dlg->ImpressumBtn, "info"},
        {dlg->Anleitbtn, "anleitungen"}};
    // Icons cannot be compared directly, so both are drawn at the same size and compared pixel by
    // pixel.
    for (const auto& [knopf, name] : knoepfe)
        EXPECT_EQ(knopf->icon().pixmap(44, 44).toImage(), OrvBild(name).pixmap(44, 44).toImage()) << name;
}

TEST_F(ManagementTest, CleaningTheDatabasesRepairsTheOpenSurvey) {
    if (!toolAvailable("sqlite3"))
        GTEST_SKIP() << "sqlite3 missing";
    const QString p = survey("umfrage", 2);
    // A scale question cannot have "other": a flag left over from an older version.
    sqlite(p, "UPDATE questions SET Sonstiges = 1 WHERE Typ = 's';");
    // Makes sure that the survey has a scale question and that the flag was set. Otherwise the
    // final count of 0 would hold without any repair.
    ASSERT_NE(sqlite(p, "SELECT count(*) FROM questions WHERE Typ = 's' AND Sonstiges <> 0;"), "0");
    starten();
    oeffnen(p);
    dlg->Datenbankbereinigen1Click();
    // The survey is closed before sqlite3 reads the questions, so the count comes from the file
    // and not from what the program still holds.
    dlg->BefragungSchliessen();
    EXPECT_EQ(sqlite(p, "SELECT count(*) FROM questions WHERE Typ = 's' AND Sonstiges <> 0;"), "0");
}
