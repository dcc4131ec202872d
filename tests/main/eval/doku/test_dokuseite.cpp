// The documentation page of the evaluation window offscreen: the picture of the chart, the steps,
// three evaluations saved and reopened, saving into another folder and the HTML page with its
// pictures (checked in headless Chromium where it is installed).
#include "auswertfixture.h"
#include "browserumgebung.h"

#include "common/controls/tabsetx.h"
#include "common/settings/settings.h"
#include "main/eval/charts/picnamedlg.h"
#include "main/eval/doku/dokuseite.h"
#include "platform/ui/modalresponder.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeView>
#include <QUrl>

namespace {

// Gives each test a survey with two questions and 40 records, enough for a chart, and a data
// folder inside the test's temporary folder.
class DokuSeiteTest : public AuswertTest {
protected:
    // The base class comes first because the following calls use what it sets up. The data folder
    // is redirected before a test opens the page, so the documentation folder lies below the test
    // folder and not in the user's data.
    void SetUp() override {
        AuswertTest::SetUp();
        datenOrdnerImTest();
        umfrage(QStringLiteral("as"), 4);
        for (int i = 0; i < 40; ++i)
            sb->addRecord({i % 4 + 1, i % 3 + 1});
    }

    // Names the picture and goes to the step "Seite aufbauen", which appends the evaluation.
    void auswertungAnhaengen(TDokuSeite& d, const QString& name) {
        // Changing to step 1 opens the modal dialog for the picture name. The responder must exist
        // before that and stay until the change is done, or the test would wait for input.
        ScopedModalResponder r(bildnameAntwort(name));
        // Going back to step 0 makes the later change to 1 a real one. A tab bar does not signal
        // when its current index is set again, so a second call would otherwise append nothing.
        d.TabSet2->setCurrentIndex(0);
        d.BildErzeugen(480, 360);
        // Replaces the name left from an earlier call, so that each evaluation gets its own.
        d.SetBildname(QStringLiteral("temp.jpg"));
        d.uebernehmencbx->setChecked(true);
        d.TabSet2->setCurrentIndex(1);
    }
};

} // namespace

TEST_F(DokuSeiteTest, EnteringRendersThePictureAtTheChosenSizeAndQuality) {
    TDokuSeite& d = dokuSeite();
    EXPECT_EQ(d.DokuOrdner(), path(QStringLiteral("daten/doku")) + QLatin1Char('/'));
    // While the documentation page is shown, the page tabs of the evaluation window are hidden.
    EXPECT_FALSE(w->TabSet1->isVisible());
    const QString temp = d.DokuOrdner() + QStringLiteral("temp.jpg");
    ASSERT_TRUE(d.BildFertig());
    QImageReader r(temp);
    EXPECT_EQ(r.format(), "jpeg");
    EXPECT_EQ(r.size(), QSize(480, 360));
    const qint64 mittel = QFileInfo(temp).size();
    // Each choice of a size writes temp.jpg again, so every check opens a new reader on the file.
    d.QualHochBtn->click();
    d.BildgroesseWaehlen(5);
    EXPECT_EQ(QImageReader(temp).size(), QSize(1024, 768));
    d.BildgroesseWaehlen(1);
    EXPECT_EQ(QImageReader(temp).size(), QSize(400, 300));
    EXPECT_GT(QFileInfo(temp).size(), mittel / 3); // quality 100 at a third of the area
    // There is no size number 7; the call must leave the last picture as it is.
    d.BildgroesseWaehlen(7); // nothing
    EXPECT_EQ(QImageReader(temp).size(), QSize(400, 300));

    // "zur Auswertung" brings back the page tabs on the chart page.
    d.TabSet2->setCurrentIndex(3);
    EXPECT_TRUE(w->TabSet1->isVisible());
    EXPECT_EQ(w->Notebook1->currentIndex(), int(TAuswertform::SeiteGrafik));
}

TEST_F(DokuSeiteTest, PictureNamesTakeTheSurveyPrefix) {
    TDokuSeite& d = dokuSeite();
    // The old suffix is replaced by .jpg and the prefix "umfrage-" is added unless the name
    // already has it. The prefix is compared with its case, so "Umfrage-x" gets a second one. Only
    // the last suffix is cut: "a.b.bmp" becomes "a.b.jpg".
    const struct {
        const char* ein;
        const char* aus;
    } faelle[] = {{"frage1", "umfrage-frage1.jpg"},
                  {"umfrage-frage1.png", "umfrage-frage1.jpg"},
                  {"Umfrage-x.jpg", "umfrage-Umfrage-x.jpg"},
                  {"a.b.bmp", "umfrage-a.b.jpg"}};
    for (const auto& f : faelle)
        EXPECT_EQ(d.BildnameMitPraefix(QString::fromUtf8(f.ein)), QString::fromUtf8(f.aus)) << f.ein;
}

TEST_F(DokuSeiteTest, LeavingThePictureStepNeedsAName) {
    TDokuSeite& d = dokuSeite();
    {
        // The block ends the life of this responder, so the later call of auswertungAnhaengen() is
        // answered by its own and not by a cancel.
        ScopedModalResponder r([](QDialog*) { return int(mrCancel); });
        d.TabSet2->setCurrentIndex(1);
    }
    // After a cancel the tab bar must go back to step 0 together with the pages, and nothing is
    // appended: only the four fixed sections are there.
    EXPECT_EQ(d.TabSet2->currentIndex(), 0);
    EXPECT_EQ(d.Notebook2->currentIndex(), 0);
    EXPECT_EQ(d.Doku.Abschnitte.size(), 4);

    auswertungAnhaengen(d, QStringLiteral("frage1"));
    EXPECT_EQ(d.Notebook2->currentIndex(), 1);
    ASSERT_EQ(d.Doku.Abschnitte.size(), 5);
    // The first evaluation stands at index 2, behind title and introduction, and its third entry
    // names the picture. The file of that name must exist, since the page links to it.
    EXPECT_EQ(d.Doku.Abschnitte.at(2).Eintraege.at(2), QStringLiteral("frage1.jpg"));
    EXPECT_TRUE(QFileInfo::exists(d.DokuOrdner() + QStringLiteral("frage1.jpg")));
    EXPECT_TRUE(d.Doku.Geaendert);
    // The preview page lies in the documentation folder.
    EXPECT_TRUE(QFileInfo::exists(d.DokuOrdner() + QStringLiteral("temp.htm")));
}

TEST_F(DokuSeiteTest, AssigningAPictureAsksBeforeReplacingAnother) {
    TDokuSeite& d = dokuSeite();
    auswertungAnhaengen(d, QStringLiteral("frage1"));
    // A picture of the same name from elsewhere would replace the evaluation's picture.
    const QString fremd = path(QStringLiteral("anderswo/frage1.jpg"));
    QDir().mkpath(QFileInfo(fremd).path());
    // An image of 20 by 20 pixels differs from the chart, so a wrong overwrite shows in the bytes
    // of the file.
    QImage(20, 20, QImage::Format_RGB32).save(fremd, "JPG");
    const QByteArray vorher = readFile(d.DokuOrdner() + QStringLiteral("frage1.jpg"));
    // The answer no must make the call fail and leave the existing file byte for byte as it was.
    prompt.answer = mrNo;
    EXPECT_FALSE(d.GrafikZuweisen(fremd));
    EXPECT_EQ(readFile(d.DokuOrdner() + QStringLiteral("frage1.jpg")), vorher);
    EXPECT_TRUE(prompt.asked.last().contains(QStringLiteral("bereits vorhanden")));
    // Its own picture is not copied onto itself, and nothing is asked.
    const int gefragt = int(prompt.asked.size());
    EXPECT_TRUE(d.GrafikZuweisen(d.DokuOrdner() + QStringLiteral("frage1.jpg")));
    EXPECT_EQ(prompt.asked.size(), gefragt);
    EXPECT_EQ(readFile(d.DokuOrdner() + QStringLiteral("frage1.jpg")), vorher);
}

TEST_F(DokuSeiteTest, ThreeEvaluationsSavedAndReopenedAndMovedToAnotherFolder) {
    TDokuSeite& d = dokuSeite();
    for (const char* n : {"eins", "zwei", "drei"})
        auswertungAnhaengen(d, QString::fromUtf8(n));
    // Four fixed sections and three evaluations.
    ASSERT_EQ(d.Doku.Abschnitte.size(), 7);
    // Texts typed into the edits, one with brackets.
    d.AbschnittWaehlen(3, 2);
    d.HeaderEd->setText(QStringLiteral("Zweite [Auswertung]"));
    // Setting text from code leaves both edits marked as unmodified. The flags are set by hand to
    // stand for typing, as a user's changes would set them.
    d.HeaderEd->setModified(true);
    d.KommentarEd->setPlainText(QStringLiteral("Text mit [Klammer]\nzweite Zeile"));
    d.KommentarEd->document()->setModified(true);
    d.AbschnittWaehlen(0);
    d.LinienChk->setChecked(true);
    d.BreiteBtn[4]->setChecked(true);

    const QString asw = d.DokuOrdner() + QStringLiteral("umfrage.asw");
    ASSERT_TRUE(d.DokuSpeichern(asw));
    EXPECT_FALSE(d.Doku.Geaendert);
    // Copies taken after saving, when the typed texts have been taken over, and before DokuNeu()
    // empties the documentation.
    const QList<TDokuAbschnitt> abschnitte = d.Doku.Abschnitte;
    const QStringList texte = d.Doku.Texte.Zeilen();

    d.DokuNeu();
    // The settings are changed as well, so that the right values after opening can only come from
    // the file.
    d.LinienChk->setChecked(false);
    d.BreiteBtn[0]->setChecked(true);
    ASSERT_TRUE(d.DokuOeffnen(asw));
    EXPECT_EQ(d.Doku.Abschnitte, abschnitte);
    EXPECT_EQ(d.Doku.Texte.Zeilen(), texte);
    EXPECT_EQ(d.Doku.Texte.Lesen(QStringLiteral("Text_2")), QStringLiteral("Text mit [Klammer]\nzweite Zeile"));
    EXPECT_TRUE(d.LinienChk->isChecked());
    EXPECT_EQ(d.GetSeitenbreite(), 1200);

    // An evaluation moved behind the summary still takes its picture along into another folder.
    d.AbschnittWaehlen(d.Doku.Index(QStringLiteral("Autor_")));
    d.SetBildname(QStringLiteral("vier.jpg"));
    ASSERT_TRUE(d.AuswertungEinfuegen());
    // value(2) gives an empty string if there are too few entries, where at(2) would stop the test
    // program.
    ASSERT_EQ(d.Doku.Abschnitte.at(d.Doku.Index(QStringLiteral("Zusammenfassung_")) + 1).Eintraege.value(2),
              QStringLiteral("vier.jpg"));
    const QString neu = path(QStringLiteral("neu/bericht.asw"));
    QDir().mkpath(QFileInfo(neu).path());
    // Saving into another folder asks first. After a yes the documentation folder changes to the
    // new one, and the pictures are copied there along with the three files.
    prompt.answer = mrYes;
    ASSERT_TRUE(d.DokuSpeichern(neu));
    EXPECT_EQ(d.DokuOrdner(), path(QStringLiteral("neu")) + QLatin1Char('/'));
    for (const char* b : {"eins.jpg", "zwei.jpg", "drei.jpg", "vier.jpg"})
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("neu/")) + QString::fromUtf8(b))) << b;
    for (const char* f : {"bericht.asw", "bericht.dok", "bericht.ini"})
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("neu/")) + QString::fromUtf8(f))) << f;

    // Declining the new folder saves nothing.
    prompt.answer = mrNo;
    EXPECT_FALSE(d.DokuSpeichern(path(QStringLiteral("dritter.asw"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("dritter.asw"))));
}

TEST_F(DokuSeiteTest, HtmlPageSavedElsewhereShowsEveryPicture) {
    TDokuSeite& d = dokuSeite();
    for (const char* n : {"eins", "zwei und drei"})
        auswertungAnhaengen(d, QString::fromUtf8(n));
    // Backslashes in a text must reach the page unchanged, although it also contains paths of
    // pictures.
    d.Doku.Texte.Schreiben(QStringLiteral("Text E"), QStringLiteral("Pfad C:\\daten\\x bleibt"));
    // The text was written straight into the store and not through the edits, so the preview is
    // built again before the page is saved.
    d.DokuVorschau();
    const QString woanders = path(QStringLiteral("web/seite.htm"));
    QDir().mkpath(QFileInfo(woanders).path());
    ASSERT_TRUE(d.HtmlSpeichern(woanders));
    const QString html = QString::fromUtf8(readFile(woanders));
    // The link stays relative to the page, so the picture has to be copied next to it, also when
    // its name contains blanks.
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"./eins.jpg\""), Qt::CaseInsensitive));
    EXPECT_TRUE(html.contains(QStringLiteral("C:\\daten\\x bleibt")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("web/zwei und drei.jpg"))));
    // Saving into the documentation folder itself, where the pictures already are, must work too.
    ASSERT_TRUE(d.HtmlSpeichern(d.DokuOrdner() + QStringLiteral("hier.htm")));

    // The skip comes only here, so the checks above also run on machines without the browser.
    if (!toolAvailable(QStringLiteral("chromium")) || !toolAvailable(QStringLiteral("python3")))
        GTEST_SKIP() << "chromium fehlt";
    for (const QString& seite : {woanders, d.DokuOrdner() + QStringLiteral("hier.htm")}) {
        // The script evaluated in the page returns the natural widths of all images, joined by
        // commas. An image that is not complete or cannot be loaded counts as 0.
        const QJsonObject plan{
            {"chromium", "chromium"},
            {"url", QUrl::fromLocalFile(seite).toString()},
            {"timeout", 60},
            {"steps", QJsonArray{QJsonObject{
                          {"eval", "Array.from(document.images).map(i => i.complete ? i.naturalWidth : 0).join(',')"}}}}};
        const ToolResult r = runTool(QStringLiteral("python3"),
                                     {QStringLiteral(ORV_SOURCE_DIR "/tests/webform/formbrowser.py")},
                                     QJsonDocument(plan).toJson(QJsonDocument::Compact), 120000);
        const QJsonObject out = QJsonDocument::fromJson(r.out).object();
        ASSERT_TRUE(out.value("ok").toBool()) << out.value("error").toString().toStdString() << r.err.toStdString();
        const QStringList breiten = out.value("results").toArray().at(0).toVariant().toString().split(QLatin1Char(','));
        // Both pictures were rendered at 480 by 360, so the page must report "480,480".
        EXPECT_EQ(breiten, QStringList({QStringLiteral("480"), QStringLiteral("480")})) << seite.toStdString();
    }
}

TEST_F(DokuSeiteTest, FourChartViewGivesThePictureOfAllTiles) {
    TDokuSeite& d = dokuSeite();
    // The same call switches the view with four charts on and, further down, off again.
    w->NeuesFenster1Click();
    ASSERT_TRUE(w->VierGrafiken);
    d.BildgroesseWaehlen(1);
    // Size 1 is 400 by 300 for one chart. Four tiles in two rows and two columns give 800 by 600.
    EXPECT_EQ(QImageReader(d.DokuOrdner() + QStringLiteral("temp.jpg")).size(), QSize(800, 600));
    w->NeuesFenster1Click();
    d.BildgroesseWaehlen(1);
    EXPECT_EQ(QImageReader(d.DokuOrdner() + QStringLiteral("temp.jpg")).size(), QSize(400, 300));
}
