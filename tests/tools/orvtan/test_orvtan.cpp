// The TAN list generator: the alphabet and the TANs it makes, the runs it refuses, replacing,
// adding and loading lists, hand edits and marks, and saving both list files as one pair, byte for
// byte alike with CR LF, or on a failure neither. Also the one reader and writer of TAN lists.
#include "common/base/tanliste.h"
#include "filesizelimit.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tools/orvtan/tandlg.h"
#include "tools/orvtan/tangenerator.h"
#include "tools/orvtan/tanlistenmodell.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>

class OrvtanTest : public TempDirTest {
protected:
    void SetUp() override { SetPrompt(&prompt); }
    void TearDown() override { SetPrompt(nullptr); }
    QStringList liste(int n, const QString& vorsatz = "L") {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << vorsatz + QString::number(i);
        return l;
    }
    TestPrompt prompt;
};

TEST_F(OrvtanTest, TheAlphabetFollowsTheTickedClasses) {
    EXPECT_EQ(TanAlphabet(true, false, false), "0123456789");
    EXPECT_EQ(TanAlphabet(false, true, false), "ABCDEFGHIJKLMNPQRSTUVWXYZ");
    EXPECT_EQ(TanAlphabet(true, true, true).size(), 60);
    EXPECT_TRUE(TanAlphabet(true, true, true).startsWith("123456789A"));
    EXPECT_EQ(TanAlphabet(false, false, false), "");
    EXPECT_EQ(MoeglicheTans("0123456789", 4), 9000);
    EXPECT_EQ(MoeglicheTans(TanAlphabet(true, true, true), 20), qint64(1) << 62); // saturated
}

TEST_F(OrvtanTest, TansHaveTheirFormAndAreUnique) {
    struct Fall {
        bool z, g, k;
        const char* muster;
    };
    for (const Fall& f : {Fall{true, false, false, "^[1-9][0-9]{5}$"}, Fall{true, true, true, "^[1-9A-NP-Za-np-z][1-9A-NP-Za-z]{5}$"},
                          Fall{false, false, true, "^[a-np-z][a-z]{5}$"}}) {
        QStringList tans;
        ASSERT_TRUE(TansErzeugen(tans, 2000, 6, TanAlphabet(f.z, f.g, f.k)));
        ASSERT_EQ(tans.size(), 2000);
        EXPECT_EQ(QSet<QString>(tans.begin(), tans.end()).size(), 2000);
        const QRegularExpression re(f.muster);
        for (const QString& t : tans)
            ASSERT_TRUE(re.match(t).hasMatch()) << t.toStdString();
    }
    // letter case counts: "ab" and "AB" are different TANs, and neither is made twice
    QStringList tans{"abcd"};
    ASSERT_TRUE(TansErzeugen(tans, 10, 4, TanAlphabet(false, true, false)));
    EXPECT_EQ(tans.size(), 11);
}

TEST_F(OrvtanTest, ImpossibleRunsAreRefused) {
    QStringList tans{"1234"};
    QString fehler;
    EXPECT_FALSE(TansErzeugen(tans, 19999, 4, TanAlphabet(true, false, false), &fehler));
    EXPECT_TRUE(fehler.contains("nur 9000 verschiedene TANs")) << fehler.toStdString();
    EXPECT_FALSE(TansErzeugen(tans, 9000, 4, TanAlphabet(true, false, false), &fehler)); // one is held
    EXPECT_TRUE(TansErzeugen(tans, 8999, 4, TanAlphabet(true, false, false), &fehler));
    EXPECT_EQ(tans.size(), 9000);
    QStringList leer;
    EXPECT_FALSE(TansErzeugen(leer, 10, 6, TanAlphabet(false, false, false), &fehler));
    EXPECT_TRUE(fehler.startsWith("Bitte wählen Sie mindestens eine Zeichenart"));
    EXPECT_TRUE(leer.isEmpty());

    TTanDlg dlg;
    dlg.ZiffernChk->setChecked(false);
    dlg.SpeedButton3Click();
    EXPECT_EQ(dlg.Modell()->tans().size(), 0);
    EXPECT_TRUE(prompt.asked.last().startsWith("Bitte wählen Sie mindestens eine Zeichenart"));
    EXPECT_FALSE(dlg.fertigbtn->isEnabled());
}

TEST_F(OrvtanTest, ThePagesWaitForASurveyAndCountToEight) {
    TTanDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "TAN-Generator     TAN-Listen erzeugen");
    EXPECT_EQ(dlg.SeitenPnl->text(), "[1 von 8]");
    dlg.nextBtnClick();
    EXPECT_EQ(dlg.HeaderPnl->text(), "Befragung wählen");
    EXPECT_FALSE(dlg.nextBtn->isEnabled());
    EXPECT_FALSE(dlg.backbtn->isEnabled());
    dlg.nextBtnClick();
    EXPECT_EQ(dlg.Seite(), 1);
    dlg.SetSurveyPath(path("Umfrage.qdf"));
    dlg.nextBtnClick();
    EXPECT_EQ(dlg.Seite(), 2);
    EXPECT_EQ(dlg.HeaderPnl->text(), "TANs konfigurieren");
    EXPECT_FALSE(dlg.fertigbtn->isEnabled());
}

TEST_F(OrvtanTest, AddingReplacingAndLoading) {
    TTanDlg dlg;
    const QString datei = path("hundert.ta0");
    ASSERT_TRUE(TanListeSchreiben(datei, liste(100)));
    dlg.LoadTanList(datei); // at most 2 rows held: the file replaces them
    ASSERT_EQ(dlg.Modell()->tans(), liste(100));
    dlg.SpeedButton3Click(); // "nur ergänzen"
    const QStringList nachher = dlg.Modell()->tans();
    ASSERT_EQ(nachher.size(), 110);
    EXPECT_EQ(nachher.mid(0, 100), liste(100));
    EXPECT_EQ(QSet<QString>(nachher.begin(), nachher.end()).size(), 110);
    EXPECT_TRUE(dlg.fertigbtn->isEnabled());

    // with 3 or more rows a loaded list is appended
    ASSERT_TRUE(TanListeSchreiben(path("drei.ta0"), {"X1", "X2", "X3"}));
    dlg.LoadTanList(path("drei.ta0"));
    EXPECT_EQ(dlg.Modell()->tans().size(), 113);

    // "komplett" with a filled grid asks; "Nein" changes nothing
    dlg.tanskomplettBtn->setChecked(true);
    prompt.answer = mrNo;
    dlg.SpeedButton3Click();
    EXPECT_TRUE(prompt.asked.last().startsWith("Achtung, alte TANs werden gelöscht!"));
    EXPECT_EQ(dlg.Modell()->tans().size(), 113);
    prompt.answer = mrYes;
    dlg.SpeedButton3Click();
    EXPECT_EQ(dlg.Modell()->tans().size(), 10);

    // two rows held, "nur ergänzen": the file replaces them
    TTanDlg zwei;
    zwei.Modell()->setTans({"A1", "A2"});
    zwei.LoadTanList(path("drei.ta0"));
    EXPECT_EQ(zwei.Modell()->tans(), QStringList({"X1", "X2", "X3"}));
}

TEST_F(OrvtanTest, SavingWritesBothListsAsOnePair) {
    TTanDlg dlg;
    dlg.SetSurveyPath(path("Umfrage.qdf"));
    dlg.Modell()->setTans(liste(12, "T"));
    // an edited cell is saved as edited; marked rows are saved too
    dlg.Modell()->setData(dlg.Modell()->index(3, 1), "Hand");
    dlg.TanGridClick(4);
    EXPECT_TRUE(dlg.Modell()->markiert(4));
    EXPECT_EQ(dlg.Modell()->index(4, 0).data().toString(), "-");
    dlg.fertigbtnClick();
    EXPECT_EQ(dlg.Seite(), 3);
    EXPECT_EQ(dlg.fertigbtn->text(), "schließen");
    QStringList erwartet = liste(12, "T");
    erwartet[3] = "Hand";
    const QByteArray tan = readFile(path("Umfrage.tan"));
    EXPECT_EQ(tan, (erwartet.join("\r\n") + "\r\n").toUtf8());
    EXPECT_EQ(readFile(path("Umfrage.ta0")), tan);
    EXPECT_TRUE(dlg.logMemo->toPlainText().contains("TAN-Datei gesichert: "));
    EXPECT_TRUE(dlg.logMemo->toPlainText().contains("TA0-Datei gesichert: "));
}

TEST_F(OrvtanTest, AFailedSaveLeavesBothOldFilesAndKeepsFertig) {
    writeFile("Umfrage.tan", "ALT1\r\n");
    writeFile("Umfrage.ta0", "ALT1\r\nALT2\r\n");
    TTanDlg dlg;
    dlg.SetSurveyPath(path("Umfrage.qdf"));
    dlg.Modell()->setTans(liste(2000, "LANGE-TAN-"));
    {
        FileSizeLimit klein(1024);
        ASSERT_TRUE(klein.active());
        dlg.fertigbtnClick();
    }
    EXPECT_EQ(readFile(path("Umfrage.tan")), "ALT1\r\n");
    EXPECT_EQ(readFile(path("Umfrage.ta0")), "ALT1\r\nALT2\r\n");
    EXPECT_EQ(dlg.fertigbtn->text(), "Fertig");
    EXPECT_TRUE(prompt.asked.last().contains("Die bisherigen TAN-Listen sind unverändert."));
    dlg.fertigbtnClick(); // once the disk has room
    EXPECT_EQ(dlg.fertigbtn->text(), "schließen");
    EXPECT_EQ(readFile(path("Umfrage.tan")), readFile(path("Umfrage.ta0")));
}

TEST_F(OrvtanTest, TheListFilesAreReadAndWrittenInOneForm) {
    // Windows-1252 without byte-order mark, CR LF after every line; any line end read
    ASSERT_TRUE(TanListeSchreiben(path("a.tan"), {QString::fromUtf8("Ä1"), "b2"}));
    EXPECT_EQ(readFile(path("a.tan")), QByteArray("\xC4" "1\r\nb2\r\n"));
    QStringList tans;
    writeFile("b.tan", "X1\nX2\r\n\r\nX3");
    ASSERT_TRUE(TanListeLesen(path("b.tan"), tans));
    EXPECT_EQ(tans, QStringList({"X1", "X2", "X3"}));
    QString fehler;
    EXPECT_FALSE(TanListeSchreiben(path("c.tan"), {QString::fromUtf8("€ok"), QString::fromUtf8("漢")}, &fehler));
    EXPECT_FALSE(QFile::exists(path("c.tan")));
    EXPECT_FALSE(TanListeLesen(path("fehlt.tan"), tans, &fehler));
    // the issued list back as the working list, byte for byte
    writeFile("u.ta0", "A\r\nB\r\n");
    writeFile("u.tan", "B\r\n");
    ASSERT_TRUE(TanListeZuruecksetzen(path("u.qdf")));
    EXPECT_EQ(readFile(path("u.tan")), "A\r\nB\r\n");
}
