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
#include "surveybuilder.h"
#include "tempdir.h"

#include <tuple>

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
        ASSERT_NO_FATAL_FAILURE(SurveyBuilder(tf).generate(qdf_, g));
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

// Cross tables of whole-number columns are counted by pairs of values; the same records held as
// decimals (one deselected record with a fraction) take the record-by-record way. Both agree for
// every pair of types, with and without the no-answer category.
TEST(KreuzPaare, PaareWieEinzelsaetze) {
    TFragenliste liste;
    liste.append();
    const struct {
        char typ;
        int items;
    } typen[] = {{'a', 3}, {'w', 4}, {'s', 5}, {'m', 0}};
    for (int k = 0; k < 4; ++k) {
        TFrage* f = liste.append();
        f->Typ = QLatin1Char(typen[k].typ);
        f->items = typen[k].items;
        f->RefNrQ = k + 1;
        f->min = 1;
        f->max = typen[k].items;
        f->SkalenMin = 1;
        f->SkalenMax = typen[k].items;
    }
    const std::size_t n = 3000;
    std::vector<double> marks(n + 1, 0);
    marks[n] = 1; // the extra record is not counted
    std::uint32_t zufall = 12345;
    auto naechste = [&](std::uint32_t bis) {
        zufall = zufall * 1103515245u + 12345u;
        return (zufall >> 8) % bis;
    };
    std::vector<std::vector<double>> werte(4, std::vector<double>(n + 1));
    for (std::size_t i = 0; i < n; ++i) {
        const bool leer = naechste(10) == 0;
        werte[0][i] = leer ? AnswerColumn::kMissing : double(1u << naechste(3));
        werte[1][i] = naechste(12) == 0 ? AnswerColumn::kMissing : double(naechste(16));
        werte[2][i] = naechste(9) == 0 ? AnswerColumn::kMissing : double(1 + naechste(5));
        werte[3][i] = naechste(8) == 0 ? AnswerColumn::kMissing : double(naechste(40));
    }
    auto spalten = [&](bool dezimal) {
        std::vector<AnswerColumn> c;
        for (int k = 0; k < 4; ++k) {
            AnswerColumn col(QStringLiteral("R%1").arg(k + 1));
            for (std::size_t i = 0; i <= n; ++i)
                col.append(i == n ? (dezimal ? 0.5 : 1.0) : werte[std::size_t(k)][i]);
            c.push_back(std::move(col));
        }
        auto d = std::make_shared<AnswerColumns>();
        d->assign(marks, std::move(c));
        return d;
    };
    for (bool ohneAntwort : {false, true})
        for (int a = 1; a <= 4; ++a)
            for (int b = 1; b <= 4; ++b) {
                std::array<std::array<qint32, TZaehlForm::KreuzGroesse>, TZaehlForm::KreuzGroesse> feld[2];
                qint32 anzahl[2];
                QStringList mittel[2];
                for (int weg = 0; weg < 2; ++weg) {
                    TZaehlForm z;
                    z.SetFragenliste(&liste);
                    z.SetDaten(spalten(weg == 1));
                    z.KlassenZahlA = 4;
                    z.KlassenZahlB = 3;
                    TMM ma, mb;
                    for (auto [mm, nr, tag] : {std::tuple<TMM*, int, int>{&ma, a, 1}, {&mb, b, 2}}) {
                        mm->Tag = tag;
                        mm->SetNr(nr);
                        mm->SetTyp(liste[nr]->Typ);
                        mm->fInclNos = ohneAntwort;
                        ASSERT_TRUE(z.Auszaehlen(*mm)) << z.LastError().toStdString();
                    }
                    ma.fProzentual = true;
                    ASSERT_TRUE(z.Kreuztabelle(ma, mb)) << z.LastError().toStdString();
                    feld[weg] = z.KreuzFeld;
                    anzahl[weg] = z.Anzahl;
                    mittel[weg] = ma.fMittelwerte + mb.fMittelwerte;
                }
                EXPECT_EQ(feld[0], feld[1]) << a << " x " << b << " " << ohneAntwort;
                EXPECT_EQ(anzahl[0], anzahl[1]);
                EXPECT_EQ(mittel[0], mittel[1]);
            }
}
