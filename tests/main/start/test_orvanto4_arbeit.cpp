// orvanto4 started as its main() starts it, with the example survey in a folder of its own below the
// data folder: a survey made with "Neu" while the example is open gets the picture of its chart and
// the proposal of its paper form's PDF file in its own folder; the chart of two features names B in
// its subtitle, on screen and in the picture "Grafik sichern" writes; that picture is the same when
// it is saved while the window still takes a new size.
#include "orvanto4test.h"

#include "common/layoutview/formulargestaltung.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/ov_form1.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/window/auswertform.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/neudlg2.h"
#include "platform/ui/modalresponder.h"
#include "qstringprint.h"
#include "surveybuilder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

class Orvanto4Arbeit : public Orvanto4Test {
protected:
    // "Neu" as a user goes through it: the wizard with the name "Neu" in its proposed folder, then
    // the builder's first question, a choice of two answers, saved. Its answers are added afterwards.
    QString neueBefragung() {
        ScopedModalResponder antwort([](QDialog* d) {
            if (auto* w = qobject_cast<TNeuDlgB*>(d)) {
                w->NameEd->setText(QStringLiteral("Neu"));
                for (int i = 0; i < 3; ++i)
                    w->nextBtnClick();
                w->fertigbtnClick();
                w->fertigbtnClick();
                return kDialogResult;
            }
            if (auto* b = qobject_cast<TAufbauformneu*>(d)) {
                b->TypButtons.at(0)->click(); // single choice
                b->Frage->setPlainText(QStringLiteral("Kommst du gern?"));
                b->SetGridAntworten({QStringLiteral("ja"), QStringLiteral("nein")});
                b->OKBtnClick();
                b->close();
                return kDialogResult;
            }
            return int(mrCancel);
        });
        haupt->NeuBtnClick();
        const QString qdf = path("daten/Neu/Neu.qdf");
        EXPECT_EQ(QFileInfo(TableForm->GetFragebogenDateiName()).absoluteFilePath(), qdf);
        SurveyBuilder sb(*TableForm);
        for (int i = 0; i < 6; ++i)
            sb.addRecord({1 << (i % 2)});
        return qdf;
    }

    // B typed into its number box, as a user chooses it.
    static void merkmalB(TAuswertform& f, int nr) { merkmalTippen(f.MM2SpinEd, nr); }
};

TEST_F(Orvanto4Arbeit, TheNewSurveysPictureAndPdfGoIntoItsOwnFolder) {
    const QString qdf = neueBefragung();
    const QString ordner = QFileInfo(qdf).absolutePath();
    ASSERT_NE(ordner, QFileInfo(beispiel()).absolutePath());
    auswerten([](TAuswertform& f) { f.SaveJpgBtn->click(); });
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("/temp.jpg")));
    EXPECT_FALSE(QFileInfo::exists(path("daten/Beispiel/temp.jpg")));

    // The paper form's print: the PDF file Qt's print dialog proposes lies beside the survey.
    QString vorschlag;
    bool gedruckt = false;
    {
        meldungen->answer = mrNo;
        ScopedModalResponder antwort([&](QDialog* d) {
            if (auto* pd = qobject_cast<QPrintDialog*>(d)) {
                if (const auto* feld = pd->findChild<QLineEdit*>(QStringLiteral("filename")))
                    vorschlag = feld->text();
                return int(mrCancel);
            }
            if (auto* form = qobject_cast<TFormularGestaltungsForm*>(d)) {
                gedruckt = true;
                form->DruckBtnClick();
            }
            return int(mrCancel);
        });
        haupt->GestaltBtnClick();
    }
    ASSERT_TRUE(gedruckt);
    EXPECT_EQ(vorschlag, ordner + QStringLiteral("/Orvanto - Neu.pdf"));
}

TEST_F(Orvanto4Arbeit, TheChartOfTwoFeaturesNamesBInItsSubtitle) {
    const QString bild = path("daten/Beispiel/temp.jpg");
    auswerten([&](TAuswertform& f) {
        const TChart& ch = f.Chart1->chart();
        auto gesichert = [&] {
            QFile::remove(bild);
            f.SaveJpgBtn->click();
            return QImage(bild);
        };
        auto untertitelSchalten = [&] {
            f.AuswertPopupPopup();
            f.Untertitel1->trigger();
        };
        auto zweites = [&] {
            f.merkmal2Btn->click();
            QApplication::processEvents();
        };
        const QStringList textB{QStringLiteral("Wie gern gehst du zur Schule?")};
        // A = 1 alone: no subtitle.
        ASSERT_EQ(f.MM1SpinEd->value(), 1);
        EXPECT_FALSE(ch.subTitle.visible);
        // "2. Merkmal": B = 2 names its question in the subtitle.
        zweites();
        ASSERT_EQ(f.MM2SpinEd->value(), 2);
        EXPECT_EQ(ch.title.lines, QStringList{QStringLiteral("In welcher Jahrgangsstufe bist du?")});
        EXPECT_EQ(ch.subTitle.lines, textB);
        EXPECT_TRUE(ch.subTitle.visible);
        f.AuswertPopupPopup();
        EXPECT_TRUE(f.Untertitel1->isChecked());
        // It goes and comes with the second feature.
        zweites();
        EXPECT_FALSE(ch.subTitle.visible);
        zweites();
        EXPECT_TRUE(ch.subTitle.visible);
        EXPECT_EQ(ch.subTitle.lines, textB);
        // The axis shows B's answers, the legend A's.
        f.Chart1->grab();
        ASSERT_FALSE(ch.layout().bottomLabels.isEmpty());
        EXPECT_EQ(ch.layout().bottomLabels.first().trimmed(), QStringLiteral("sehr gern"));
        ASSERT_FALSE(ch.legendEntries().isEmpty());
        EXPECT_EQ(ch.legendEntries().first().text.trimmed(), QStringLiteral("5/6"));
        // The picture carries the subtitle: hidden, the picture is another.
        const QImage mit = gesichert();
        ASSERT_FALSE(mit.isNull());
        untertitelSchalten();
        EXPECT_FALSE(ch.subTitle.visible);
        EXPECT_FALSE(gesichert() == mit);
        // Hidden by the user, it stays hidden for another B; shown again, it is B's text in the
        // picture as before.
        merkmalB(f, 4);
        EXPECT_FALSE(ch.subTitle.visible);
        merkmalB(f, 2);
        EXPECT_FALSE(ch.subTitle.visible);
        untertitelSchalten();
        EXPECT_TRUE(ch.subTitle.visible);
        EXPECT_EQ(ch.subTitle.lines, textB);
        EXPECT_TRUE(gesichert() == mit);
    });
}

TEST_F(Orvanto4Arbeit, APictureSavedWhileTheWindowTakesANewSizeIsThePictureOfTheChart) {
    const QString bild = path("daten/Beispiel/temp.jpg");
    auswerten([&](TAuswertform& f) {
        auto gesichert = [&] {
            QFile::remove(bild);
            f.SaveJpgBtn->click();
            return QImage(bild);
        };
        const QImage ruhig = gesichert();
        ASSERT_FALSE(ruhig.isNull());
        // Saved right after the window was made larger, before its panels took their new size (a
        // busy computer): the picture has the size of its texts all the same.
        for (const QSize mehr : {QSize(120, 80), QSize(-160, -40)}) {
            f.resize(f.size() + mehr);
            EXPECT_TRUE(gesichert() == ruhig) << mehr.width();
        }
    });
}

} // namespace
