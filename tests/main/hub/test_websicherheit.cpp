// The main program's downloads from a hostile or failing server, against the loopback double: the
// extra list of collection points tells the user why it failed (refused, unreachable, too large)
// and keeps the earlier list, and its help button opens its topic; a questionnaire archive that is
// a zip bomb is stopped, named in the closing message, and leaves nothing unpacked.
#include "dsphubtest.h"
#include "main/hub/dspzusatzdlg.h"
#include "main/hub/fraboservice.h"
#include "platform/ui/helptopic.h"
#include "ziparchiv.h"

#include <QPushButton>
#include <QTableWidget>

class WebSicherheitTest : public DspHubTest {};

TEST_F(WebSicherheitTest, AFailedExtraListIsToldAndKeepsTheEarlierList) {
    const QString liste = writeFile("daten/ovwinwww-x.txt", "alte Liste\r\n");
    dsp_->file("dateien/ovwinwww-x.txt", "neue Liste\r\n");
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        QString grund;
    };
    const Fall faelle[] = {
        {"refused", [] { DspSettings().ListPassword = "falsch"; }, "ERROR: Zugang verweigert"},
        {"unreachable",
         [] {
             DspSettings().ListServer = QStringLiteral("http://127.0.0.1:%1").arg(TDspDouble::closedPort());
         },
         "Keine Verbindung"},
        {"too large",
         [] {
             dsp_->script("geben.php", {{"mode", "huge"}, {"size", double(qint64(300) << 20)}});
         },
         "ist zu groß (mehr als 16 MB)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DspSettings().ListPassword = "Qwelmbri42";
        DspSettings().ListServer = dsp_->url("https", "");
        dsp_->unscript("geben.php");
        f.vorbereiten();
        prompt_.asked.clear();
        TDSPZusatzDlg dlg;
        dlg.HerunterladenBtn->click();
        EXPECT_FALSE(dlg.Heruntergeladen);
        ASSERT_EQ(prompt_.asked.size(), 1);
        EXPECT_TRUE(
            prompt_.asked[0].startsWith("Die zusätzlichen DSP-Einträge konnten nicht heruntergeladen werden"))
            << prompt_.asked[0].toStdString();
        EXPECT_TRUE(prompt_.asked[0].contains(f.grund)) << prompt_.asked[0].toStdString();
        EXPECT_EQ(readFile(liste), QByteArray("alte Liste\r\n"));
    }

    // A download that works says nothing and replaces the list.
    DspSettings().ListPassword = "Qwelmbri42";
    DspSettings().ListServer = dsp_->url("https", "");
    dsp_->unscript("geben.php");
    prompt_.asked.clear();
    TDSPZusatzDlg dlg;
    dlg.HerunterladenBtn->click();
    EXPECT_TRUE(dlg.Heruntergeladen);
    EXPECT_TRUE(prompt_.asked.isEmpty());
    EXPECT_EQ(readFile(liste), QByteArray("neue Liste\r\n"));

    // "Hilfe" opens the dialog's help topic through the suite's help hook.
    QList<int> themen;
    const HelpHandler vorher = SetHelpHandler([&themen](int thema) { themen << thema; });
    dlg.HilfeBtn->click();
    SetHelpHandler(vorher);
    EXPECT_EQ(themen, QList<int>{TDSPZusatzDlg::HilfeThema});
}

TEST_F(WebSicherheitTest, AQuestionnaireArchiveThatIsAZipBombIsStoppedAndNamed) {
    ASSERT_TRUE(ZipBombeSchreiben(path("bombe.zip"), 1100));
    dsp_->file("ablage/fb1.zip", readFile(path("bombe.zip")));
    dsp_->set("frabos", QStringLiteral("Key|Datei|Beschreibung|Adresse|Ordner|Zugang\n"
                                       "zweite Zeile wird entfernt\n"
                                       "A1|fb1.qdf|Bombe|%1/ablage/fb1.zip|fb1|alle\n")
                            .arg(dsp_->url("https", "")));
    TFraboService form;
    form.Zielordner = path("daten");
    form.ListeHolen();
    ASSERT_EQ(form.FrabosGrid->rowCount(), 2);
    form.ZeileMarkieren(1);
    form.DownloadBtnClick();
    ASSERT_FALSE(prompt_.asked.isEmpty());
    const QString meldung = prompt_.asked.last();
    EXPECT_TRUE(meldung.contains("Nicht heruntergeladen: A1")) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains("wird nicht entpackt: es wächst beim Entpacken auf mehr als das 200-fache"))
        << meldung.toStdString();
    // The downloaded archive stays where the service puts it; nothing of it was unpacked.
    EXPECT_EQ(OrdnerInhalt(path("daten")), QStringList({"fb1", "fb1.zip"}));
}
