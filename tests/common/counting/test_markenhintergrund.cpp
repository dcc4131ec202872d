// The counting form's background marks and its bounded held columns: a count right after a filter
// change sees the new marks without reading a column, the marks reach the file in one write, a
// failed write leaves the file as it was and the next count reads it again; held columns beyond the
// budget are dropped oldest first, never those of the running count, and read again when needed.
#include "common/counting/answercolumns.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "tempdir.h"

#include <gtest/gtest.h>

namespace {

class MarkenTest : public TempDirTest {
protected:
    void SetUp() override {
        TSurveyGenerator g;
        g.typen = QStringLiteral("asmw");
        g.fragen = 8;
        g.antworten = 6000;
        g.seed = 7;
        qdf_ = path(QStringLiteral("m.qdf"));
        ASSERT_TRUE(g.Generate(qdf_));
        ASSERT_TRUE(tf.BefragungOeffnen(qdf_)) << tf.LastError().toStdString();
        ASSERT_TRUE(tf.FragenEinlesen(false));
        tf.MakeAntFeldListe();
    }
    void TearDown() override { tf.BefragungSchliessen(); }

    TMM& merkmal(int nr) {
        auto m = std::make_unique<TMM>();
        m->Tag = 1;
        m->SetNr(nr);
        m->SetTyp(tf.Fragenliste()[nr]->Typ);
        mms_.push_back(std::move(m));
        return *mms_.back();
    }
    qint64 dateiZaehlen(const QString& where) {
        SqlDatabase db;
        EXPECT_TRUE(db.open(tf.GetAntwortenDateiName(), SqlDatabase::OpenMode::ReadOnly));
        return db.scalar(QStringLiteral("SELECT count(*) FROM answers WHERE ") + where).toLongLong();
    }

    TTableForm tf;
    QString qdf_;
    std::vector<std::unique_ptr<TMM>> mms_;
};

} // namespace

TEST_F(MarkenTest, ZaehltSofortUndSchreibtImHintergrund) {
    TZaehlForm z(&tf);
    TMM& a = merkmal(1);
    ASSERT_TRUE(z.Auszaehlen(a));
    const qint32 alle = z.Anzahl;
    const std::size_t n = z.Daten()->rowCount();
    // Every second record counts from now on.
    std::vector<std::uint8_t> accepted(n);
    for (std::size_t i = 0; i < n; ++i)
        accepted[i] = i % 2 == 0;
    const std::int64_t gelesen = AnswerColumns::columnsRead();
    ASSERT_TRUE(z.MarkenImHintergrund(accepted));
    ASSERT_TRUE(z.Auszaehlen(a));
    EXPECT_EQ(AnswerColumns::columnsRead(), gelesen); // no column read for the recount
    const qint32 gefiltert = z.Anzahl;
    EXPECT_LT(gefiltert, alle);
    EXPECT_GT(gefiltert, alle / 3);

    ASSERT_TRUE(z.MarkenWarten());
    EXPECT_EQ(z.MarkenGeschrieben(), qint64(n / 2)); // only the marks that changed
    EXPECT_EQ(dateiZaehlen(QStringLiteral("MX = 1")), qint64(n / 2));
    // The held columns stay current after their own write.
    ASSERT_TRUE(z.Auszaehlen(a));
    EXPECT_EQ(AnswerColumns::columnsRead(), gelesen);
    EXPECT_EQ(z.Anzahl, gefiltert);
    // A counting form reading the file finds the same.
    TZaehlForm frisch(&tf);
    TMM& a2 = merkmal(1);
    ASSERT_TRUE(frisch.Auszaehlen(a2));
    EXPECT_EQ(frisch.Anzahl, gefiltert);
}

TEST_F(MarkenTest, FehlgeschlagenesSchreibenLaesstDieDateiUndLiestNeu) {
    TZaehlForm z(&tf);
    TMM& a = merkmal(1);
    ASSERT_TRUE(z.Auszaehlen(a));
    const qint32 alle = z.Anzahl;
    ASSERT_TRUE(tf.AntwortenDB().exec(
        QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON answers BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
    std::vector<std::uint8_t> accepted(z.Daten()->rowCount(), 0);
    ASSERT_TRUE(z.MarkenImHintergrund(accepted));
    QString fehler;
    EXPECT_FALSE(z.MarkenWarten(&fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("nicht gespeichert")));
    EXPECT_EQ(dateiZaehlen(QStringLiteral("MX = 1")), 0);
    ASSERT_TRUE(z.Auszaehlen(a));
    EXPECT_EQ(z.Anzahl, alle);
}

TEST_F(MarkenTest, BudgetLaesstAlteSpaltenFallen) {
    TZaehlForm z(&tf);
    TMM& q1 = merkmal(1);
    ASSERT_TRUE(z.Auszaehlen(q1));
    const qint32 q1Anzahl = z.Anzahl;
    // Room for the marks, the rowids and about two small columns.
    z.SpaltenBudget = z.Daten()->memoryBytes() + 2 * z.Daten()->rowCount() + 64;
    TMM& q2 = merkmal(2);
    TMM& q3 = merkmal(3);
    ASSERT_TRUE(z.Auszaehlen(q2));
    ASSERT_TRUE(z.Auszaehlen(q3));
    const QString f1 = SurveySchema::AntFeldName(tf.Fragenliste()[1]->RefNrQ);
    EXPECT_EQ(z.Daten()->column(f1), nullptr); // the oldest went
    // A cross table keeps both of its columns, even beyond the budget.
    q2.fauswertbar = q3.fauswertbar = true;
    TMM& q4 = merkmal(4);
    ASSERT_TRUE(z.Auszaehlen(q4));
    ASSERT_TRUE(z.Kreuztabelle(q2, q3)) << z.LastError().toStdString();
    // Dropped columns are read again, with the same result.
    const std::int64_t gelesen = AnswerColumns::columnsRead();
    ASSERT_TRUE(z.Auszaehlen(q1));
    EXPECT_EQ(AnswerColumns::columnsRead(), gelesen + 1);
    EXPECT_EQ(z.Anzahl, q1Anzahl);
    EXPECT_LE(z.Daten()->fieldNames().size(), 3);
}
