// The merge wizard offscreen: the name rule of page 1, orvmix.cfg written and read back, the
// "Fertig" rule of the key page, the key chooser's "OK" without a pick, and a whole run.
#include "merge/merkmalswahl.h"
#include "merge/orvmixassi.h"

#include "mixbefragung.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// The fixture keeps the surveys of a test in one temporary folder, because the wizard puts
// orvmix.cfg beside survey A and the tests look for it there. The tests drive the forms through
// their slots and widgets without showing them, then check the widgets, the settings file and the
// merged database.
class OrvMixTest : public TempDirTest {
protected:
    QString befragung(const QString& name, const QString& typen, int saetze) {
        return MixBefragungAnlegen(path(name + QStringLiteral(".qdf")), typen, saetze);
    }
    // Reads one value of orvmix.cfg with an external tool, so the file is checked independently of
    // the wizard's own reading code. A missing key fails the test here, but the test goes on.
    QString crudini(const QString& section, const QString& key) {
        const ToolResult r = runTool(QStringLiteral("crudini"), {QStringLiteral("--get"), path("orvmix.cfg"), section, key});
        EXPECT_TRUE(r.ok()) << r.err.toStdString();
        return QString::fromUtf8(r.out).trimmed();
    }
    TestPrompt prompt{true};
};

} // namespace

TEST_F(OrvMixTest, FirstPageNameRuleAndTheSettingsFileOfFolderA) {
    const QString a = befragung("a", "am", 2);
    const QString b = befragung("b", "am", 2);
    TOrvMixForm w;
    EXPECT_EQ(w.SeitenPnl->text(), "[1 von 4]");
    w.SurveyAGewaehlt(a);
    w.SurveyBGewaehlt(b);
    struct Fall {
        // Lengths on both sides of each limit: 1 to 63 characters enable "Weiter", 0 and 64 do
        // not.
        int laenge;
        bool weiter;
    } faelle[] = {{0, false}, {1, true}, {63, true}, {64, false}, {70, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.laenge);
        w.FbgnameNew->setText(QString(f.laenge, QLatin1Char('n')));
        EXPECT_EQ(w.nextBtn->isEnabled(), f.weiter);
    }
    w.FbgnameNew->setText(QStringLiteral("neu"));
    w.nextBtnClick();
    // The preparation page is never shown.
    EXPECT_EQ(w.Seite(), 2);
    EXPECT_EQ(w.SeitenPnl->text(), "[3 von 4]");
    // "Weiter" on page 1 has already written the file, before any run. f1 holds the full path of
    // A, f3 the bare new name without folder or ending.
    EXPECT_EQ(crudini("files", "f1"), a);
    EXPECT_EQ(crudini("files", "f3"), "neu");

    // Keys chosen through the chooser (replaced here) land in the row last clicked.
    w.MerkmalWaehlen = [](const QString& qdf, QString& nr, QString& text) {
        nr = qdf.endsWith("a.qdf") ? QStringLiteral("2") : QStringLiteral("1");
        text = QStringLiteral("Merkmal ") + nr;
        return true;
    };
    w.KeyRbtn->setChecked(true);
    w.PlusBtnClick(true);
    w.PlusBtnClick(false);
    EXPECT_TRUE(w.FertigBtn->isEnabled());
    // Going back and forth must keep the chosen keys. The chooser is then made to refuse, so the
    // values found in the file below can only come from the first picks.
    w.backbtnClick();
    w.nextBtnClick();
    // Fertig writes the key page; a new window reads it back when A is chosen again.
    w.MerkmalWaehlen = [](const QString&, QString&, QString&) { return false; };
    w.fertigbtnClick();
    // The spy is attached after the click, so the end of the run has to be signalled later, from
    // the event loop; a signal sent inside fertigbtnClick would be missed.
    QSignalSpy ende(&w, &TOrvMixForm::laufBeendet);
    ASSERT_TRUE(ende.wait(60000));
    EXPECT_TRUE(ende.at(0).at(0).toBool()) << w.StatusEd->toPlainText().toStdString();
    EXPECT_EQ(crudini("kind", "keyfields"), "1");
    EXPECT_EQ(crudini("kind", "numA1"), "2");
    EXPECT_EQ(crudini("kind", "keyB1"), "Merkmal 1");
    EXPECT_EQ(w.FertigBtn->text(), "Beenden");
    EXPECT_TRUE(QFile::exists(path("neu.qdf")));
    // A's question 2 holds 1 and 2, B's question 1 holds 2 and 3. Only key 2 is on both sides, so
    // the 2 + 2 records join to 3.
    EXPECT_EQ(sqlite(path("neu.qda"), "SELECT count(*) FROM answers"), "3");

    TOrvMixForm zwei;
    zwei.SurveyAGewaehlt(a);
    EXPECT_EQ(zwei.FbgNameB->text(), b);
    EXPECT_EQ(zwei.FbgnameNew->text(), "neu");
    EXPECT_TRUE(zwei.KeyRbtn->isChecked());
    EXPECT_EQ(zwei.FbgGridB->item(0, 1)->text(), "Merkmal 1");
    // Another survey A in the same folder clears what belonged to the first.
    TOrvMixForm drei;
    // The same orvmix.cfg lies beside this survey, but its f1 names the other one, so none of its
    // values may be taken over.
    drei.SurveyAGewaehlt(b);
    EXPECT_EQ(drei.FbgNameB->text(), "");
    EXPECT_EQ(drei.FbgnameNew->text(), "");
    EXPECT_FALSE(drei.KeyRbtn->isChecked());
    EXPECT_EQ(drei.FbgGridA->item(0, 0)->text(), "");
}

TEST_F(OrvMixTest, FertigNeedsKeyRowsFilledOnBothSides) {
    const QString a = befragung("a", "am", 1);
    const QString b = befragung("b", "am", 1);
    TOrvMixForm w;
    w.SurveyAGewaehlt(a);
    w.SurveyBGewaehlt(b);
    w.FbgnameNew->setText(QStringLiteral("neu"));
    w.nextBtnClick();
    ASSERT_EQ(w.Seite(), 2);
    EXPECT_TRUE(w.FertigBtn->isEnabled()); // same order
    w.KeyRbtn->setChecked(true);
    // The window is never shown, so isVisible() would be false for its children; isVisibleTo tells
    // whether the panel would appear with it.
    EXPECT_TRUE(w.SchluesselPnl->isVisibleTo(&w));
    struct Fall {
        const char* a; // rows filled in grid A, as '1'/'0'
        const char* b;
        bool fertig;
    } faelle[] = {
        {"000", "000", false}, {"100", "100", true},  {"100", "000", false},
        {"110", "100", false}, {"111", "111", true},  {"010", "010", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.a) + "/" + f.b);
        for (int z = 0; z < 3; ++z) {
            for (bool seiteA : {true, false}) {
                const bool voll = (seiteA ? f.a : f.b)[z] == '1';
                // voll is captured by value because the wizard keeps this function after the loop
                // pass has ended.
                w.MerkmalWaehlen = [voll](const QString&, QString& nr, QString& text) {
                    nr = QStringLiteral("1");
                    text = QStringLiteral("x");
                    return voll;
                };
                QTableWidget* g = seiteA ? w.FbgGridA : w.FbgGridB;
                // The click selects the row that both buttons act on. Minus comes first to clear
                // what the previous case left, since a refused Plus leaves the row as it is.
                emit g->cellClicked(z, 0);
                w.MinusBtnClick(seiteA);
                w.PlusBtnClick(seiteA);
            }
        }
        EXPECT_EQ(w.FertigBtn->isEnabled(), f.fertig);
    }
    w.reihenfolgenBtn->setChecked(true);
    EXPECT_TRUE(w.FertigBtn->isEnabled());
    EXPECT_FALSE(w.SchluesselPnl->isVisibleTo(&w));
}

TEST_F(OrvMixTest, TheChoosersOkNeedsAPick) {
    const QString a = befragung("a", "amf", 0);
    TMerkmalswahlform f;
    f.SetBefragung(a);
    EXPECT_EQ(f.MerkmalsGrid->rowCount(), 3);
    EXPECT_FALSE(f.OKBtn->isEnabled());
    // A click on a disabled button does nothing, so the result stays 0 and no question is picked.
    f.OKBtn->click();
    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(f.FrageNr().isEmpty());
    // Rows count from 0 and questions from 1, so row 1 gives question "2".
    emit f.MerkmalsGrid->cellClicked(1, 0);
    EXPECT_EQ(f.FrageNr(), "2");
    EXPECT_TRUE(f.OKBtn->isEnabled());
    // FrageText follows the edit field, so a text typed after the pick replaces the question's
    // own.
    f.MerkmalsEd->setText(QStringLiteral("eigener Text"));
    EXPECT_EQ(f.FrageText(), "eigener Text");
}
