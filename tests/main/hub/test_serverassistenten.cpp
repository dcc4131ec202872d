// The file server's wizards end to end against the real server on loopback, offscreen with the
// responder: a survey copied onto the server, its collection file taken over in the roles master
// (written back, the collection deleted, the survey copied home) and client (kept in the
// temporary copy), a refused key; the client window's grid and choice; and the survey choice of
// the main window fetching a survey from the server.
#include "common/base/pathutils.h"
#include "common/base/scramble.h"
#include "common/controls/textfolie.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/openseldlg.h"
#include "main/hub/ov_client.h"
#include "main/hub/wizservadd.h"
#include "main/hub/wizservcopy.h"
#include "platform/ui/modalresponder.h"
#include "serverfixture.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Drives the wizards by clicking their buttons while a real server works on the folder server/ of
// the test's temporary folder, and then checks the files and databases on both sides. A test
// usually builds a survey in daten/, copies it onto the server through the copy wizard, writes a
// collection file straight into the server's folder and lets the collection wizard fetch it below
// nutzer/. Server and settings share the key below, and a changed setting is what makes the server
// refuse. Dialogs that block are answered by a responder, which has to exist before the click that
// opens them.
const QString kSchluessel = QStringLiteral("assistent-schluessel");

// The survey module, the key in the settings and the client's default port belong to the whole
// process, so the fixture sets them for each test and takes them back afterwards.
class ServerAssistentTest : public TempDirTest {
protected:
    void SetUp() override {
        TableForm = new TTableForm;
        Settings().serverkey = kSchluessel;
        QDir().mkpath(path(QStringLiteral("server")));
        QDir().mkpath(path(QStringLiteral("nutzer")));
        // The server gets its folder and key when it is made, and its port can be asked for only
        // then, so the default port is set last.
        server_ = std::make_unique<LaufenderServer>(path(QStringLiteral("server")), kSchluessel);
        TOV_TCPClient::VorgabePort = server_->port();
    }
    // Stops the server before the survey module goes, and puts the port back so that a later test
    // does not try to reach a server that has ended.
    void TearDown() override {
        server_.reset();
        delete TableForm;
        TableForm = nullptr;
        Settings().serverkey.clear();
        TOV_TCPClient::VorgabePort = 8092;
    }
    // The survey Umfrage (a, m, F) with two records in daten/, open in the survey module.
    QString befragung() {
        QDir().mkpath(path(QStringLiteral("daten")));
        const QString qdf = path(QStringLiteral("daten/Umfrage.qdf"));
        {
            // A form of its own builds the files and closes them before the shared TableForm opens
            // the same survey.
            TTableForm tf;
            SurveyBuilder b(tf);
            b.create(qdf, {TestFrage{'a', 3}, TestFrage{'m', 1}, TestFrage{'F', 1}});
            b.createAnswers();
            // The second values, 10 and 20, give R2 a sum of 30; the tests that take over lines
            // count on from there.
            b.addRecord({1, 10});
            b.addRecord({2, 20});
            tf.BefragungSchliessen();
        }
        // A third file beside .qdf and .qda, so the copy log has to name it as well.
        writeFile(QStringLiteral("daten/Umfrage.stv"), "Stil");
        TableForm->SetFragebogenDateiName(qdf);
        // The survey is open when the copy wizard starts, so that copying an open survey and
        // connecting it again afterwards is tested too.
        EXPECT_TRUE(TableForm->FragenDBConnect(true));
        return qdf;
    }
    // Copies the survey onto the server through the wizard; `pruefen` looks at the wizard once its
    // log is written.
    void aufServerKopieren(const std::function<void(TServerCopyWizard&)>& pruefen = {}) {
        TServerCopyWizard w;
        w.SetName(QStringLiteral("Umfrage"));
        w.SetQuellOrdner(path(QStringLiteral("daten")));
        w.SetHost(QStringLiteral("127.0.0.1"));
        w.SetPort(server_->port());
        w.show();
        // Goes on to the page with the target folder, which is filled in from the survey's name.
        w.nextBtn->click();
        EXPECT_EQ(w.OrdnerEd->text(), QStringLiteral("Umfrage"));
        // This button does two things in turn: the first click copies and leads to the log on page
        // 2, the second, then labelled "Beenden", closes the wizard.
        w.fertigbtn->click();
        EXPECT_EQ(w.Seite(), 2);
        EXPECT_EQ(
            w.ProtokollZeilen(),
            (QStringList{"Verbindungsversuch", "", "kopiert: ^cUmfrage.qdf^c nach  ^cUmfrage\\Umfrage.qdf^c",
                         "kopiert: ^cUmfrage.qda^c nach  ^cUmfrage\\Umfrage.qda^c",
                         "kopiert: ^cUmfrage.stv^c nach  ^cUmfrage\\Umfrage.stv^c"}));
        EXPECT_FALSE(w.cancelbtn->isEnabled());
        EXPECT_EQ(w.fertigbtn->text(), QStringLiteral("Beenden"));
        // Called before the closing click, while the wizard is still shown and can be grabbed;
        // without a function the step is left out.
        if (pruefen)
            pruefen(w);
        w.fertigbtn->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        // The survey is connected again.
        EXPECT_TRUE(TableForm->FragenDBConnected());
    }
    // Answers the client window: the first row, "Öffnen".
    static ScopedModalResponder ersteZeile() {
        // Works the dialog's own controls, so the real button handlers run. One responder serves
        // both windows: in the main window's choice it first picks the copy from the server and
        // then the row in the client window. Any other dialog is answered with 2.
        return ScopedModalResponder([](QDialog* d) {
            if (auto* c = qobject_cast<TOV_TCPClient*>(d)) {
                c->Grid->selectRow(0);
                c->OeffnenBtn->click();
                return kDialogResult;
            }
            if (auto* o = qobject_cast<TOpenSelDlg*>(d)) {
                o->KopieBtn->setChecked(true);
                o->SpeedButton3Click();
                return kDialogResult;
            }
            return 2;
        });
    }
    // Gives the wizard shown on its first page, with folder, survey, role and server already set;
    // the caller owns it and clicks on from there.
    std::unique_ptr<TServerAddWizard> sammelAssistent(int rolle) {
        auto w = std::make_unique<TServerAddWizard>();
        w->SetOrdner(path(QStringLiteral("nutzer")));
        w->SetBefragung(QStringLiteral("Umfrage"));
        w->SetRolle(rolle);
        w->SetServer(QStringLiteral("127.0.0.1"), server_->port());
        w->show();
        return w;
    }
    // Runs a query on a database below the temporary folder; columns come back joined by "|", as
    // in "5|42.0".
    QString s(const QString& rel, const char* sql) { return sqlite(path(rel), QString::fromUtf8(sql)); }

    TestPrompt prompt_{true};
    std::unique_ptr<LaufenderServer> server_;
};

} // namespace

// The wizard's path in this role: page 5 to choose the survey on the server, page 2 with the
// preview, page 3 with the outcome.
TEST_F(ServerAssistentTest, CopyThenTakeOverAsMaster) {
    befragung();
    aufServerKopieren();
    EXPECT_EQ(s(QStringLiteral("server/Umfrage/Umfrage.qda"), "SELECT count(*) FROM answers"), "2");
    // Three lines with different fields. R2 gains 5 and 7 on top of 30, so 2 + 3 = 5 records with
    // the sum 42 are expected. The second line carries an open text whose line break is written as
    // <CR><LF>, since a real one would end the line.
    writeFile(QStringLiteral("server/Umfrage/Umfrage.dti"),
              "R1:3|R2:5\r\nR1:1|S3:frei<CR><LF>Text~R3:1\r\nR2:7\r\n");

    auto w = sammelAssistent(nmMaster);
    EXPECT_TRUE(w->OeffnenRb->isVisible());
    w->nextBtn->click();
    ASSERT_EQ(w->Seite(), 5);
    {
        // The responder lives only for this click, so it does not answer a dialog that opens
        // later.
        auto r = ersteZeile();
        w->WaehlenBtn->click();
    }
    ASSERT_EQ(w->Seite(), 2) << w->MeldungText->Lines()->Text().toStdString();
    EXPECT_EQ(w->Vorschau->rowCount(), 3);
    // Two columns from the first line: the third question's value falls into the last one.
    EXPECT_EQ(w->Vorschau->columnCount(), 3);
    EXPECT_EQ(w->Vorschau->index(1, 2).data().toString(), QStringLiteral("1 \"frei<CR><LF>Text\""));
    // The first line, R1 then R2, fixes the columns: R2 is column 2, and the 7 lands there
    // although it is the first field of its own line.
    EXPECT_EQ(w->Vorschau->index(2, 2).data().toString(), QStringLiteral("7"));
    w->fertigbtn->click();
    ASSERT_EQ(w->Seite(), 3);
    EXPECT_EQ(w->MeldungTitelLbl->text(), QStringLiteral("Erfolg:"))
        << w->MeldungText->Lines()->Text().toStdString();
    EXPECT_TRUE(w->MeldungText->Lines()->Text().contains(
        QStringLiteral("Es wurden ^c3^c neue Datensätze übernommen.")));
    // Written back, the collection deleted on the server, the survey copied home, the temporary copy gone.
    EXPECT_EQ(
        s(QStringLiteral("server/Umfrage/Umfrage.qda"), "SELECT count(*), sum(coalesce(R2, 0)) FROM answers"),
        "5|42.0");
    // The preview still showed the marks <CR><LF>; in the database they have become a real line
    // break.
    EXPECT_EQ(s(QStringLiteral("server/Umfrage/Umfrage.qda"),
                "SELECT group_concat(R3) FROM openanswers WHERE R3 IS NOT NULL"),
              "frei\r\nText");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("server/Umfrage/Umfrage.dti"))));
    EXPECT_EQ(w->LokalesZiel(), path(QStringLiteral("nutzer/Umfrage/Umfrage.qdf")));
    EXPECT_EQ(s(QStringLiteral("nutzer/Umfrage/Umfrage.qda"), "SELECT count(*) FROM answers"), "5");
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("nutzer/temp/Umfrage"))));
    w->fertigbtn->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // Asked again after the wizard has closed, because its caller needs the path at that point.
    EXPECT_EQ(w->LokalesZiel(), path(QStringLiteral("nutzer/Umfrage/Umfrage.qdf")));
    // The survey module is pointed back at the survey it held before.
    EXPECT_EQ(TableForm->GetFragebogenDateiName(), path(QStringLiteral("daten/Umfrage.qdf")));
}

// A copied file is no error: its log line, marked names included, is drawn in the text's colour,
// not in red.
TEST_F(ServerAssistentTest, TheCopyLogShowsCopiedFilesInTheTextColour) {
    befragung();
    // Runs inside aufServerKopieren with the log on screen. It counts pixels of the drawn picture,
    // because the text of the log would not show a wrong colour.
    aufServerKopieren([](TServerCopyWizard& w) {
        const QImage bild = w.Protokoll->grab().toImage();
        const QColor text = w.Protokoll->palette().color(w.Protokoll->foregroundRole());
        int dunkel = 0;
        int rot = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                // Lightness runs from 0 to 255, so this counts the darker half; it guards the next
                // count, which an empty picture would pass as well.
                dunkel += c.lightness() < 128;
                // Red means at least 61 above both green and blue: (200, 100, 100) counts, while
                // the grey edge of a letter such as (120, 120, 120) does not.
                rot += c.red() > c.green() + 60 && c.red() > c.blue() + 60;
            }
        EXPECT_GT(dunkel, 100); // the lines were drawn
        EXPECT_EQ(rot, 0);
        // The marked names between the ^c signs are drawn in HighColor, so it has to equal the
        // text colour.
        EXPECT_EQ(w.Protokoll->HighColor(), text);
    });
}

TEST_F(ServerAssistentTest, TakeOverAsClientKeepsTheCopyAndABadValueAddsNothing) {
    befragung();
    aufServerKopieren();
    // "4,5" is written with a decimal comma and has to arrive as 4.5: 10 + 20 + 4.5 = 34.5 over
    // four records.
    writeFile(QStringLiteral("server/Umfrage/Umfrage.dti"), "R1:2\r\nR2:4,5\r\n");
    {
        // The block ends the first wizard and its responder before the second round starts on the
        // same temporary folder.
        auto w = sammelAssistent(nmClient);
        EXPECT_FALSE(w->OeffnenRb->isVisible());
        w->nextBtn->click();
        auto r = ersteZeile();
        w->WaehlenBtn->click();
        ASSERT_EQ(w->Seite(), 2);
        w->fertigbtn->click();
        EXPECT_EQ(w->MeldungTitelLbl->text(), QStringLiteral("Erfolg:"));
        w->fertigbtn->click();
    }
    // No write-back in the role client: the records are in the temporary copy, the collection stays.
    EXPECT_EQ(s(QStringLiteral("nutzer/temp/Umfrage/Umfrage.qda"), "SELECT count(*), sum(R2) FROM answers"),
              "4|34.5");
    EXPECT_EQ(s(QStringLiteral("server/Umfrage/Umfrage.qda"), "SELECT count(*) FROM answers"), "2");
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("server/Umfrage/Umfrage.dti"))));

    // A value that is no number names its line; nothing is added and the collection file stays.
    writeFile(QStringLiteral("server/Umfrage/Umfrage.dti"), "R1:2\r\nR2:zwei\r\n");
    // The role master would write back and delete the collection, so this round shows that a bad
    // line stops both.
    auto w = sammelAssistent(nmMaster);
    w->nextBtn->click();
    auto r = ersteZeile();
    w->WaehlenBtn->click();
    ASSERT_EQ(w->Seite(), 2);
    w->fertigbtn->click();
    EXPECT_EQ(w->MeldungTitelLbl->text(), QStringLiteral("Fehler:"));
    EXPECT_TRUE(w->MeldungText->Lines()->Text().contains(QStringLiteral("Zeile 2")));
    EXPECT_EQ(s(QStringLiteral("server/Umfrage/Umfrage.qda"), "SELECT count(*) FROM answers"), "2");
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("server/Umfrage/Umfrage.dti"))));
    // The temporary copy held four records after the first round. Two now means that it was
    // fetched anew and that the good first line was not kept either.
    EXPECT_EQ(s(QStringLiteral("nutzer/temp/Umfrage/Umfrage.qda"), "SELECT count(*) FROM answers"), "2");
}

// Two ways to end on page 3 without data: the survey is there but has no collection file, or the
// server refuses the key.
TEST_F(ServerAssistentTest, ARefusedKeyOrAMissingCollection) {
    befragung();
    aufServerKopieren();
    {
        // No collection file: nothing to take over.
        auto w = sammelAssistent(nmMaster);
        w->nextBtn->click();
        auto r = ersteZeile();
        w->WaehlenBtn->click();
        EXPECT_EQ(w->Seite(), 3);
        EXPECT_TRUE(w->MeldungText->Lines()->Text().contains(
            QStringLiteral("Auf dem Server liegen keine neuen Daten bereit!")));
        w->fertigbtn->click();
        // Closing after an empty collection counts as rejected and gives no local path, so a
        // caller does not open anything.
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_TRUE(w->LokalesZiel().isEmpty());
    }
    // Changed only after the copy, which needed the right key; the running server keeps the key it
    // was started with.
    Settings().serverkey = QStringLiteral("falsch");
    auto w = sammelAssistent(nmMaster);
    w->nextBtn->click();
    // No responder is set here: the refusal reaches the user as a prompt, which prompt_ records.
    w->WaehlenBtn->click();
    EXPECT_EQ(w->Seite(), 3);
    EXPECT_TRUE(
        w->MeldungText->Lines()->Text().contains(QStringLiteral("Es wurde keine Befragung geöffnet!")));
    // Stops the test when nothing was asked, because last() must not be called on an empty list.
    ASSERT_FALSE(prompt_.asked.isEmpty());
    EXPECT_TRUE(prompt_.asked.last().contains(QStringLiteral("\"serverkey\"")))
        << prompt_.asked.last().toStdString();
}

TEST_F(ServerAssistentTest, TheClientWindowListsAndFetches) {
    writeFile(QStringLiteral("server/A/a.qdf"), "x");
    // No port is given to either client in this test, so both use the default port that SetUp took
    // from the server.
    TOV_TCPClient c;
    c.SetHost(QStringLiteral("127.0.0.1"));
    c.SetZielOrdner(path(QStringLiteral("nutzer")));
    // The folder is given without a closing slash and comes back with one.
    EXPECT_EQ(c.GetZielOrdner(), path(QStringLiteral("nutzer/")));
    // Only a.qdf lies on the server, so the filter matches nothing; the listing still succeeds,
    // and opening without a row must leave the first file empty.
    ASSERT_TRUE(c.ListeHolen(QStringLiteral("*.txt")));
    EXPECT_EQ(c.Modell->rowCount(), 0); // a listing without rows
    c.OeffnenBtnClick();
    EXPECT_TRUE(c.GetErsteDatei().isEmpty());

    // The same name with different contents on both sides shows which of the two is left at the
    // end.
    writeFile(QStringLiteral("server/B/b.txt"), "neu");
    writeFile(QStringLiteral("nutzer/B/b.txt"), "alt");
    TOV_TCPClient d;
    d.SetZielOrdner(path(QStringLiteral("nutzer")));
    d.SetHost(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(d.ListeHolen(QStringLiteral("*.txt")));
    ASSERT_EQ(d.Modell->rowCount(), 1);
    EXPECT_EQ(d.Modell->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ordner"));
    EXPECT_EQ(d.Modell->item(0, 1)->text(), QStringLiteral("b.txt"));
    EXPECT_EQ(d.Modell->item(0, 2)->text(), QString());
    // The prompt is answered with no: the fetch reports false and the user's own file keeps its
    // contents.
    prompt_.answer = mrNo;
    d.Grid->selectRow(0);
    EXPECT_FALSE(d.AuswahlHolen());
    EXPECT_EQ(readFile(path(QStringLiteral("nutzer/B/b.txt"))), QByteArray("alt"));
}

TEST_F(ServerAssistentTest, TheSurveyChoiceFetchesFromTheServer) {
    befragung();
    aufServerKopieren();
    // Closes the survey in daten/, so the name checked at the end can only come from the choice
    // made here.
    TableForm->BefragungSchliessen();
    // Program, folders and settings file are all in place before the dialog is made, so that it
    // finds the server's address and the role client there.
    SetSettingsProgram(TSettingsProgram::MainProgram);
    QDir().mkpath(path(QStringLiteral("bin")));
    SetProgramFolder(path(QStringLiteral("bin")));
    SetInstallFolder(path(QStringLiteral("bin")));
    // The key stands in the file in its scrambled form, and no port is named, which leaves the
    // default port set in SetUp.
    writeFile(QStringLiteral("bin/orvanto4.ini"),
              "[data]\r\ndatapath=" + QFile::encodeName(path(QStringLiteral("nutzer"))) +
                  "\r\nnetmode=client\r\nserverip=127.0.0.1\r\nserverkey=" +
                  ScrambleText(kSchluessel).toLatin1() + "\r\n");
    THauptDlg dlg;
    // An empty command line names no survey, so the dialog has to ask for one.
    dlg.SetKommandozeile(QString());
    auto r = ersteZeile();
    EXPECT_TRUE(dlg.BefragungWaehlen()) << prompt_.asked.join(QLatin1Char('|')).toStdString();
    // Here the survey is fetched straight into the user's data folder, not into the temporary copy
    // that the collection wizard works on.
    EXPECT_EQ(TableForm->GetFragebogenDateiName(), path(QStringLiteral("nutzer/Umfrage/Umfrage.qdf")));
    // The name on the server is kept with its backslash and is that of the .stv file, while the
    // survey opened locally is the .qdf.
    EXPECT_EQ(dlg.ServerDateiName, QStringLiteral("Umfrage\\Umfrage.stv"));
    EXPECT_EQ(s(QStringLiteral("nutzer/Umfrage/Umfrage.qda"), "SELECT count(*) FROM answers"), "2");
}
