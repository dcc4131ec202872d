// "Reihenfolge" of the layout window on a scale whose texts are not all given: however often its
// direction is switched in the scale display, every text and short text stays at its value in the
// question list (the evaluation, the statistics labels, the raw list and list entry read it), at its
// printed position and in the question grid (the report's choice grid).
#include "fensterfixture.h"

#include "common/layoutdialogs/uskalendarstelldlg.h"
#include "skalenfaelle.h"
#include "tooltest.h"

#include <QPushButton>

namespace {

class SkalenFensterTest : public FensterTest {
protected:
    void Skala(const SkalenFall& fall, bool absteigend) {
        tf = std::make_unique<TTableForm>();
        qdf = path(QStringLiteral("skala%1.qdf").arg(++nummer_));
        SurveyBuilder(*tf).create(
            qdf, {SkalenFrage(fall, absteigend), {QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}});
        tf->UpdateFrageanzahl(false);
    }

    // "Reihenfolge", the scale's switch "absteigend" clicked, OK and "Änderungen übernehmen?" Yes.
    void Umdrehen(TFormularGestaltungsForm& f) {
        ScopedModalResponder r([](QDialog* d) {
            auto* s = qobject_cast<TSkalenDarstellDlg*>(d);
            if (!s)
                return 2;
            s->ZelleKlick(0, 1, 0);
            s->OKBtnClick();
            return s->result();
        });
        f.ReihenfolgeBtn->click();
    }

    void TexteAnIhremWert(const SkalenFall& fall, bool absteigend) {
        ASSERT_TRUE(tf->FragenEinlesen(false));
        const TFrage* q = tf->Fragenliste().value(1);
        ASSERT_TRUE(q);
        ASSERT_EQ(q->absteigend, absteigend);
        EXPECT_EQ(q->itemlangtexte, fall.lang);
        EXPECT_EQ(q->itemKurzText, fall.kurz);
        // Printed position i shows the value the paper form gives it, beside that value's text.
        const QStringList zeilen =
            sqlite(qdf, QStringLiteral("SELECT replace(Items, char(13,10), '|') FROM questions "
                                       "WHERE Nr = 1"))
                .split(QLatin1Char('|'));
        for (int i = 0; i < fall.stufen(); ++i)
            EXPECT_EQ(zeilen.value(i), fall.lang.at(fall.wertAnZeile(i, absteigend) - fall.start))
                << "line " << i;
        // The grid lists every value once, lowest first, with nothing but one of its own texts.
        QStringList tl;
        tf->FragebogenAuslesen(tl);
        const QStringList gitter = tl.value(1).section(QLatin1Char(';'), 2, 2).split(QLatin1Char('|'));
        ASSERT_EQ(gitter.size(), fall.stufen()) << tl.value(1).toStdString();
        for (int k = 0; k < fall.stufen(); ++k) {
            const QString wert = QString::number(fall.start + k);
            const QString eintrag = gitter.at(k);
            EXPECT_TRUE(
                eintrag == wert || eintrag == wert + QLatin1Char(' ') + fall.lang.at(k) ||
                (!fall.kurz.value(k).isEmpty() && eintrag == wert + QLatin1Char(' ') + fall.kurz.at(k)))
                << eintrag.toStdString();
        }
    }

    int nummer_ = 0;
};

} // namespace

TEST_F(SkalenFensterTest, EveryTextStaysAtItsValueHoweverOftenTheScaleIsTurned) {
    for (const SkalenFall& fall : SkalenFaelle())
        for (const bool absteigend : {false, true}) {
            SCOPED_TRACE(SkalenName(fall, absteigend));
            Skala(fall, absteigend);
            auto f = Fenster();
            TexteAnIhremWert(fall, absteigend);
            for (int mal = 1; mal <= 2; ++mal) {
                SCOPED_TRACE(mal == 1 ? "turned once" : "turned twice");
                Umdrehen(*f);
                TexteAnIhremWert(fall, absteigend != (mal == 1));
            }
            f.reset();
        }
}
