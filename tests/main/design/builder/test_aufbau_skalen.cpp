// Scales in the question builder: the overview of a descending scale lists its values from the
// highest down after stepping to another question and back and after the builder is opened again,
// and a scale whose texts are not all given keeps every step, each text at its value, when it is
// saved, turned round with "absteigend" once or twice.
#include "common/controls/textfolie.h"
#include "designfixture.h"
#include "main/design/builder/ov_form1.h"
#include "skalenfaelle.h"
#include "surveybuilder.h"

#include <QCheckBox>
#include <QTableWidget>

#include <memory>

namespace {

class AufbauSkalenTest : public DesignTest {
protected:
    void TearDown() override {
        form.reset();
        DesignTest::TearDown();
    }
    void Umfrage(const QList<TestFrage>& fragen) {
        form.reset();
        tf.BefragungSchliessen();
        qdf = path(QStringLiteral("umfrage%1.qdf").arg(++nummer_));
        SurveyBuilder(tf).create(qdf, fragen);
        tf.UpdateFrageanzahl(false);
    }
    TAufbauformneu& oeffnen(int vorwahl = 0) {
        form = std::make_unique<TAufbauformneu>();
        form->SetRestrictions(0);
        form->SetFrageVorwahl(vorwahl);
        form->show();
        return *form;
    }
    // The answer display: its answer lines, up to the blank line before the range.
    QStringList uebersicht() const {
        QStringList z = form->TextFolie2->Lines()->List();
        return z.mid(0, z.indexOf(QString()));
    }
    // The codes of the item grid and, for "ohne Null", the code of the greyed row.
    QString codes() const {
        QStringList c;
        for (int r = 0; r < form->StringGrid1->rowCount(); ++r) {
            const QTableWidgetItem* i = form->StringGrid1->item(r, 0);
            const bool grau = i && i->data(Qt::ForegroundRole).isValid();
            c << (i ? i->text() : QString()) + (grau ? QStringLiteral("(grau)") : QString());
        }
        return c.join(QLatin1Char(','));
    }
    std::unique_ptr<TAufbauformneu> form;
    int nummer_ = 0;
};

} // namespace

TEST_F(AufbauSkalenTest, TheOverviewOfADescendingScaleRunsFromItsHighestValue) {
    TestFrage absteigend{QLatin1Char('s'), 5,
                         QStringLiteral("sehr gut\r\ngut\r\nmittel\r\nschlecht\r\nsehr schlecht")};
    absteigend.descending = true;
    absteigend.minskala = -2;
    absteigend.noCenter = true;
    const TestFrage aufsteigend{QLatin1Char('s'), 3, QStringLiteral("wenig\r\nmittel\r\nviel")};
    Umfrage({absteigend, aufsteigend});
    const QStringList erwartet{"2)  sehr gut", "1)  gut", "0)  mittel", "-1)  schlecht",
                               "-2)  sehr schlecht"};
    const QString erwarteteCodes = QStringLiteral("2,1,0(grau),-1,-2");
    for (const char* weg : {"opened", "opened again"}) {
        SCOPED_TRACE(weg);
        TAufbauformneu& f = oeffnen();
        EXPECT_EQ(uebersicht(), erwartet);
        EXPECT_EQ(codes(), erwarteteCodes);
        f.SpinButton1UpClick();
        EXPECT_EQ(uebersicht(), (QStringList{"1)  wenig", "2)  mittel", "3)  viel"}));
        EXPECT_EQ(codes(), QStringLiteral("1,2,3"));
        f.SpinButton1DownClick();
        EXPECT_EQ(uebersicht(), erwartet) << "stepped away and back";
        EXPECT_EQ(codes(), erwarteteCodes);
        form.reset();
    }
}

TEST_F(AufbauSkalenTest, SavedAndTurnedEveryTextStaysAtItsValue) {
    for (const SkalenFall& fall : SkalenFaelle())
        for (const bool absteigend : {false, true}) {
            SCOPED_TRACE(SkalenName(fall, absteigend));
            Umfrage({SkalenFrage(fall, absteigend), {QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}});
            // Saved as it is, then with "absteigend" clicked once, then once more.
            for (int mal = 0; mal <= 2; ++mal) {
                SCOPED_TRACE(mal == 0 ? "saved" : mal == 1 ? "turned once" : "turned twice");
                TAufbauformneu& f = oeffnen();
                f.TextFolie2Click();
                if (mal > 0)
                    f.descendCbx->click();
                f.OKBtnClick();
                ASSERT_EQ(f.Editmodus(), 0);
                form.reset();
                ASSERT_TRUE(tf.FragenEinlesen(false));
                const TFrage* q = tf.Fragenliste().value(1);
                ASSERT_TRUE(q);
                const bool jetzt = absteigend != (mal == 1);
                EXPECT_EQ(q->absteigend, jetzt);
                EXPECT_EQ(q->items, fall.stufen());
                EXPECT_EQ(q->MinSkala, fall.start);
                QStringList lang = fall.lang;
                // A scale without any text is given the placeholder of missing answers in the first
                // row when it is first saved; the placeholder then stays at that value.
                if (lang.join(QString()).isEmpty())
                    lang[fall.wertAnZeile(0, absteigend) - fall.start] = DefaultPlatzhalterText;
                EXPECT_EQ(q->itemlangtexte, lang);
                EXPECT_EQ(q->itemKurzText, fall.kurz);
            }
        }
}
