// orvanto4 started as its main() starts it, after the example survey: the evaluation of the next
// survey opens on its first question with nothing of the example's evaluation; "DSPs ergänzen"
// puts the server list into the data folder of the settings while a survey is open in a folder of
// its own; a keyboard run through list entry answers its question boxes from the keyboard and
// stores every record as it was typed.
#include "orvanto4test.h"

#include "common/controls/spcledit.h"
#include "common/controls/zrmsgdlg.h"
#include "common/surveydb/tableform.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/window/auswertform.h"
#include "main/hub/antwortformneu.h"
#include "main/hub/datachangeddlg.h"
#include "main/hub/hauptdlg.h"
#include "platform/ui/klingel.h"
#include "platform/ui/modalresponder.h"
#include "qstringprint.h"
#include "surveybuilder.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tooltest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace {

class Orvanto4Offen : public Orvanto4Test {
protected:
    // A survey `name` in a folder of its own below the data folder: one question per letter of
    // `typen` with `items` answers, and the records `saetze`.
    QString befragung(const QString& name, const QString& typen, int items, const QList<QList<QVariant>>& saetze) {
        const QString qdf = path(QStringLiteral("daten/%1/%1.qdf").arg(name));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(qdf).absolutePath()));
        TTableForm tf;
        SurveyBuilder b(tf);
        b.createTyped(qdf, typen, items);
        for (const QList<QVariant>& werte : saetze)
            b.addRecord(werte);
        tf.BefragungSchliessen();
        return qdf;
    }
};

} // namespace

TEST_F(Orvanto4Offen, TheNextSurveysEvaluationCountsItsFirstQuestion) {
    // The example's evaluation: a multiple choice in percent of the respondents, then question 15;
    // "fertig" ends it.
    auswerten([](TAuswertform& f) {
        merkmalTippen(f.MM1SpinEd, 4);
        f.ProzentChk->click();
        f.GWCheck->click();
        ASSERT_TRUE(f.GWCheck->isChecked());
        merkmalTippen(f.MM1SpinEd, 15);
        ASSERT_EQ(f.mm1Ed->text(), QStringLiteral("Wie bewertest du die Ausstattung eurer Klassenräume?"));
        f.fertigBtnClick();
    });
    // A survey of three questions, the first a multiple choice: five records that tick its first two
    // answers.
    const QList<QVariant> satz{3, 1, 2};
    const QString drei = befragung(QStringLiteral("Drei"), QStringLiteral("waa"), 3, QList<QList<QVariant>>(5, satz));
    ASSERT_TRUE(haupt->BefragungOeffnen(drei, false));
    meldungen->asked.clear();
    auswerten([](TAuswertform& f) {
        EXPECT_EQ(f.MM1SpinEd->value(), 1);
        EXPECT_EQ(f.mm1Ed->text(), QStringLiteral("Frage 1"));
        EXPECT_FALSE(f.ProzentChk->isChecked());
        EXPECT_FALSE(f.GWCheck->isChecked());
        // Counted by mentions: 5, 5 and 0 of 10.
        QStringList spalte;
        for (int r = 1; r < f.TabelleA->RowCount(); ++r)
            spalte << f.TabelleA->Cell(2, r).trimmed();
        EXPECT_EQ(spalte, (QStringList{"5", "5", "0", "10"}));
    });
    EXPECT_EQ(meldungen->asked, QStringList());
}

namespace {

// The collection point double as the service server of the settings.
class Orvanto4Dsp : public Orvanto4Offen {
protected:
    QByteArray weitereEinstellungen() const override {
        return "[dsp]\r\nserviceserver=" + SharedDspDouble().url("https", "").toUtf8() + "\r\n";
    }
    void SetUp() override {
        TDspDouble& dsp = SharedDspDouble();
        ASSERT_TRUE(dsp.started()) << dsp.error().toStdString();
        dsp.control({{"cmd", "reset"}});
        Orvanto4Offen::SetUp();
    }
};

} // namespace

TEST_F(Orvanto4Dsp, TheServerListGoesIntoTheSettingsDataFolder) {
    SharedDspDouble().script("get_wwwfile.php", {{"body", "Neuer Punkt;https://neu.example/;16;z;;\r\n"}});
    // The example is open in its own folder below the data folder.
    ASSERT_EQ(QFileInfo(TableForm->GetFragebogenDateiName()).absolutePath(), path("daten/Beispiel"));
    haupt->DSPListeaktualisieren1->trigger();
    EXPECT_EQ(readFile(path("daten/ovwinwww-c.txt")), QByteArray("Neuer Punkt;https://neu.example/;16;z;;\r\n"));
    EXPECT_FALSE(QFileInfo::exists(path("daten/Beispiel/ovwinwww-c.txt")));
    EXPECT_EQ(meldungen->asked, QStringList{QStringLiteral(
                                    "Aktuelle Datensammelpunktliste\r\novwinwww-c.txt\r\nheruntergeladen und eingebunden!")});
}

namespace {

// A key as the keyboard gives it to the dialog `d` once it has come up: to its widget that has the
// focus.
void taste(QDialog* d, int key) {
    QApplication::processEvents();
    QWidget* ziel = QApplication::focusWidget();
    ASSERT_TRUE(ziel && ziel->window() == d) << (ziel ? ziel->metaObject()->className() : "no focus");
    QTest::keyClick(ziel, Qt::Key(key));
}

} // namespace

TEST_F(Orvanto4Offen, AKeyboardRunThroughListEntryStoresEveryRecord) {
    const QString zwei = befragung(QStringLiteral("Zwei"), QStringLiteral("ss"), 5, {});
    ASSERT_TRUE(haupt->BefragungOeffnen(zwei, false));
    // The program's own message box from here on; the bell is heard.
    SetPrompt(programmMeldungen);
    int klingeln = 0;
    struct Glocke {
        std::function<void()> vorher;
        ~Glocke() { SetKlingelHook(vorher); }
    } glocke{SetKlingelHook([&] { ++klingeln; })};
    // The typist's records, each answer followed by Return; after each record the question of a new
    // one: the next record's first answer typed too early rings, then Return says Ja; after the
    // last record "n" says Nein.
    const QList<QStringList> saetze = {{"3", "3"}, {"4", "4"}, {"4", "5"}};
    QStringList fragen;
    int neue = 0;
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* f = qobject_cast<TAntwortFormNeu*>(d)) {
            EXPECT_TRUE(f->NeuModus());
            for (const QStringList& satz : saetze)
                for (const QString& wert : satz) {
                    QTest::keyClicks(f->AntEdit, wert);
                    QTest::keyClick(f->AntEdit, Qt::Key_Return);
                }
            f->close();
            return kDialogResult;
        }
        if (qobject_cast<TDataChangedDlg*>(d)) {
            taste(d, Qt::Key_Return);
            return kDialogResult;
        }
        if (auto* box = qobject_cast<TZRMsgDlg*>(d)) {
            fragen << box->MessageLines().join(QLatin1Char('\n'));
            if (++neue < saetze.size()) {
                const int vorher = klingeln;
                taste(d, Qt::Key_4);
                EXPECT_TRUE(box->isVisible());
                EXPECT_EQ(klingeln, vorher + 1);
                taste(d, Qt::Key_Return);
            } else {
                taste(d, Qt::Key_N);
            }
            EXPECT_FALSE(box->isVisible());
            return kDialogResult;
        }
        return int(mrCancel);
    });
    haupt->AendernBtnClick();
    EXPECT_EQ(fragen, QStringList(3, QStringLiteral("Einen neuen Datensatz anlegen?")));
    QString qda = zwei;
    qda.replace(QStringLiteral(".qdf"), QStringLiteral(".qda"));
    EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT R1 || ';' || R2 FROM answers ORDER BY RefNrA")),
              QStringLiteral("3.0;3.0\n4.0;4.0\n4.0;5.0"));
}
