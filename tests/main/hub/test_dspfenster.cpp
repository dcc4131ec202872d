// The data collection point windows and commands of the main program on the offscreen platform,
// answered by the modal responder, against the loopback double.
#include "dsphubtest.h"
#include "testprompt.h"
#include "common/base/pathutils.h"
#include "common/base/scramble.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/hub/changepw.h"
#include "main/hub/dspzusatzdlg.h"
#include "common/dspfenster/dsptexte.h"
#include "main/hub/fraboservice.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/mailanadminform.h"
#include "common/dspfenster/pwdlg.h"
#include "common/dspfenster/uwizdspdeldlg.h"
#include "main/hub/wizservice.h"
#include "platform/net/httpclient.h"
#include "platform/net/httpexecutor.h"
#include "platform/net/netwaitdialog.h"
#include "platform/ui/modalresponder.h"
#include "tempdir.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/fixtures/dsp/dspsurveyfiles.h"
#include "tooltest.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

namespace {
// The tests press the buttons of the dialogs as a user would and compare three things: what the
// dialog shows, what the server double recorded, and what is left in the survey's files. The
// fixture registers one survey with two records on the double; most tests then write matching
// local files, install a modal responder and run the dialog. The responder has to exist before
// RunModal starts, because it acts while the dialog is open. Message texts collect in
// prompt_.asked, and settings are global, so each test sets those it depends on.
const QString kPw = QString::fromUtf8("bef&pw ä");
// Both passwords contain characters with a meaning in form data or URLs, so one sent without
// encoding would arrive changed.
const QString kSpw = QStringLiteral("server#pw1");
} // namespace

class DspWindowTest : public DspHubTest {
protected:
    void SetUp() override {
        DspHubTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the lines below would use a double that may not have started.
        if (HasFatalFailure())
            return;
        dsp_->survey("Umfrage", kPw, kSpw, {"1;2", "3;4"});
        files_.folder = path("daten") + "/";
        base_ = dsp_->url("https", "/dsp/");
    }

    TDspSurveyFiles files_;
    QString base_;
};

TEST_F(DspWindowTest, DeleteWizardFillsClassOFromSettingsAndUnregistersAnUnknownSurvey) {
    // Both passwords are left empty in the files, so the values seen in the wizard can come only
    // from the settings below.
    files_.write(base_, "Umfrage", QString(), QString(), "o");
    DspSettings().LocalAccessValue = "lokal-zugang";
    DspSettings().LocalSurveyPassword = "fuell6";
    dsp_->control({{"cmd", "reset"}}); // the DSP does not know the survey
    TUWizDSPdelDLG wiz;
    wiz.SurveyPath = files_.qdf();
    wiz.SetProxy(false, 1081);
    int ergebnis = 0;
    {
        // "Weiter" leads to page 2, where the fields are already filled. The first click on
        // "Fertig" runs the deletion and renames the button, the second closes the wizard.
        ScopedModalResponder responder([&](QDialog* d) {
            auto* w = qobject_cast<TUWizDSPdelDLG*>(d);
            w->WeiterBtnClick();
            EXPECT_EQ(w->ServerPWEd->text(), QString("lokal-zugang"));
            EXPECT_EQ(w->DatenPwEd->text(), QString("fuell6"));
            EXPECT_EQ(w->ServerEd->text(), base_);
            EXPECT_EQ(w->ServerFbgNameEd->text(), QString("Umfrage"));
            EXPECT_EQ(w->PageLbl->text(), QString("[2 von 3]"));
            w->allesRbn->setChecked(true);
            w->FertigBtnClick();
            EXPECT_EQ(w->FertigBtn->text(), QString("schließen"));
            w->FertigBtnClick();
            return kDialogResult;
        });
        ergebnis = RunModal(&wiz);
    }
    EXPECT_EQ(prompt_.asked.value(0), QString("Die Befragung auf dem DSP endgültig löschen?"));
    // A survey the DSP does not know still counts as done: the result is 8 and not the 2 of a
    // failed run, and the local file is marked as not registered.
    EXPECT_EQ(ergebnis, 8);
    EXPECT_TRUE(wiz.LogMemo->toPlainText().contains("existiert nicht"));
    const QJsonObject r = dsp_->requests().last().toObject();
    EXPECT_EQ(r["script"].toString(), QString("ovloesch.php"));
    // The server password travels in the field TPassworts; for class o it is the local access
    // value from the settings.
    EXPECT_EQ(RecordedField(r, "TPassworts"), QString("lokal-zugang"));
    const ToolResult reg = runTool("crudini", {"--get", files_.edq(), "DSPInfo", "fbgregistered"});
    EXPECT_EQ(reg.out.trimmed(), QByteArray("0"));
}

TEST_F(DspWindowTest, DeleteWizardKeepsTheSurveyOnAFailure) {
    files_.write(dsp_->url("https_expired", "/dsp/"), "Umfrage", kSpw, kPw, "z");
    // Taken after the files are written and before the wizard runs, so any file it touches, adds
    // or removes changes the comparison at the end.
    const auto before = FolderHashes(files_.folder);
    TUWizDSPdelDLG wiz;
    wiz.SurveyPath = files_.qdf();
    ScopedModalResponder responder([&](QDialog* d) {
        auto* w = qobject_cast<TUWizDSPdelDLG*>(d);
        w->WeiterBtnClick();
        EXPECT_EQ(w->ServerPWEd->text(), kSpw); // class z: the stored server password
        w->FertigBtnClick();
        EXPECT_TRUE(w->LogMemo->toPlainText().contains("das Zertifikat ist abgelaufen"));
        // The log is shown to the user and must not reveal the password that was sent.
        EXPECT_FALSE(w->LogMemo->toPlainText().contains(kSpw));
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&wiz), 2); // nothing changed
    EXPECT_EQ(FolderHashes(files_.folder), before);
}

// The hint panel takes 80 pixels: 288 with a hint, 208 without one. The tick for plain text is
// checked on the second field, so it has to act on more than the first.
TEST_F(DspWindowTest, PasswordDialogHeights) {
    for (const bool hint : {false, true}) {
        TPwDlg dlg;
        dlg.SetHinweis(hint ? QStringLiteral("Bitte die Kennwörter eingeben.") : QString());
        dlg.show();
        EXPECT_EQ(dlg.height(), hint ? 288 : 208);
        EXPECT_EQ(dlg.HinweisPanel->isVisible(), hint);
        EXPECT_EQ(dlg.PwEd->echoMode(), QLineEdit::Password);
        dlg.KlartextChk->setChecked(true);
        EXPECT_EQ(dlg.ServerPwEd->echoMode(), QLineEdit::Normal);
    }
}

TEST_F(DspWindowTest, ChangePasswordButtonAndVersions) {
    // The first row satisfies every rule, each later row breaks one: the new passwords differ, the
    // survey is no .qdf, the server password has 4 characters instead of 5, the old one 3 instead
    // of 4, the new one 4 instead of 5.
    struct Case {
        QString survey, server, old, neu1, neu2;
        bool enabled;
    } cases[] = {
        {"a.qdf", "12345", "1234", "abcde", "abcde", true},
        {"a.qdf", "12345", "1234", "abcde", "abcdf", false},
        {"a.qdx", "12345", "1234", "abcde", "abcde", false},
        {"a.qdf", "1234", "1234", "abcde", "abcde", false},
        {"a.qdf", "12345", "123", "abcde", "abcde", false},
        {"a.qdf", "12345", "1234", "abcd", "abcd", false},
    };
    // One dialog goes through all rows, so the button also has to go off again after the first row
    // enabled it.
    Tchangepw dlg;
    for (const Case& c : cases) {
        dlg.FbgNameEd->setText(c.survey);
        dlg.ServerPWed->setText(c.server);
        dlg.PWed->setText(c.old);
        dlg.NeuPWEd1->setText(c.neu1);
        dlg.NeuPWEd2->setText(c.neu2);
        EXPECT_EQ(dlg.AendernBtn->isEnabled(), c.enabled) << c.neu2.toStdString();
    }
    EXPECT_EQ(dlg.NeuPWEd1->echoMode(), QLineEdit::Password);

    // The limit is 6.4. Letters behind the number do not count, so "6.4a" passes, and a text
    // without a number is treated as too old.
    struct Version {
        QString text;
        bool closes;
    } versions[] = {{"6.3.2", true}, {"6.4", false}, {"7", true}, {"6.4a", false}, {"DSPtyp unbekannt", true}};
    files_.write(base_, "Umfrage", kSpw, QString());
    for (const Version& v : versions) {
        SCOPED_TRACE(v.text.toStdString());
        EXPECT_EQ(DspVersionsnummer(v.text) < 6.4, v.closes);
        dsp_->set("version", "OK Ver:" + v.text);
        prompt_.asked.clear();
        Tchangepw d;
        d.SurveyPath = files_.qdf();
        // the dialog closes itself by timer when the DSP is too old; 102 means it stayed open
        ScopedModalResponder responder([&](QDialog* w) {
            // The dialog closes through its own timer, which needs a running event loop. Waiting
            // 700 ms in a local loop lets that timer fire before the visibility is read.
            QEventLoop loop;
            QTimer::singleShot(700, &loop, &QEventLoop::quit);
            loop.exec();
            // 100 is added so that the test's own end (2 + 100 = 102) cannot be taken for a normal
            // cancel (2).
            return w->isVisible() ? int(mrCancel) + 100 : kDialogResult;
        });
        const int result = RunModal(&d);
        EXPECT_EQ(result != 102, v.closes);
        EXPECT_EQ(!prompt_.asked.isEmpty(), v.closes);
        // The version label is filled in both cases, also when the dialog closes itself.
        EXPECT_TRUE(d.DSPtypLbl->text().endsWith("DSP Version: " + v.text));
    }
}

TEST_F(DspWindowTest, ChangePasswordSendsAndFinishes) {
    files_.write(base_, "Umfrage", kSpw, QString());
    Tchangepw dlg;
    dlg.SurveyPath = files_.qdf();
    // The same button has two roles: the first click sends the change and turns it into "Fertig",
    // the second closes with mrOk.
    ScopedModalResponder responder([&](QDialog*) {
        dlg.ServerPWed->setText(kSpw);
        dlg.PWed->setText(kPw);
        dlg.NeuPWEd1->setText("neu&pw;1");
        dlg.NeuPWEd2->setText("neu&pw;1");
        dlg.AendernBtnClick();
        EXPECT_EQ(dlg.AendernBtn->text(), QString("Fertig"));
        EXPECT_TRUE(dlg.Memo1->toPlainText().startsWith("Das Kennwort wurde geändert."));
        dlg.AendernBtnClick();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&dlg), int(mrOk));
    // Asks the double for its stored password instead of trusting the dialog's message. The "&"
    // and ";" must have arrived as part of the value.
    EXPECT_EQ(dsp_->control({{"cmd", "state"}})["surveys"].toObject()["Umfrage"].toObject()["pw"].toString(),
              QString("neu&pw;1"));
}

TEST_F(DspWindowTest, AdminMessageShowsTheReplyOrWarns) {
    // An empty answer leaves the double's normal reply in place. An empty body stands for a DSP
    // that has no script for messages, and status 500 for a server error.
    struct Case {
        QJsonObject answer;
        QString shown;
    } cases[] = {
        {{}, "OK, die Nachricht wurde gesendet.\r\nDanke!"},
        {{{"body", ""}}, "Der Datensammelpunkt ist nicht aktuell!\r\nEr ist nicht für Nachrichten vorbereitet!"},
        {{{"status", 500}}, QString("Der Server localhost:%1 meldet einen Fehler (HTTP-Status 500).").arg(dsp_->port("https"))},
    };
    for (const Case& c : cases) {
        // Scripted answers stay until they are removed, so the one from the previous row must go
        // first.
        dsp_->unscript("nachrichtanadmin.php");
        if (!c.answer.isEmpty())
            dsp_->script("nachrichtanadmin.php", c.answer);
        prompt_.asked.clear();
        TMailanadminform form;
        form.ServerName = "Test-DSP";
        form.ServerAdresse = base_;
        form.DspFbgName = "Umfrage";
        form.show();
        EXPECT_EQ(form.windowTitle(), QString("Nachricht an DSP-Admin von:  Test-DSP"));
        form.MitteilungMemo->setPlainText("Zeile 1\nZeile 2 & mehr");
        form.AbschickenBtnClick();
        EXPECT_EQ(prompt_.asked.value(0), c.shown);
    }
    // Line breaks are sent as <br>, while "&" arrives unchanged after decoding.
    EXPECT_EQ(RecordedField(dsp_->requests().first().toObject(), "TMessage"),
              QString("Zeile 1<br>Zeile 2 & mehr"));
}

TEST_F(DspWindowTest, ServiceWizardTicketRulesAndUploadWithoutSurvey) {
    // Both settings files hold passwords next to harmless entries. The files themselves are to be
    // sent, their secrets are not, as the loop over the uploads checks.
    writeFile("bin/orvanto4.ini", "[data]\r\ndatapath=/x\r\nproxyname=proxy.example\r\nauthname=puser\r\n"
                                  "password=geheimes-proxy-pw\r\ncrypt=0\r\n[dsp]\r\nservicepassword=kv_molt-83\r\n");
    writeFile("daten/user.ini", "[print]\r\nzoom=5\r\ninterviewpassword=lomb-geheim\r\n");
    // No SurveyPath is set, so the box title says so and the choice of all survey files is
    // disabled.
    TWizService wiz;
    wiz.Versionstext = "6.10";
    wiz.UserIniPfad = path("daten/user.ini");
    wiz.show();
    EXPECT_EQ(wiz.BefragungBox->title(), QString("- keine Befragung geöffnet -"));
    EXPECT_FALSE(wiz.AlleRbn->isEnabled());

    struct Case {
        QString vorname, name, email;
        bool enabled;
    } cases[] = {{"Jo", "Mai", "ab@c.de", true},  {"Jo", "Mai", "@b.de.xy", false}, {"Jo", "Mai", "a@b.de.x", false},
                 {"J", "Mai", "ab@c.de", false}, {"Jo", "Ma", "ab@c.de", false},   {"Jo", "Mai", "ab@c.", false}};
    for (const Case& c : cases) {
        wiz.VornameEd->setText(c.vorname);
        wiz.NameEd->setText(c.name);
        wiz.EmailEd->setText(c.email);
        // Called directly, so the check runs once all three fields have their new values.
        wiz.EingabeGeaendert();
        EXPECT_EQ(wiz.TicketBtn->isEnabled(), c.enabled) << c.email.toStdString();
    }
    // "@" at position 2: one character before it
    wiz.EmailEd->setText("a@bcdef.de");
    wiz.EingabeGeaendert();
    EXPECT_FALSE(wiz.TicketBtn->isEnabled());

    // ticket order with umlauts URL-encoded, then page 1
    wiz.VornameEd->setText(QString::fromUtf8("Jö"));
    wiz.NameEd->setText(QString::fromUtf8("Mü ller"));
    wiz.TicketBtnClick();
    const QJsonObject order = dsp_->requests().last().toObject();
    // The order is encoded byte by byte in Latin-1: "ü" becomes %FC and not the two bytes of
    // UTF-8, and a space becomes %20.
    EXPECT_TRUE(order["query"].toString().contains("TName=M%FC%20ller"));
    EXPECT_EQ(wiz.Notebook->currentIndex(), 1);

    // a ticket typed before page 1 is reached enables "Weiter" on arrival
    wiz.ZurueckBtnClick();
    wiz.TicketEd->setText("ABCDE-12345");
    wiz.WeiterBtnClick();
    EXPECT_EQ(wiz.Notebook->currentIndex(), 1);
    EXPECT_TRUE(wiz.WeiterBtn->isEnabled());

    // "OK" plus a line break is not "OK"
    dsp_->script("checkticket.php", {{"body", "OK\n"}});
    wiz.WeiterBtnClick();
    // A refused ticket sends the wizard back to the first page, which is why two clicks are needed
    // below: one to return to the ticket page, one to check it again.
    EXPECT_EQ(wiz.Notebook->currentIndex(), 0);
    dsp_->unscript("checkticket.php");
    wiz.WeiterBtnClick();
    wiz.WeiterBtnClick();
    EXPECT_EQ(wiz.Notebook->currentIndex(), 2);
    const QJsonObject check = dsp_->requests().last().toObject();
    // The ticket check uses a plain form of the name, "ü" as "ue" and the space as "_", unlike the
    // order above, which keeps both characters.
    EXPECT_EQ(RecordedField(check, "TName"), QString("Mue_ller"));

    // Forgets the ticket requests, so the list below contains the upload run alone.
    dsp_->clear();
    wiz.WeiterBtnClick(); // the upload run
    EXPECT_TRUE(wiz.MeldungenMemo->toPlainText().endsWith("--- fertig ---"));
    EXPECT_EQ(wiz.FertigBtn->text(), QString("Beenden"));
    QStringList sent;
    for (const QJsonValue& v : dsp_->requests()) {
        const QJsonObject r = v.toObject();
        if (r["script"].toString() == "upload.php") {
            sent << RecordedField(r, "TZiel");
            for (const QJsonValue& p : r["parts"].toArray()) {
                EXPECT_FALSE(p.toObject()["value"].toString().contains("geheimes-proxy-pw"));
                EXPECT_FALSE(p.toObject()["value"].toString().contains("lomb-geheim"));
                EXPECT_FALSE(p.toObject()["value"].toString().contains("puser"));
            }
        }
    }
    // The order matters too: the settings files come first, the collected information last, and
    // the finished upload is reported only after all of them.
    EXPECT_EQ(sent, QStringList({"orvanto4.ini", "user.ini", "infos.txt"}));
    EXPECT_EQ(dsp_->requests().last().toObject()["script"].toString(), QString("uploadmelden.php"));
}

TEST_F(DspWindowTest, QuestionnaireDownloadAccessMarksOverwriteAndUnsafeArchives) {
    // With this access only rows marked "alle" or "kurs7" may be offered.
    Settings().fbgaccess = "kurs7";
    // an archive with a ".." entry beside a good one
    const QString zip = path("frabo.zip");
    // Python writes the archive because its zipfile keeps the ".." in entry names as given.
    const ToolResult made = runTool(
        "python3", {"-c", "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\nz.writestr('fb1.qdf','neu')\n"
                          "z.writestr('../ausserhalb.txt','boese')\nz.writestr('sub/../../ausserhalb2.txt','boese')\n"
                          "z.close()",
                    zip});
    ASSERT_TRUE(made.ok()) << made.err.toStdString();
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    dsp_->file("ablage/fb1.zip", f.readAll());
    const QString svc = dsp_->url("https", "");
    // The description uses "°" where a "|" is meant, since "|" separates the columns. A5 is a row
    // for others at the very end, so filtering has to work for the last row as well.
    dsp_->set("frabos", QString::fromUtf8(
                            "Key|Datei|Beschreibung|Adresse|Ordner|Zugang\n"
                            "zweite Zeile wird entfernt\n"
                            "A1|fb1.qdf|Erster °Teil|%1/ablage/fb1.zip|fb1|alle\n"
                            "A2|fb2.qdf|Nur Kurs|%1/ablage/fb2.zip|fb2|kurs7\n"
                            "A3|fb3.qdf|Fremd|%1/ablage/fb3.zip|fb3|andere\n"
                            "A4|x.qdf|Ausbruch|%1/ablage/fb1.zip|../raus|alle\n"
                            "A5|x.qdf|Letzte fremd|%1/ablage/fb1.zip|fb5|fremd\n")
                            .arg(svc));
    // An existing file of the same name makes the download ask before it overwrites.
    QDir().mkpath(path("daten/fb1"));
    writeFile("daten/fb1/fb1.qdf", "alt");
    TFraboService form;
    form.Zielordner = path("daten");
    form.ListeHolen();
    QStringList keys;
    // Row 0 is the heading, so the records start at 1.
    for (int r = 1; r < form.FrabosGrid->rowCount(); ++r)
        keys << form.FrabosGrid->item(r, 0)->text();
    EXPECT_EQ(keys, QStringList({"A1", "A2", "A4"}));
    EXPECT_EQ(form.FrabosGrid->item(1, 2)->text(), QString("Erster |Teil"));
    EXPECT_TRUE(form.FrabosGrid->isColumnHidden(3));
    EXPECT_FALSE(form.DownloadBtn->isEnabled());

    // Marking is a toggle shown by a "+" before the key. After three calls row 1 is marked.
    form.ZeileMarkieren(1);
    EXPECT_EQ(form.FrabosGrid->item(1, 0)->text(), QString("+A1"));
    form.ZeileMarkieren(1);
    EXPECT_EQ(form.FrabosGrid->item(1, 0)->text(), QString("A1"));
    form.ZeileMarkieren(1);
    // Row 3 is A4, whose target folder "../raus" leads out of the data folder. It can be marked,
    // but the download must refuse it.
    form.ZeileMarkieren(3);
    EXPECT_TRUE(form.DownloadBtn->isEnabled());

    // "No" has to come first: once "Yes" has replaced the old content, a kept file could no longer
    // be told from an overwritten one.
    for (const int answer : {int(mrNo), int(mrYes)}) {
        prompt_.answer = answer;
        prompt_.asked.clear();
        form.DownloadBtnClick();
        EXPECT_EQ(prompt_.asked.value(0), QString("\"fb1.qdf\" ist bereits vorhanden!\r\nÜberschreiben?"));
        EXPECT_EQ(QFile(path("daten/fb1/fb1.qdf")).size(), answer == mrYes ? 3 : 3);
        EXPECT_EQ(readFile(path("daten/fb1/fb1.qdf")), answer == mrYes ? QByteArray("neu") : QByteArray("alt"));
        EXPECT_TRUE(prompt_.asked.last().contains("Nicht heruntergeladen: A4")) << prompt_.asked.join("|").toStdString();
        EXPECT_TRUE(prompt_.asked.last().startsWith("Fragebögen abgelegt in:\r\n" + path("daten")));
    }
    // Entries with ".." may not be written anywhere, neither beside the data folder nor in it.
    // Seen from daten/fb1, "../ausserhalb.txt" would be daten/ausserhalb.txt.
    EXPECT_FALSE(QFile::exists(path("ausserhalb.txt")));
    EXPECT_FALSE(QFile::exists(path("ausserhalb2.txt")));
    EXPECT_FALSE(QFile::exists(path("daten/ausserhalb.txt")));
    EXPECT_FALSE(QFile::exists(path("raus")));
}

TEST_F(DspWindowTest, ExtraListKeepsTheOldFileOnErrorAndGoesWithoutProxy) {
    // the program's proxy points nowhere: the download goes out directly, and the settings stay
    Settings().proxy = TProxyInfo{true, "127.0.0.1", QString::number(TDspDouble::closedPort()), false, {}, {}};
    // The old list is longer than the new one, so remains of it would show if the file were
    // overwritten without being cut.
    const QString list = writeFile("daten/ovwinwww-x.txt", "alte lange Liste\r\nzweite Zeile\r\n");
    TDSPZusatzDlg dlg;
    dsp_->file("dateien/ovwinwww-x.txt", "neu\r\n");
    // With a wrong password the reply is no list. The old file must then stay byte for byte and
    // Heruntergeladen false.
    DspSettings().ListPassword = "falsch";
    dlg.HerunterladenBtnClick();
    EXPECT_FALSE(dlg.Heruntergeladen);
    EXPECT_EQ(readFile(list), QByteArray("alte lange Liste\r\nzweite Zeile\r\n"));
    DspSettings().ListPassword = "Qwelmbri42";
    dlg.HerunterladenBtnClick();
    EXPECT_TRUE(dlg.Heruntergeladen);
    EXPECT_EQ(readFile(list), QByteArray("neu\r\n"));
    // Going without the proxy may not change the user's setting, so it is checked after the
    // download.
    EXPECT_TRUE(Settings().proxy.useproxy);
    EXPECT_EQ(dsp_->requests().last().toObject()["port"].toString(), QString("https"));
    EXPECT_EQ(RecordedField(dsp_->requests().last().toObject(), "TPasswort"), QString("Qwelmbri42"));
}

TEST_F(DspWindowTest, ConnectionCheckRegistersAndStoresTheServerPassword) {
    TableForm = new TTableForm;
    TSurveyGenerator g;
    g.fragen = 2;
    g.antworten = 0;
    const QString survey = path("daten/Umfrage.qdf");
    QString error;
    ASSERT_TRUE(g.Generate(survey, &error)) << error.toStdString();
    // Written without passwords, so the connection check has to ask for them in TPwDlg.
    files_.write(base_, "Umfrage", QString(), QString());
    writeFile("bin/orvanto4.ini", "[data]\r\ndatapath=" + QFile::encodeName(path("daten")) + "\r\n");
    THauptDlg haupt;
    ASSERT_TRUE(haupt.BefragungOeffnen(survey, false));
    {
        ScopedModalResponder responder([&](QDialog* d) {
            auto* pw = qobject_cast<TPwDlg*>(d);
            EXPECT_EQ(pw->windowTitle(), QString("Passworte für die Befragung"));
            pw->PwEd->setText(kPw);
            pw->ServerPwEd->setText(kSpw);
            return int(mrOk);
        });
        haupt.DspVerbindungPruefen();
    }
    // The two records are those the fixture gave the double; the local survey itself was generated
    // with no answers.
    EXPECT_EQ(prompt_.asked.value(0), QString("Die Befragung ist mit dem DSP verbunden!\r\n\r\n 2 Datensätze liegen dort bereit."));
    const auto get = [&](const char* section, const char* key) {
        return runTool("crudini", {"--get", files_.edq(), section, key}).out.trimmed();
    };
    EXPECT_EQ(get("DSPInfo", "fbgregistered"), QByteArray("1"));
    EXPECT_EQ(get("DSPInfo", "DSPEditUrl"), QByteArray("https://dsp.example/edit/Umfrage"));
    // The server password is stored only in scrambled form, so it is unscrambled before comparing.
    EXPECT_EQ(UnscrambleText(QString::fromUtf8(get("kws", "spw"))), kSpw);
    // The survey password is used for the request and may not be left in any file of the data
    // folder.
    EXPECT_TRUE(FilesContaining(path("daten") + "/", {kPw}).isEmpty());

    // a failure leaves the .edq byte for byte and says the connection is gone
    dsp_->script("*", {{"status", 503}});
    // Taken after the successful check, which itself changed the .edq.
    const auto before = FolderHashes(files_.folder);
    prompt_.asked.clear();
    {
        ScopedModalResponder responder([&](QDialog* d) {
            qobject_cast<TPwDlg*>(d)->PwEd->setText(kPw);
            return int(mrOk);
        });
        haupt.DspVerbindungPruefen();
    }
    EXPECT_TRUE(prompt_.asked.value(0).contains("Die Verbindung zum DSP ist getrennt!"));
    EXPECT_TRUE(prompt_.asked.value(0).contains("HTTP-Status 503"));
    EXPECT_EQ(FolderHashes(files_.folder), before);
    haupt.BefragungSchliessen(); // replaces the module: the one made above is gone
    delete TableForm;
    TableForm = nullptr;
}

TEST_F(DspWindowTest, ProgressWindowCancelsAHangingRequest) {
    TGuiNetWait wait;
    // A short delay brings the progress window up after 100 ms instead of making the test wait.
    wait.delayMs = 100;
    SetNetWait(&wait);
    // The request hangs for 120 seconds and the client waits as long, so a quick end with
    // Cancelled can come only from the button.
    dsp_->script("*", {{"mode", "hang"}, {"delay", 120}});
    // "Abbrechen" is pressed once the progress window has come, however long that takes.
    QTimer abbrechen;
    QObject::connect(&abbrechen, &QTimer::timeout, [&abbrechen] {
        // Get blocks this function, so the click has to come from a timer that runs while the
        // request waits. Every 20 ms it looks for a visible progress window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TNetWaitDialog*>(w); d && d->isVisible()) {
                // Stopped before the click, so that the button is not pressed a second time.
                abbrechen.stop();
                d->AbbrechenBtn->click();
                return;
            }
    });
    abbrechen.start(20);
    THttpClient client;
    client.InactivityTimeoutMs = 120000;
    const THttpResult r = client.Get(dsp_->url("http", "/check.php").toUtf8());
    // The global pointer must be cleared before wait goes out of scope, otherwise later requests
    // would use a destroyed object.
    SetNetWait(nullptr);
    EXPECT_EQ(r.error, TNetError::Cancelled);
}

TEST_F(DspWindowTest, ServiceWizardSendsOnlyTheOpenSurveysFilesAndNoStoredPasswords) {
    files_.write(base_, "Umfrage", kSpw, kPw);
    writeFile("daten/Umfrage.qda", "antworten");
    // A second survey in the same folder shows whether the files are chosen by the open survey's
    // name or by the folder.
    writeFile("daten/Andere.qdf", "fremd");
    writeFile("daten/Andere.qda", "fremd");
    TWizService wiz;
    wiz.SurveyPath = files_.qdf();
    wiz.TicketEd->setText("ABCDE-12345");
    wiz.NameEd->setText("Mai");
    wiz.show();
    wiz.AlleRbn->setChecked(true);
    // Starts the upload directly, without the ticket pages that another test goes through.
    wiz.Hochladen();
    QStringList sent;
    for (const QJsonValue& v : dsp_->requests()) {
        const QJsonObject r = v.toObject();
        if (r["script"].toString() != "upload.php")
            continue;
        sent << RecordedField(r, "TZiel");
        if (RecordedField(r, "TZiel") == "Umfrage.edq") {
            // The file's content is the last part of the upload request, after the form fields.
            const QString edq = r["parts"].toArray().last().toObject()["value"].toString();
            EXPECT_TRUE(edq.contains("ServerAdress="));
            // The whole section with the stored passwords is missing from the upload, so not even
            // the scrambled form is sent, while the server address stays.
            EXPECT_FALSE(edq.contains("[kws]"));
            EXPECT_FALSE(edq.contains(ScrambleText(kSpw)));
        }
    }
    // infos.txt goes with an upload even when no survey is open, so it is taken out before the
    // survey's own files are compared.
    sent.removeAll("infos.txt");
    EXPECT_EQ(sent, QStringList({"Umfrage.edq", "Umfrage.qda", "Umfrage.qdf", "Umfrage.ta0", "Umfrage.tan"}));
}
