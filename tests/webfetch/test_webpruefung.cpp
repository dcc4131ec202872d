// The checks of web submissions: time window, least answers, TANs and the duplicate search (the
// hashed search against the pairwise rule on random tables).
#include "webfetch/core/webabholung.h"
#include "webfetch/core/webdatei.h"
#include "webfetch/core/webpruefung.h"
#include "webfetchtest.h"

#include <QRandomGenerator>

namespace {

// Rows of a table of `typen` from lines "stamp|tan|cell1|cell2...".
TWebTabelle tabelle(const QString& typen, const QStringList& zeilen) {
    // The rows are built directly, without the line parser, so a test can set cells no submission
    // would produce.
    TWebTabelle t;
    t.typListe = typen;
    t.items.assign(static_cast<size_t>(typen.size()), 4);
    for (const QString& zeile : zeilen) {
        // Stamp and TAN must both be present, so a row without a TAN still needs its "|", as in
        // "100|". Cells missing at the end come out empty through value().
        const QStringList teile = zeile.split('|');
        TWebZeile z;
        z.stempel = teile[0].toLongLong();
        z.tan = teile[1];
        std::vector<QString> zellen(static_cast<size_t>(typen.size()));
        for (int i = 0; i < typen.size(); ++i)
            zellen[static_cast<size_t>(i)] = teile.value(i + 2);
        z.setzeZellen(zellen, static_cast<int>(typen.size()));
        t.zeilen.push_back(z);
    }
    return t;
}

// One character per row makes the TAN marks comparable as a string, with "." for an unmarked row.
QString marken(const TWebTabelle& t) {
    QString s;
    for (const TWebZeile& z : t.zeilen)
        s += z.tanMarke.isNull() ? QChar('.') : z.tanMarke;
    return s;
}

// The duplicate rule as the pairwise search states it, on column-0 texts.
std::pair<QStringList, int> paarweise(const TWebTabelle& t, const QList<int>& fragen, int modus, int startRow,
                                      bool mitTan) {
    const int n = t.zeilenZahl();
    QStringList col0;
    // The first character of the text carries the state: "x" for a row that is out, ">" for one
    // that is kept and has duplicates, a digit for the rest. With `mitTan`, rows that bear a TAN
    // mark are out from the start.
    for (int r = 1; r <= n; ++r)
        col0 << (mitTan && !t.zeile(r).tanMarke.isNull() ? "x" : "") + QString::number(r);
    if (fragen.isEmpty())
        return {col0, 0};
    // The ";" after each cell keeps neighbours apart: "a","b" gives "a;b;" and "ab","" gives
    // "ab;;", which would otherwise be equal.
    const auto key = [&](int r) {
        QString k;
        for (int f : fragen)
            k += t.zeile(r).zelleText(f) + ";";
        return k;
    };
    int anzahl = 0;
    for (int i = 0; i < n; ++i) {
        // With modus 1 the search runs downwards and keeps the first row of a group; with -1 it
        // runs upwards and keeps the last.
        const int r = modus == 1 ? i + 1 : n - i;
        if (col0[r - 1].startsWith('x'))
            continue;
        for (int r2 = modus == 1 ? r + 1 : r - 1; modus == 1 ? r2 <= n : r2 >= 1; r2 += modus) {
            if (col0[r2 - 1].startsWith('x'))
                continue;
            // A row before `startRow` can be the one that is kept, but it is never crossed out as
            // a duplicate itself.
            if (key(r) != key(r2) || r2 < startRow) {
                col0[r2 - 1] = QString::number(r2);
            } else {
                // If rows 1, 2 and 4 are equal, modus 1 gives ">1", "x2 [1]" and "x4 [1]" and a
                // count of 2. Both name row 1, because a crossed-out row is skipped when its own
                // turn comes.
                col0[r - 1] = ">" + QString::number(r);
                col0[r2 - 1] = QString("x%1 [%2]").arg(r2).arg(r);
                ++anzahl;
            }
        }
    }
    return {col0, anzahl};
}

} // namespace

class WebPruefungTest : public WebfetchTest {};

TEST_F(WebPruefungTest, TheWindowLiesBetweenTheLastFetchAndTheEnd) {
    const TWebTabelle t = tabelle("a", {"100|", "200|", "200|", "300|", "400|"});
    struct Fall {
        qint64 start, ende;
        int startRow, endRow;
    };
    // Both ends are inclusive: 200 to 300 covers rows 2 to 4, with both rows stamped 200. An empty
    // window has its end one below its start, such as 6 and 5 when all stamps are older, or 1 and
    // 0 when all are newer.
    for (const Fall& f : {Fall{0, 1000, 1, 5}, Fall{201, 1000, 4, 5}, Fall{200, 300, 2, 4}, Fall{500, 1000, 6, 5},
                          Fall{0, 50, 1, 0}}) {
        const TZeilenfenster w = ZeilenfensterBerechnen(t, f.start, f.ende);
        EXPECT_EQ(w.startRow, f.startRow) << f.start;
        EXPECT_EQ(w.endRow, f.endRow) << f.ende;
    }
}

TEST_F(WebPruefungTest, TheSessionsWindowFollowsTheOptions) {
    TTableForm tf;
    TWebAbholung a(tf);
    a.BefragungBenennen(umfrage({Frage('a', 2)}));
    EXPECT_EQ(a.FensterStart(), 0); // no last fetch: every row lies inside
    writeFile("Umfrage.edq", "[DSPInfo]\r\nlastdata=1718000001\r\n");
    // The .edq file is read when the survey is named, so it has to be named again after the file
    // was written.
    a.BefragungBenennen(path("Umfrage.qdf"));
    EXPECT_EQ(a.FensterStart(), 1718000001);
    // Taking all data replaces the last fetch by a fixed early date, midnight local time.
    a.alleNeu = true;
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(a.FensterStart()), QDateTime(QDate(2016, 1, 1), QTime(0, 0)));
    // A start time of the user's own goes before `alleNeu`, which is still switched on here.
    a.startZeitAn = true;
    a.startZeit = QDateTime(QDate(2024, 3, 1), QTime(12, 0));
    EXPECT_EQ(a.FensterStart(), a.startZeit.toSecsSinceEpoch());
    a.endZeitAn = true;
    a.endZeit = QDateTime(QDate(2024, 3, 2), QTime(8, 30));
    EXPECT_EQ(a.FensterEnde(), a.endZeit.toSecsSinceEpoch());
    writeFile("Umfrage.edq", "[DSPInfo]\r\nlastdata=1718000001\r\nfeatures=extended\r\n");
    a.BefragungBenennen(path("Umfrage.qdf"));
    // Both options are off again, so only "features=extended" from the file can move the start
    // back to 2016, past the stored last fetch.
    a.alleNeu = a.startZeitAn = false;
    EXPECT_TRUE(a.alleNeuErzwungen());
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(a.FensterStart()).date(), QDate(2016, 1, 1));
}

TEST_F(WebPruefungTest, TheThresholdIsHalfTheQuestions) {
    // 100 and 101 questions both give 50, as the division drops the rest. One question would give
    // 0 and is raised to 1.
    for (int n : {100, 101, 1}) {
        TTableForm tf;
        SurveyBuilder b(tf);
        const QString qdf = path(QString("U%1.qdf").arg(n));
        b.create(qdf, QList<TestFrage>(n, Frage('f')));
        b.createAnswers();
        // The builder and the session share one form, so the new survey is closed before the
        // session opens it.
        tf.BefragungSchliessen();
        TWebAbholung a(tf);
        a.BefragungBenennen(qdf);
        ASSERT_TRUE(a.BefragungOeffnen());
        EXPECT_EQ(a.ausschussGrenze, qMax(1, n / 2)) << n;
    }
}

TEST_F(WebPruefungTest, RowsWithTooFewAnswersInsideTheWindowAreRejected) {
    // a scale cell of "1000" is no answer
    const TWebTabelle t = tabelle("asf", {"100||a|1000|x", "200||a|2|", "300||||x", "400|| |1000|"});
    TPruefErgebnis p;
    // Rows 2 to 4 are checked. Row 2 has exactly the two answers asked for and stays, so the limit
    // itself is enough. Row 3 has one, and in row 4 the 1000 does not count.
    p.fenster = {2, 4};
    AusschussBestimmen(t, 2, p);
    EXPECT_EQ(p.ausschuss, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(p.ausschussZahl, 2);
}

TEST_F(WebPruefungTest, TansAreValidOnceAndMarkedOtherwise) {
    // rows: T1, T1 again, a foreign TAN twice, a row with too few answers, T2
    const TWebTabelle vorlage =
        tabelle("aa", {"1|T1|a|b", "2|T1|a|b", "3|XX|a|b", "4|XX|a|b", "5|T3|a|", "6|T2|a|b", "7|t2|a|b"});
    struct Fall {
        bool letzten;
        QStringList liste;
        const char* marken;
        const char* bericht;
    };
    // In the first case row 1 uses up T1, so row 2 gets "+" for a repeated TAN; XX is unknown
    // ("-") and its second use is "+" again; t2 differs from T2 by case. The 4 in the report
    // counts both kinds of mark, and the 2 says how many of them are "+". Row 5 has too few
    // answers and gets no mark. A TAN listed twice, as in the last case, is valid twice.
    const Fall faelle[] = {
        {false, {"T1", "T2", "T3"}, ".+-+..-", "2 gültige TANs (4 ungültig, 2 mehrfach und 1 Ausschuss)"},
        {true, {"T1", "T2", "T3"}, "+.+-..-", "2 gültige TANs (4 ungültig, 2 mehrfach und 1 Ausschuss)"},
        {false, {}, "-+-+.--", "0 gültige TANs (6 ungültig, 2 mehrfach und 1 Ausschuss)"},
        {false, {"T1", "T1", "t2"}, "..-+.-.", "3 gültige TANs (3 ungültig, 1 mehrfach und 1 Ausschuss)"},
    };
    for (const Fall& f : faelle) {
        // The check writes its marks into the rows, so each case starts from a fresh copy.
        TWebTabelle t = vorlage;
        TPruefErgebnis p;
        TansPruefen(t, f.liste, 2, f.letzten, p);
        EXPECT_EQ(marken(t), QString(f.marken)) << f.marken;
        EXPECT_EQ(TanBericht(p, "x.tan"), QString(f.bericht));
        EXPECT_TRUE(p.tanDuplikate.contains("XX"));
    }
    TPruefErgebnis fehlt;
    fehlt.tanDateiFehlt = true;
    EXPECT_EQ(TanBericht(fehlt, path("Umfrage.tan")), "TAN-Datei Umfrage.tan fehlt!");
}

TEST_F(WebPruefungTest, UsedTansLeaveTheListOnceEach) {
    // One used TAN takes out one entry, the first that matches, so the second "A" stays and the
    // order is kept. "Z" is not in the list and changes nothing.
    EXPECT_EQ(TansEntfernen({"A", "B", "A", "C"}, {"A", "C", "Z"}), QStringList({"B", "A"}));
    EXPECT_EQ(TansEntfernen({"A"}, {"A"}), QStringList());
    // The set counts its entries: "A" can be taken as often as it was put in. Case matters, so "B"
    // does not take "b", which is the one left.
    TTanMenge m({"A", "A", "b"});
    EXPECT_TRUE(m.entnehmen("A"));
    EXPECT_TRUE(m.entnehmen("A"));
    EXPECT_FALSE(m.entnehmen("A"));
    EXPECT_FALSE(m.entnehmen("B"));
    EXPECT_EQ(m.groesse(), 1);
}

TEST_F(WebPruefungTest, TheHashedDuplicateSearchAgreesWithThePairwiseRule) {
    // The fixed seed makes a failing run repeatable with the same build.
    QRandomGenerator zufall(4711);
    // So few values make equal rows frequent, and "ab" beside "a" and "b" catches a key that joins
    // cells without a separator.
    const QStringList werte{"", "a", "b", "ab"};
    for (int lauf = 0; lauf < 300; ++lauf) {
        const int n = 1 + int(zufall.bounded(25));
        QStringList zeilen;
        for (int r = 0; r < n; ++r)
            zeilen << QString("%1|T%2|%3|%4|%5")
                          .arg(r)
                          .arg(r)
                          .arg(werte[zufall.bounded(4)], werte[zufall.bounded(2)], werte[zufall.bounded(3)]);
        TWebTabelle t = tabelle("aaa", zeilen);
        const bool mitTan = zufall.bounded(2) == 1;
        for (TWebZeile& z : t.zeilen)
            if (zufall.bounded(6) == 0)
                z.tanMarke = zufall.bounded(2) ? QChar('-') : QChar('+');
        QList<int> fragen;
        for (int f = 1; f <= 3; ++f)
            if (zufall.bounded(3) > 0)
                fragen << f;
        const int modus = zufall.bounded(2) ? 1 : -1;
        // The range goes up to n + 1, where no row may be crossed out at all.
        const int startRow = 1 + int(zufall.bounded(n + 1));

        const auto [erwartet, anzahl] = paarweise(t, fragen, modus, startRow, mitTan);
        const TDublettenErgebnis e = DublettenSuchen(t, fragen, modus, startRow, mitTan);
        QStringList col0;
        for (int r = 1; r <= n; ++r)
            col0 << DublettenMarkeText(e.marken[static_cast<size_t>(r - 1)], r);
        // ASSERT stops at the first table that differs; the message gives the run and its settings
        // so that it can be found again.
        ASSERT_EQ(col0, erwartet) << "lauf " << lauf << " modus " << modus << " start " << startRow;
        ASSERT_EQ(e.anzahl, anzahl);
    }
}

TEST_F(WebPruefungTest, DeletingDuplicatesKeepsTheOtherRowsInOrder) {
    TWebTabelle t = tabelle("aa", {"1|A|a|b", "2|B|a|b", "3|C|b|b", "4|D|a|b", "5|E|b|b"});
    // Row 3 equals row 5, but its mark takes it out of the search, so row 5 has no partner and
    // stays.
    t.zeile(3).tanMarke = '-';
    TDublettenErgebnis e = DublettenSuchen(t, {1, 2}, 1, 1, true);
    EXPECT_EQ(e.anzahl, 2);
    EXPECT_EQ(DublettenMarkeText(e.marken[0], 1), ">1");
    EXPECT_EQ(DublettenMarkeText(e.marken[3], 4), "x4 [1]");
    // Three rows go although two duplicates were counted: rows 2 and 4, and row 3 for its TAN
    // mark.
    EXPECT_EQ(DublettenLoeschen(t, e), 3);
    ASSERT_EQ(t.zeilenZahl(), 2);
    EXPECT_EQ(t.zeile(1).tan, "A");
    EXPECT_EQ(t.zeile(2).tan, "E");

    // without a chosen question only the TAN marks leave rows out
    TWebTabelle u = tabelle("a", {"1|A|a", "2|B|a"});
    u.zeile(2).tanMarke = '+';
    e = DublettenSuchen(u, {}, 1, 1, true);
    EXPECT_EQ(e.anzahl, 0);
    // The row is out because of its mark and not as a copy of another, so no kept row is named in
    // brackets and the count stays 0.
    EXPECT_EQ(DublettenMarkeText(e.marken[1], 2), "x2");
}
