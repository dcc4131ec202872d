// A saved evaluation is never replaced without asking: not by a click on the button that turned
// into "Ersetzen" where "Hinzufügen" was, not by saving under a name that is taken, not by
// "Ersetzen" of the evaluation on show. "Nein" leaves the list as it was.
#include "auswertfixture.h"

#include "common/base/textfile.h"
#include "main/eval/charts/zrteeexport.h"
#include "platform/ui/modalresponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

namespace {

class ErsetzenTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        umfrage(QStringLiteral("ss"), 4);
        for (int i = 0; i < 12; ++i)
            sb->addRecord({1 + i % 4, 1 + i % 3});
    }
    // The save dialog, handled by `schritte`.
    void imDialog(TAuswertform& f, const std::function<void(TzrTeeExportForm&)>& schritte) {
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* dlg = qobject_cast<TzrTeeExportForm*>(d))
                schritte(*dlg);
            return kDialogResult;
        });
        f.AuswertungSpeichernDialog(false);
    }
    // The question of each saved line, from its second field.
    QStringList zeilen(TAuswertform& f) {
        QStringList z;
        ReadTextLines(f.GetAuswertListeName(), z);
        return z.mid(1);
    }
};

} // namespace

TEST_F(ErsetzenTest, ReplacingASavedEvaluationAsksFirst) {
    TAuswertform& f = fenster(4);
    f.BarBtn->click();
    imDialog(f, [](TzrTeeExportForm& d) {
        d.Edit1->setText(QStringLiteral("Erste"));
        d.OKBtn->click();
    });
    const QStringList gespeichert = zeilen(f);
    ASSERT_EQ(gespeichert.size(), 1);
    f.MM1SpinEd->setValue(2);
    ASSERT_NE(f.AuswertungZuText(QStringLiteral("Erste")), gespeichert.first());

    const QString frage = QStringLiteral("Die gespeicherte Auswertung \"Erste\" wird ersetzt.\r\n\r\nFortfahren?");
    struct Weg {
        const char* name;
        std::function<void(TzrTeeExportForm&)> schritte;
    };
    const Weg wege[] = {
        // A click on the entry turns "Hinzufügen" into "Ersetzen" in the same place.
        {"Ersetzen statt Hinzufügen",
         [](TzrTeeExportForm& d) {
             d.EintragKlick(0);
             EXPECT_EQ(d.addbutton->text(), QStringLiteral("Ersetzen"));
             d.addbutton->click();
             d.OKBtn->click();
         }},
        {"ein vergebener Name",
         [](TzrTeeExportForm& d) {
             d.Edit1->setText(QStringLiteral("erste"));
             d.OKBtn->click();
         }},
        {"Ersetzen der gezeigten", [](TzrTeeExportForm& d) { d.ReplaceBtn->click(); }},
    };
    for (const Weg& weg : wege) {
        for (int antwort : {int(mrNo), int(mrYes)}) {
            f.SetAuswertNr(1);
            prompt.asked.clear();
            prompt.answer = antwort;
            imDialog(f, weg.schritte);
            // Asked (again at "Übernehmen" after a "Nein", which left the evaluation unsaved).
            ASSERT_FALSE(prompt.asked.isEmpty()) << weg.name;
            for (const QString& gefragt : std::as_const(prompt.asked))
                EXPECT_EQ(gefragt, frage) << weg.name;
            const QStringList jetzt = zeilen(f);
            ASSERT_EQ(jetzt.size(), 1) << weg.name;
            if (antwort == mrNo) {
                EXPECT_EQ(jetzt, gespeichert) << weg.name;
            } else {
                EXPECT_NE(jetzt, gespeichert) << weg.name;
                EXPECT_TRUE(jetzt.first().startsWith(QStringLiteral("erste;"), Qt::CaseInsensitive)) << weg.name;
            }
            // Back to the first state for the next way.
            QStringList alt = QStringList{tf.GetStrukturString() + QStringLiteral("~v2007.11")} + gespeichert;
            WriteTextLines(f.GetAuswertListeName(), alt);
        }
    }
}
