// "absteigend" switched in the scale display dialog turns a scale's short texts round with its
// texts, as the question builder does, so that every value keeps its own text and short text in the
// question list (the evaluation's labels), in the question grid and on the paper form.
#include "common/layoutdialogs/skalendarstellung.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

namespace {

class SkalenKurztexteTest : public TempDirTest {
protected:
    // Value k + 1 of the scale as the question list gives it: "long text/short text".
    std::string werte() {
        EXPECT_TRUE(tf.FragenEinlesen(false));
        const TFrage* f = tf.Fragenliste().value(1);
        QStringList l;
        for (int k = 0; f && k < f->items; ++k)
            l << f->itemlangtexte.value(k) + QLatin1Char('/') + f->itemText.value(k);
        return l.join(QLatin1Char(',')).toStdString();
    }
    // The answers column of question 1 in the question grid.
    std::string gitter() {
        QStringList tl;
        tf.FragebogenAuslesen(tl);
        return tl.value(1).section(QLatin1Char(';'), 2, 2).toStdString();
    }
    // The stored lines of the texts and short texts side by side, as the paper form pairs them.
    std::string paare() {
        return sqlite(qdf, QStringLiteral("SELECT replace(Items, char(13,10), ','), '/', "
                                          "replace(Shortitems, char(13,10), ',') FROM questions WHERE Nr = 1"))
            .toStdString();
    }
    TestPrompt prompt;
    TTableForm tf;
    QString qdf;
};

} // namespace

TEST_F(SkalenKurztexteTest, EachValueKeepsItsShortTextWhenTheOrderIsTurned) {
    const struct {
        const char* name;
        const char* kurz;    // short texts of the ascending scale
        const char* werte;   // value 1..3 as "text/short text"
        const char* gitter;  // the question grid's answers
        const char* paare;   // stored after the flip
    } faelle[] = {
        {"every value", "ks\r\nkm\r\nkg", "schlecht/ks,mittel/km,gut/kg", "1 ks|2 km|3 kg",
         "gut,mittel,schlecht,|/|kg,km,ks"},
        {"the first two", "ks\r\nkm", "schlecht/ks,mittel/km,gut/", "1 ks|2 km|3", "gut,mittel,schlecht,|/|,km,ks"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        qdf = path(QStringLiteral("%1.qdf").arg(QString::fromUtf8(f.name).replace(QLatin1Char(' '), QLatin1Char('_'))));
        TestFrage s{QLatin1Char('s'), 3, QStringLiteral("schlecht\r\nmittel\r\ngut")};
        s.shortItems = QString::fromUtf8(f.kurz);
        SurveyBuilder(tf).create(qdf, {s, {QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}});
        ASSERT_EQ(werte(), f.werte);
        const std::string gitterVorher = gitter();
        EXPECT_EQ(gitterVorher, f.gitter);

        ASSERT_TRUE(SkalenDarstellungSpeichern(tf, {{1, true}}, {}));
        EXPECT_EQ(paare(), f.paare);
        EXPECT_EQ(werte(), f.werte);
        EXPECT_EQ(gitter(), gitterVorher);

        // Turned back, the scale is stored as it was.
        ASSERT_TRUE(SkalenDarstellungSpeichern(tf, {{1, false}}, {}));
        EXPECT_EQ(werte(), f.werte);
        EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT replace(Shortitems, char(13,10), ',') FROM questions WHERE Nr = 1")),
                  QString::fromUtf8(f.kurz).replace(QStringLiteral("\r\n"), QStringLiteral(",")));
        tf.BefragungSchliessen();
    }
}
