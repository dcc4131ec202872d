// The example survey as the question builder writes surveys: every list has the builder's prompt
// line "--;- bitte wählen -" and each entry as its text, ";" and its text again; every question has
// a type the interview and both forms can answer, the number of brothers and sisters a number ("m")
// offered as its list. The stored answers stay those of their questions.
#include "tempdir.h"
#include "tooltest.h"

#include "common/surveydb/frage.h"
#include "common/surveydb/tableform.h"

#include <gtest/gtest.h>

class BeispielumfrageTest : public TempDirTest {};

TEST_F(BeispielumfrageTest, ListsAndTypesAreThoseTheBuilderWrites) {
    const QString qdf = BeispielumfrageKopieren(QStringLiteral(ORV_EXAMPLES), path());
    ASSERT_FALSE(qdf.isEmpty());
    TTableForm tf;
    ASSERT_TRUE(tf.BefragungOeffnen(qdf)) << tf.LastError().toStdString();
    tf.FragenEinlesen(false);
    EXPECT_EQ(tf.CheckValid(), 0);
    const TFragenliste& fragen = tf.Fragenliste();
    ASSERT_EQ(fragen.count(), 16); // entry 0 and fifteen questions
    QString typen, listen;
    for (int nr = 1; nr < fragen.count(); ++nr) {
        const TFrage& f = *fragen[nr];
        SCOPED_TRACE(nr);
        typen += f.Typ;
        EXPECT_TRUE(QStringLiteral("awsmfAF").contains(f.Typ)) << "type " << f.Typ.toLatin1();
        if (f.DropDownText.isEmpty()) {
            EXPECT_FALSE(f.Dropdown);
            continue;
        }
        listen += f.Typ;
        EXPECT_TRUE(f.Dropdown);
        // a single choice from a list also keeps its entries as answers (the validity check wants
        // two answers at least); a free text and a number one line
        if (f.Typ == QLatin1Char('A')) {
            EXPECT_EQ(f.itemlangtexte.mid(0, f.items), ListenEintragTexte(f));
        } else {
            EXPECT_EQ(f.items, 1);
        }
        EXPECT_EQ(f.DropDownText.first(), QStringLiteral("--;- bitte wählen -"));
        ASSERT_GE(f.DropDownText.size(), 3);
        for (qsizetype k = 1; k < f.DropDownText.size(); ++k) {
            const QStringList teile = f.DropDownText.at(k).split(QLatin1Char(';'));
            ASSERT_EQ(teile.size(), 2) << f.DropDownText.at(k).toStdString();
            EXPECT_FALSE(teile[0].isEmpty());
            EXPECT_EQ(teile[0], teile[1]);
        }
    }
    EXPECT_EQ(typen, QStringLiteral("asmwfaswmaAFmws"));
    EXPECT_EQ(listen, QStringLiteral("AFm"));
    const TFrage& geschwister = *fragen[13];
    EXPECT_EQ(ListenEintragTexte(geschwister), (QStringList{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(geschwister.Stellen, 0);
    EXPECT_EQ(ListenEintragTexte(*fragen[11]).size(), 40);
    const QStringList ags = ListenEintragTexte(*fragen[12]);
    tf.BefragungSchliessen();

    // The answers: a class among the 40 entries, a brother-and-sister count among the entries of its
    // list, the clubs' free texts among the entries of their list.
    const QString qda = path("Schuelerbefragung_2026.qda");
    const auto feld = [&](int nr) {
        return "R" + sqlite(qdf, QString("SELECT RefNrQ FROM questions WHERE Nr = %1").arg(nr));
    };
    EXPECT_EQ(sqlite(qda, "SELECT min(" + feld(11) + ") >= 1, max(" + feld(11) + ") <= 40, min(" + feld(13) +
                              ") >= 0, max(" + feld(13) + ") <= 5, count(" + feld(13) + ") > 0 FROM answers"),
              "1|1|1|1|1");
    for (const QString& text :
         sqlite(qda, "SELECT DISTINCT " + feld(12) + " FROM openanswers WHERE " + feld(12) + " <> ''")
             .split('\n'))
        EXPECT_TRUE(ags.contains(text)) << text.toStdString();
}
