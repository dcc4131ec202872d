// The web form designers' profile of the shared text and picture dialogs: the text overview with
// its four choices and its workbook, the in-between texts dialog with its overview panel and link
// bar, the picture chooser copying web-safe names without replacing another file unasked; the
// reply page stored in the survey's "reply" folder and uploaded to the collection point double.
#include "common/dsp/dspconnect.h"
#include "common/layoutdialogs/abs_kommentardlg.h"
#include "common/layoutdialogs/uholegrafikdlg.h"
#include "common/layoutdialogs/utextuebersicht.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/webform/designertest.h"
#include "tooltest.h"
#include "webform/designer/rueckmeldedlg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QStandardItemModel>

// Drives the dialogs without a user: the tests set properties, call handlers or click buttons,
// then read back models, results, files and the requests recorded by the collection point double.
// One fixture builds a small survey in a temporary folder and hands its table object to the
// dialogs; the other resets the double and fills in the connection data before each test. Both
// hold a TestPrompt, whose preset answer can be changed between steps and whose list of asked
// texts is checked afterwards. Nested dialogs are answered by a ScopedModalResponder, which must
// exist before the click or call that opens them.
class WebTextDialoge : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        QList<TestFrage> fragen;
        for (int i = 0; i < 4; ++i) {
            TestFrage f;
            f.typ = u'a';
            f.itemsText = "ja\r\nnein";
            f.items = 2;
            f.kurztext = QString("K%1").arg(i + 1);
            fragen << f;
        }
        SurveyBuilder(tf).create(path("s.qdf"), fragen);
        // Questions 2 and 4 stay without texts, so the overview has something to leave out. The
        // semicolon in the second text shows whether it reaches its cell whole instead of being
        // split.
        const char* sql = "UPDATE questions SET Ueberschrift = ?, Kommentar = ?, Anleitung = ? WHERE Nr = ?";
        ASSERT_TRUE(tf.FragenDB().exec(sql, {"Wohnen", "Vorher; mit Strichpunkt", "", 1}));
        ASSERT_TRUE(tf.FragenDB().exec(sql, {"", "", "Danach bitte weiter", 3}));
    }

    TestPrompt prompt{true};
    TTableForm tf;
};

TEST_F(WebTextDialoge, OverviewChoicesAndTheirWorkbook) {
    struct Fall {
        int typ;
        QStringList kopf;
        QString erstesFeld; // question 1's last field (its heading, text before, after; or its short text)
    };
    const Fall faelle[] = {
        {1, {"FrageNr", "Frage kurz", "Ab-Nr", "Abschnitt"}, "Wohnen"},
        {2, {"FrageNr", "Kommentar"}, "Vorher; mit Strichpunkt"},
        {3, {"FrageNr", "Anleitung"}, ""},
        {4, {"FrageNr", "Frage kurz", "Ab-Nr", "Abschnitt", "Kommentar", "Anleitung"}, "K1"},
    };
    // Each choice gets a dialog of its own, so nothing from an earlier fill can be left in the
    // model. The choice is set before Fuellen() builds columns and rows.
    for (const Fall& f : faelle) {
        TTexteForm t(nullptr, &tf);
        t.SetTypwahl(f.typ);
        t.Fuellen();
        QStringList kopf;
        for (int c = 0; c < t.Modell->columnCount(); ++c)
            kopf << t.Modell->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(kopf, f.kopf) << f.typ;
        // Every question with any of the texts has its line: questions 1 and 3.
        ASSERT_EQ(t.Zeilen(), 2) << f.typ;
        // Choice 4 is compared in column 1 (K1), the others in their last column: four headings
        // give column 3, two give column 1. With choice 3 question 1 has no text to show, yet it
        // keeps its line with an empty cell.
        EXPECT_EQ(t.Modell->item(0, f.typ == 4 ? 1 : int(f.kopf.size()) - 1)->text(), f.erstesFeld) << f.typ;
    }
    TTexteForm t(nullptr, &tf);
    t.SetTypwahl(3);
    t.Fuellen();
    EXPECT_EQ(t.Modell->item(1, 1)->text(), QString("Danach bitte weiter"));
    // Skipped this late so that the model checks above also run on machines without LibreOffice.
    if (!toolAvailable("soffice"))
        GTEST_SKIP() << "LibreOffice not installed";
    ASSERT_TRUE(t.ExcelSchreiben(path("t.xlsx")));
    const QList<QStringList> zellen = officeTabelle(path("t.xlsx"), path("office"));
    // One heading row and the two question rows; index 2 is therefore question 3, whose number
    // comes back as text.
    ASSERT_EQ(zellen.size(), 3);
    EXPECT_EQ(zellen.at(0), QStringList({"FrageNr", "Anleitung"}));
    EXPECT_EQ(zellen.at(2), QStringList({"3", "Danach bitte weiter"}));
}

TEST_F(WebTextDialoge, InBetweenTextsShowTheOverviewPanelAndTheLinkBar) {
    TAbsKommentarDlg web(nullptr, &tf);
    web.SetWebProfil(true);
    web.SetGrafiken(true);
    // The dialog is not shown here, and children of an unshown window are not visible for Qt.
    // isHidden() reports the explicit hiding that the profile controls.
    EXPECT_FALSE(web.UebersichtPnl->isHidden());
    EXPECT_FALSE(web.GrafikPnl->isHidden());
    int gezeigt = 0;
    ScopedModalResponder antwort([&](QDialog* d) {
        auto* t = qobject_cast<TTexteForm*>(d);
        EXPECT_NE(t, nullptr);
        // EXPECT_NE does not leave the lambda, so the pointer needs its own guard before it is
        // used.
        if (t) {
            gezeigt = t->Typwahl();
            EXPECT_EQ(t->Modell->headerData(1, Qt::Horizontal).toString(), QString("Anleitung"));
        }
        return 1;
    });
    web.UebersichtBtns.at(2)->click(); // "dahinter"
    // The buttons count from 0 and the choices from 1: button 2 opens the overview with choice 3.
    // The starting value 0 would remain if no dialog had opened.
    EXPECT_EQ(gezeigt, 3);
    // Without pictures the overview goes; the link bar stays in this profile only.
    web.SetGrafiken(false);
    EXPECT_TRUE(web.UebersichtPnl->isHidden());
    EXPECT_FALSE(web.GrafikPnl->isHidden());
    // The same call on a dialog without the web profile hides both panels, which ties the
    // remaining link bar to the profile.
    TAbsKommentarDlg layout(nullptr, &tf);
    layout.SetGrafiken(false);
    EXPECT_TRUE(layout.GrafikPnl->isHidden());
    EXPECT_TRUE(layout.UebersichtPnl->isHidden());
}

TEST_F(WebTextDialoge, PictureChooserCopiesWebSafeNamesAndAsksBeforeReplacing) {
    QDir().mkpath(path("quelle"));
    QDir().mkpath(path("fbg"));
    // The uneven size 12 x 8 is found again in the copied file and in the width and height of the
    // tag, so swapped values would show.
    QImage bild(12, 8, QImage::Format_RGB32);
    bild.fill(Qt::green);
    ASSERT_TRUE(bild.save(path("quelle/Bäume im Wald.jpg")));
    THoleGrafikDlg d;
    d.SetWebProfil(true);
    d.zieldir = path("fbg");
    // Accepting is blocked until a picture has been loaded.
    EXPECT_FALSE(d.UebernehmenBtn->isEnabled());
    ASSERT_TRUE(d.BildZeigen(path("quelle/Bäume im Wald.jpg")));
    EXPECT_TRUE(d.UebernehmenBtn->isEnabled());
    // Another file of that name: kept when the user says no, and nothing is inserted.
    writeFile("fbg/Baeume_im_Wald.jpg", "anderes Bild");
    // The file in the way bears the converted name (ä becomes ae, spaces become underscores), so
    // the clash check has to look at the target name and not at the source name.
    prompt.answer = mrNo;
    d.UebernehmenBtnClick();
    // 0 is the result of a dialog that has not been accepted. It stays open for the second attempt
    // below, with the chosen picture still in place.
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(readFile(path("fbg/Baeume_im_Wald.jpg")), QByteArray("anderes Bild"));
    ASSERT_EQ(prompt.asked.size(), 1);
    prompt.answer = mrYes;
    d.UebernehmenBtnClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The text written before is no image and would load with an empty size; 12 x 8 proves that
    // the file was replaced.
    EXPECT_EQ(QImage(path("fbg/Baeume_im_Wald.jpg")).size(), QSize(12, 8));
    EXPECT_EQ(d.HTMLtag(),
              QString("<img src=\"Baeume_im_Wald.jpg\" alt=\"Bild: Baeume_im_Wald.jpg\" width=\"12\" height=\"8\">"));
}

// The double is shared by the whole test program, so recorded requests and scripted answers of an
// earlier test have to be cleared before each use.
class ReplyDialog : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // Must hold before anything else here, since the reset and the address below need the
        // running double.
        ASSERT_TRUE(SharedDspDouble().started()) << SharedDspDouble().error().toStdString();
        SharedDspDouble().control({{"cmd", "reset"}});
        Settings().temppath = path("temp");
        QDir().mkpath(path("temp"));
        // The survey is an empty file: what counts is its path, because the reply folder is
        // expected beside it.
        qdf = writeFile("Umfrage.qdf", "");
        info.ServerAdresse = SharedDspDouble().url("http", "/dsp/");
        info.DspFbgName = "Umfrage_DSP";
        // With this password stored, OK uploads without asking; the cancel test clears it to bring
        // up the password dialog.
        info.befragungspw = "bpw";
        info.serverpw = "spw";
        // Differs from the name a successful text upload sets, so an unchanged value shows that
        // the settings were left alone.
        info.replyfile = "alt.txt";
    }
    // The settings outlive the test, so the path into this test's folder is taken out again.
    void TearDown() override { Settings().temppath.clear(); }

    // The text file the collection point received.
    QString empfangen() {
        // Looks at the latest request and returns its first part that has a file name. The two
        // bracketed texts tell in a failed comparison whether no request came or one without a
        // file.
        const QJsonArray r = SharedDspDouble().requests();
        if (r.isEmpty())
            return "<nichts>";
        for (const QJsonValue& p : r.last().toObject()["parts"].toArray())
            if (!p.toObject()["filename"].isNull())
                return p.toObject()["value"].toString();
        return "<keine Datei>";
    }

    TestPrompt prompt{true};
    TDSPConnect dsp{TSettingsProgram::Satellite};
    QString qdf;
    TDspInfo info;
};

TEST_F(ReplyDialog, TextMessageIsStoredAsOneLineAndUploaded) {
    Webform::TURueckmeldeDlg d(nullptr, qdf, dsp);
    d.SetDspInfo5(info);
    d.Memo1->setPlainText("Danke!\nIhre Daten sind da.\nBis bald");
    d.OKBtnClick(); // the stored survey password: no password dialog
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(readFile(path("reply/reply.txt")), QByteArray("Danke!<br>Ihre Daten sind da.<br>Bis bald"));
    // The uploaded text starts with a byte order mark, while the stored file compared above has
    // none.
    EXPECT_EQ(empfangen(), QString(QChar(0xFEFF)) + "Danke!<br>Ihre Daten sind da.<br>Bis bald");
    EXPECT_EQ(d.DspInfo5().replyfile, QString("reply.txt"));
    // Guards last(), which must not be called on an empty list.
    ASSERT_FALSE(prompt.asked.isEmpty());
    EXPECT_EQ(prompt.asked.last(), QString("Die Dateien wurden auf den DSP übertragen."));
    // The next opening shows the stored text; an empty message goes up as "-".
    Webform::TURueckmeldeDlg e(nullptr, qdf, dsp);
    // This info still names alt.txt, so the text shown next comes from the stored reply and not
    // from the settings.
    e.SetDspInfo5(info);
    EXPECT_EQ(e.Memo1->toPlainText(), QString("Danke!\nIhre Daten sind da.\nBis bald"));
    e.Memo1->clear();
    e.OKBtnClick();
    EXPECT_EQ(empfangen(), QString(QChar(0xFEFF)) + "-");
}

TEST_F(ReplyDialog, RefusedOrCancelledUploadKeepsTheReplyFile) {
    // The double answers this script with status 500, so the request arrives but the upload counts
    // as failed.
    SharedDspDouble().script("ovupload-reply.php", {{"status", 500}, {"body", "Fehler"}});
    Webform::TURueckmeldeDlg d(nullptr, qdf, dsp);
    d.SetDspInfo5(info);
    d.OKBtnClick();
    // A failed upload does not hold the dialog open: it ends as accepted, and the failure shows in
    // the message and in the unchanged file name.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.DspInfo5().replyfile, QString("alt.txt"));
    EXPECT_TRUE(prompt.asked.last().startsWith("Die Übertragung der Dateien ist fehlgeschlagen."));
    EXPECT_TRUE(QFile::exists(path("reply/reply.txt"))); // the local reply stays
    // Without a stored password the password dialog asks; cancelled, nothing is sent.
    SharedDspDouble().control({{"cmd", "reset"}});
    info.befragungspw.clear();
    bool gefragt = false;
    ScopedModalResponder abbrechen([&](QDialog* dlg) {
        // The flag is checked after the call, so the test also fails if no dialog opens at all.
        gefragt = dlg->windowTitle() == "Hochladen der Rückmeldung";
        return 2;
    });
    Webform::TURueckmeldeDlg e(nullptr, qdf, dsp);
    e.SetDspInfo5(info);
    e.OKBtnClick();
    EXPECT_TRUE(gefragt);
    EXPECT_TRUE(SharedDspDouble().requests().isEmpty());
    EXPECT_EQ(e.DspInfo5().replyfile, QString("alt.txt"));
}

TEST_F(ReplyDialog, HtmlPageIsCopiedWithItsPicturesAndSent) {
    writeFile("seiten/danke.html", "<html><body>Danke <img src=\"img/logo.png\"></body></html>");
    // Three bytes are enough, as the copy is compared byte for byte and not loaded as a picture.
    writeFile("seiten/img/logo.png", "PNG");
    info.replyfile = "reply.htm";
    Webform::TURueckmeldeDlg d(nullptr, qdf, dsp);
    d.SetDspInfo5(info);
    EXPECT_TRUE(d.HtmlRb->isChecked()); // the settings name an HTML page
    ASSERT_TRUE(d.HtmlDateiUebernehmen(path("seiten/danke.html")));
    EXPECT_EQ(readFile(path("reply/img/logo.png")), QByteArray("PNG"));
    d.OKBtnClick();
    EXPECT_EQ(d.DspInfo5().replyfile, QString("reply.htm"));
    // The relative picture path is sent with a folder placeholder in front: img/logo.png becomes
    // [--formfolder--]img/logo.png.
    EXPECT_TRUE(empfangen().contains("src=\"[--formfolder--]img/logo.png\"")) << empfangen().toStdString();
}
