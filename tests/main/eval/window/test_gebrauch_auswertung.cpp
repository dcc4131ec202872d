// The evaluation window as a user meets it: the save dialog proposes the short text of the shown
// question, the JPEG button says where it wrote its picture, closing asks each question once (the
// settings' on "fertig" and Escape, the documentation's while it is unsaved), and the coupling
// grid shows name, questions and filter of a coupling in their columns.
#include "auswertfixture.h"
#include "browserumgebung.h"

#include "common/controls/tabsetx.h"
#include "main/eval/charts/zrteeexport.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/dialogs/koppldlg.h"
#include "main/eval/doku/dokuseite.h"
#include "platform/ui/modalresponder.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <functional>

namespace {

class GebrauchTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        datenOrdnerImTest();
        umfrage(QStringLiteral("as"), 4);
        for (int i = 0; i < 24; ++i)
            sb->addRecord({1 << (i % 4), i % 3 + 1});
    }

    // The name the save page proposes (the dialog is cancelled).
    QString vorschlag(TAuswertform& f) {
        QString name;
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* dlg = qobject_cast<TzrTeeExportForm*>(d))
                name = dlg->Edit1->text();
            return int(mrCancel);
        });
        f.AuswertungSpeichernDialog(false);
        return name;
    }
};

} // namespace

TEST_F(GebrauchTest, TheSaveDialogProposesTheShortTextOfTheShownQuestion) {
    const struct {
        const char* name;
        const char* kurzA;
        const char* kurzB;
        bool zwei;
        const char* vorschlag;
    } faelle[] = {
        {"A mit Kurztext", "Umsatz", "", false, "Umsatz01"},
        {"A ohne Kurztext", "", "", false, "Frage 101"},
        {"B mit Kurztext", "Umsatz", "Alter", true, "Alter01"},
        {"B ohne Kurztext", "Umsatz", "", true, "Frage 201"},
    };
    TAuswertform& f = fenster(4);
    for (const auto& fall : faelle) {
        tf.Fragenliste()[1]->Kurztext = QString::fromUtf8(fall.kurzA);
        tf.Fragenliste()[2]->Kurztext = QString::fromUtf8(fall.kurzB);
        if (f.merkmal2Btn->isChecked() != fall.zwei)
            f.merkmal2Btn->click();
        if (fall.zwei)
            f.MM2SpinEd->setValue(2);
        EXPECT_EQ(vorschlag(f), QString::fromUtf8(fall.vorschlag)) << fall.name;
    }
}

TEST_F(GebrauchTest, TheJpegButtonSaysWhereItWroteThePicture) {
    TAuswertform& f = fenster(4);
    f.BarBtn->click();
    prompt.asked.clear();
    f.SaveJpgBtn->click();
    const QString datei = QDir::toNativeSeparators(path(QStringLiteral("daten/temp.jpg")));
    ASSERT_EQ(prompt.asked.size(), 1) << prompt.asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompt.asked.first(), QStringLiteral("Die Grafik wurde gespeichert:\r\n") + datei);
}


namespace {

// Yes to every question but the documentation's, which is answered No (nothing saved).
class DokuNein : public TestPrompt {
public:
    int message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override {
        TestPrompt::message(text, type, buttons);
        if (buttons == mbOK)
            return mrOk;
        return text.startsWith(QStringLiteral("Die Dokumentation")) ? mrNo : mrYes;
    }
};

const QString kEinstellungen =
    QStringLiteral("Die aktuellen Einstellungen werden gelöscht.\r\n\r\nWollen Sie die Auswertung jetzt beenden?");
const QString kDoku = QStringLiteral("Die Dokumentation wurde noch nicht gesichert!\r\nJetzt sichern?");

} // namespace

TEST_F(GebrauchTest, ClosingAsksEachQuestionOnce) {
    const std::pair<const char*, std::function<void(TAuswertform&)>> wege[] = {
        {"fertig", [](TAuswertform& f) { f.fertigBtn->click(); }},
        {"Esc", [](TAuswertform& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"Schließfeld", [](TAuswertform& f) { f.windowHandle()->close(); }},
    };
    for (const bool dokuGeaendert : {false, true})
        for (const auto& [name, weg] : wege) {
            TAuswertform& f = fenster(4);
            if (dokuGeaendert) {
                seiteZeigen(f, TAuswertform::SeiteDoku);
                {
                    ScopedModalResponder r(bildnameAntwort(QStringLiteral("bild")));
                    f.DokuSeite->TabSet2->setCurrentIndex(1);
                }
                f.DokuSeite->TabSet2->setCurrentIndex(3); // back to the evaluation
                ASSERT_TRUE(f.DokuSeite->Doku.Geaendert) << name;
            }
            DokuNein fragen;
            SetPrompt(&fragen);
            weg(f);
            ereignisse();
            SetPrompt(&prompt);
            QStringList erwartet;
            if (std::string(name) != "Schließfeld")
                erwartet << kEinstellungen;
            if (dokuGeaendert)
                erwartet << kDoku;
            EXPECT_EQ(fragen.asked, erwartet) << name << (dokuGeaendert ? " mit Dokumentation" : "");
            EXPECT_FALSE(f.isVisible()) << name;
            w.reset();
        }
}

TEST_F(GebrauchTest, TheCouplingGridShowsNameQuestionsAndFilterInTheirColumns) {
    TAuswertform& f = fenster(4);
    seiteZeigen(f, TAuswertform::SeiteKopplung);
    TFrage* q = tf.Fragenliste()[1];
    q->Filter = QStringLiteral("A");
    q->FilterAn = true;
    f.FilterGeaendert();
    {
        ScopedModalResponder r([](QDialog* d) {
            auto* dlg = qobject_cast<TKoppelDlg*>(d);
            if (!dlg)
                return int(mrCancel);
            dlg->SetAuswahl(QStringLiteral("1;2"));
            dlg->SetBezeichnung(QStringLiteral("Profil"));
            dlg->OKBtn->click();
            return kDialogResult;
        });
        f.KoppelGridMouseUp(2, 1);
    }
    const TGridModel& g = *f.KoppelListeModell;
    EXPECT_EQ(g.Rows().value(0), (QStringList{QStringLiteral("Nr"), QStringLiteral("Bezeichnung"), QStringLiteral("Kopplung"),
                                              QStringLiteral("gruppieren"), QStringLiteral("Filter")}));
    EXPECT_EQ(g.Cell(0, 1), QStringLiteral("A"));
    EXPECT_EQ(g.Cell(1, 1), QStringLiteral("Profil"));
    EXPECT_EQ(g.Cell(2, 1), QStringLiteral("1;2"));
    // The filter column holds the filters the coupling was defined with as the filter settings
    // text (question, condition, on, type, kept), which brings them back when it is chosen.
    EXPECT_EQ(g.Cell(4, 1), QStringLiteral("R%1;A;w; ;f").arg(q->RefNrQ));
}
