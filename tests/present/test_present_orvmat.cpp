// The automat: a control list picks and orders the saved evaluations, each step writes the chart
// under number and cleaned name; the display options; the end of the run.
#include "praesentfixture.h"

#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "emfsaetze.h"
#include "main/eval/charts/ovtchart.h"
#include "platform/ui/modalresponder.h"
#include "present/orvmat/ovmatwiz.h"
#include "tooltest.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

using namespace OrvMat;

namespace {
QStringList Listen(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}
QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class OrvMatTest : public PraesentTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        // Five saved evaluations, the first four on questions 1 to 4, the fifth on question 1.
        auswertungenAnlegen({{"Frage 1", 1}, {"Frage 2", 2}, {"Alter/Geschlecht Übersicht", 3}, {"Größe", 4}, {"Letzte", 1}}, 4);
        bilder = path("bilder");
    }
    // The main form started with the survey: the wizard is on the selection page.
    TForm1& starten(const QString& argument) {
        haupt = std::make_unique<TForm1>(QStringList{"OrvMat", argument});
        haupt->ProgrammOrdner = path("bin");
        haupt->Starten();
        ereignisse();
        return *haupt;
    }
    TOvmatWizForm& wiz() { return *haupt->Wizard(); }
    // Format, size and a display time long enough that only the test steps.
    void einstellen(int format, int groesse) {
        wiz().FormatGruppe->button(format)->setChecked(true);
        wiz().GroesseGruppe->button(groesse)->setChecked(true);
        wiz().AnzeigedauerCombo->setEditText("5 min");
        wiz().SeiteZeigen(7);
        ASSERT_TRUE(wiz().OrdnerSetzen(bilder));
    }
    void TearDown() override {
        if (haupt) {
            haupt->MitBefragung = false;
            haupt->close();
            haupt.reset();
        }
        AuswertTest::TearDown();
    }
    std::unique_ptr<TForm1> haupt;
    QString bilder;
};

TEST_F(OrvMatTest, ControlListOrdersTheRunAndEachStepWritesItsPicture) {
    ASSERT_TRUE(WriteTextLines(path("umfrage.qsz"), {"3;1;2"}));
    starten(qdf);
    ASSERT_EQ(wiz().Seite(), 2);
    EXPECT_EQ(Listen(wiz().QuellLbx).size(), 5);
    EXPECT_EQ(Listen(wiz().ZielLbx), QStringList({"Alter/Geschlecht Übersicht", "Frage 1", "Frage 2"}));
    ASSERT_NE(haupt->Host.Fenster(), nullptr);

    einstellen(7, 2); // PNG, 400 x 300
    wiz().FertigClick();
    EXPECT_EQ(wiz().Timer().interval(), 300000);
    wiz().NaechsteAuswertung();
    wiz().NaechsteAuswertung();
    const QStringList erwartet = {"001-alter-geschlecht__bersicht.png", "002-frage_1.png", "003-frage_2.png"};
    EXPECT_EQ(QDir(bilder).entryList(QDir::Files, QDir::Name), erwartet);
    if (toolAvailable("identify")) {
        const ToolResult r = runTool("identify", {"-format", "%wx%h", QDir(bilder).filePath(erwartet[0])});
        EXPECT_EQ(r.out, "400x300");
    } else {
        EXPECT_EQ(QImage(QDir(bilder).filePath(erwartet[0])).size(), QSize(400, 300));
    }
    // Each picture is the chart of its evaluation alone.
    TAuswertform* w = haupt->Host.Fenster();
    ASSERT_TRUE(haupt->Host.Anwenden(wiz().QuellZeilen[2]));
    EXPECT_EQ(QImage(QDir(bilder).filePath(erwartet[0])).convertToFormat(QImage::Format_RGB32),
              w->GrafikAlsBild(QSize(400, 300)).convertToFormat(QImage::Format_RGB32));

    // Endless: the fourth step shows the third evaluation again and rewrites 001.
    ASSERT_TRUE(QFile::remove(QDir(bilder).filePath(erwartet[0])));
    wiz().NaechsteAuswertung();
    EXPECT_EQ(wiz().Position(), 0);
    EXPECT_TRUE(QFile::exists(QDir(bilder).filePath(erwartet[0])));

    // Closing the evaluation window during the run ends it at the next short tick.
    w->close();
    ereignisse();
    EXPECT_TRUE(wiz().Stop);
    EXPECT_LE(wiz().Timer().interval(), 300);
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join("|").toStdString();
}

TEST_F(OrvMatTest, SvgFilesAndTheMonitorOnlyChoice) {
    starten(qdf);
    ASSERT_EQ(wiz().Seite(), 2);
    wiz().QuellLbx->setCurrentRow(3);
    wiz().Uebernehmen();
    EXPECT_TRUE(wiz().SteuerlisteGeaendert);
    einstellen(6, 1); // SVG, 320 x 240
    wiz().FertigClick();
    const QString svg = QDir(bilder).filePath("001-groesse.svg");
    const QByteArray text = Lesen(svg);
    EXPECT_TRUE(text.startsWith("<?xml") || text.contains("<svg")) << text.left(100).toStdString();
    EXPECT_TRUE(text.contains("320")) << text.left(300).toStdString();
    // The chart of "Größe" (question 4) carries its title.
    EXPECT_TRUE(text.contains("Frage 4")) << text.left(600).toStdString();
    EXPECT_FALSE(text.contains("Frage 1"));
    wiz().Timer().stop();

    // "Nur Monitor" writes no file, only temp.jpg when asked for.
    QDir(bilder).removeRecursively();
    einstellen(1, 5);
    wiz().TempJpgChk->setChecked(true);
    wiz().NaechsteAuswertung();
    EXPECT_EQ(QDir(bilder).entryList(QDir::Files), QStringList{"temp.jpg"});
    EXPECT_EQ(QImage(QDir(bilder).filePath("temp.jpg")).size(), QSize(800, 600));
}

TEST_F(OrvMatTest, MetafilesAndPcxPicturesOfARun) {
    starten(qdf);
    ASSERT_EQ(wiz().Seite(), 2);
    EXPECT_EQ(wiz().FormatGruppe->button(3)->text(), "&EMF");
    EXPECT_EQ(wiz().FormatGruppe->button(4)->text(), "&PCX");
    wiz().QuellLbx->setCurrentRow(3);
    wiz().Uebernehmen();
    wiz().QuellLbx->setCurrentRow(1);
    wiz().Uebernehmen();
    einstellen(3, 3); // the metafile, 480 x 360
    wiz().FertigClick();
    wiz().NaechsteAuswertung();
    wiz().Timer().stop();
    const QStringList emf = {"001-groesse.emf", "002-frage_2.emf"};
    ASSERT_EQ(QDir(bilder).entryList(QDir::Files, QDir::Name), emf);
    // Each a metafile of its own chart: the chart's title as a text record.
    const QByteArray eins = Lesen(QDir(bilder).filePath(emf[0]));
    EXPECT_EQ(eins.mid(40, 4), QByteArray(" EMF"));
    EXPECT_TRUE(EmfTexte(eins).contains("Frage 4")) << EmfTexte(eins).join('|').toStdString();
    EXPECT_FALSE(EmfTexte(eins).contains("Frage 2"));
    EXPECT_TRUE(EmfTexte(Lesen(QDir(bilder).filePath(emf[1]))).contains("Frage 2"));

    QDir(bilder).removeRecursively();
    einstellen(4, 3); // PCX, 480 x 360
    wiz().FertigClick();
    wiz().Timer().stop();
    const QString pcx = QDir(bilder).filePath("001-groesse.pcx");
    ASSERT_TRUE(QFile::exists(pcx));
    if (toolAvailable("convert")) {
        const ToolResult r = runTool("convert", {pcx, "png:-"});
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        const QImage gelesen = QImage::fromData(r.out, "PNG").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(gelesen.size(), QSize(480, 360));
        ASSERT_TRUE(haupt->Host.Anwenden(wiz().QuellZeilen[3]));
        const QImage soll = haupt->Host.Fenster()->GrafikAlsBild(QSize(480, 360)).convertToFormat(QImage::Format_RGB32);
        int anders = 0;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 480; ++x)
                anders += gelesen.pixel(x, y) != soll.pixel(x, y);
        EXPECT_EQ(anders, 0);
    }
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join("|").toStdString();
}

TEST_F(OrvMatTest, SimpleRunEndsTheProgramAndTheOwnControlListStaysInTheSurvey) {
    starten(qdf);
    wiz().AlleUebernehmen();
    // Saved under the survey's own name, the list goes into the survey at once.
    {
        ScopedModalResponder antwort([&](QDialog* d) {
            auto* f = qobject_cast<QFileDialog*>(d);
            if (!f)
                return 2;
            f->selectFile(path("umfrage.qsz"));
            return 1;
        });
        wiz().WeiterClick();
    }
    EXPECT_EQ(wiz().Seite(), 3);
    EXPECT_EQ(sqlite(path("umfrage.qda"), "SELECT fm_qsz FROM evalists LIMIT 1"), "1;2;3;4;5");
    einstellen(1, 1);
    wiz().AblaufGruppe->button(2)->setChecked(true);
    bool ende = false;
    QObject::connect(haupt.get(), &QDialog::finished, [&] { ende = true; });
    wiz().FertigClick();
    for (int i = 0; i < 4; ++i)
        wiz().NaechsteAuswertung();
    EXPECT_FALSE(ende);
    wiz().NaechsteAuswertung(); // after the last: the wizard closes, the main form follows
    for (int i = 0; i < 20 && !ende; ++i)
        ereignisse();
    EXPECT_TRUE(ende);
    EXPECT_FALSE(QFile::exists(path("umfrage.qsz")));
    EXPECT_FALSE(QFile::exists(path("umfrage.qal")));
    EXPECT_EQ(sqlite(path("umfrage.qda"), "SELECT fm_qsz FROM evalists LIMIT 1"), "1;2;3;4;5");
}

TEST_F(OrvMatTest, BadInputIsRefusedAndChangesNothing) {
    // A plus sign in the argument stands for a blank.
    QDir().mkpath(path("meine umfragen"));
    ASSERT_TRUE(QFile::copy(qdf, path("meine umfragen/kunden 2024.qdf")));
    ASSERT_TRUE(QFile::copy(ChangeExtension(qdf, "qda"), path("meine umfragen/kunden 2024.qda")));
    starten(path("meine+umfragen/kunden+2024.qdf"));
    EXPECT_EQ(wiz().Seite(), 2);
    EXPECT_EQ(wiz().BasisName, "kunden 2024");

    wiz().AlleUebernehmen();
    const QStringList vorher = Listen(wiz().ZielLbx);
    ASSERT_TRUE(WriteTextLines(QDir(wiz().BefragungsOrdner).filePath("kunden 2024b.qsz"), {"3;x;2"}));
    EXPECT_FALSE(wiz().SteuerlisteLaden("kunden 2024b.qsz"));
    EXPECT_EQ(Listen(wiz().ZielLbx), vorher);
    ASSERT_FALSE(prompt.asked.isEmpty());
    EXPECT_TRUE(prompt.asked.last().contains("Automatikliste"));

    // The new folder's name is one plain name.
    TOrdnerDlg dlg(path(""), nullptr);
    for (const char* name : {"../raus", "a/b", ".."}) {
        ScopedModalResponder antwort([&](QDialog* d) {
            if (auto* z = qobject_cast<TZeilenDlg*>(d)) {
                z->Edit->setText(name);
                return 1;
            }
            return 2;
        });
        EXPECT_FALSE(dlg.NeuerOrdner()) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(path("../raus")));
}

// A survey in a deep folder leaves the wizard its width: the folder is cut at the page's edge and
// shown whole in its tip.
TEST_F(OrvMatTest, ADeepSurveyFolderDoesNotWidenTheWizard) {
    const QString tief = path("Schulen/Gymnasium am Stadtpark/Jahrgang 2026/Befragungen im Herbst/Klassen 5 bis 10/"
                              "Elternbefragung zum Ganztag");
    ASSERT_TRUE(QDir().mkpath(tief));
    for (const QString& datei : QDir(path()).entryList({"umfrage.*"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(path(datei), tief + "/" + datei));
    starten(tief + "/umfrage.qdf");
    EXPECT_EQ(wiz().DirLbl1->toolTip(), tief);
    EXPECT_LT(wiz().minimumSizeHint().width(), wiz().fontMetrics().horizontalAdvance(tief));
}
