// The weighting without windows: which pairs can be weighted, the target check, the removal
// counts, and copying a survey under temporary names.
#include "main/eval/wicht/wichtung.h"

#include "filesizelimit.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

namespace {

// A weighting of A (3 items) x B (2 items) with these counts; targets as the counted shares.
TWichtung wichtung(const QList<QList<qint64>>& anzahl) {
    TWichtung w;
    w.A = {1, QLatin1Char('a'), int(anzahl.size()), {"a1", "a2", "a3"}};
    w.B = {2, QLatin1Char('s'), int(anzahl.first().size()), {"b1", "b2"}};
    w.Anzahl = anzahl;
    for (const auto& z : anzahl)
        for (qint64 n : z)
            w.N += n;
    for (const auto& z : anzahl) {
        QList<double> ist;
        for (qint64 n : z)
            ist << double(n) * 100.0 / double(w.N);
        w.Ist << ist;
    }
    w.Soll = w.Ist;
    return w;
}

QByteArray hash(const QString& datei) {
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class WichtDateien : public TempDirTest {};

} // namespace

TEST(Wichtung, OnlySingleChoicesAndScalesOfTwoQuestions) {
    const struct {
        char a, b;
        int nrA, nrB;
        bool ok;
    } faelle[] = {{'a', 0, 1, 0, true},  {'s', 'a', 1, 2, true}, {'A', 's', 1, 2, true}, {'s', 's', 3, 3, false},
                  {'w', 0, 1, 0, false}, {'a', 'm', 1, 2, false}, {'F', 0, 1, 0, false}, {'M', 'a', 1, 2, false},
                  {'f', 0, 1, 0, false}, {'a', 'F', 1, 2, false}};
    for (const auto& f : faelle)
        EXPECT_EQ(TWichtung::Gewichtbar(QLatin1Char(f.a), QLatin1Char(f.b), f.nrA, f.nrB), f.ok) << f.a << f.b;
    EXPECT_EQ(TWichtung::Wert(QLatin1Char('a'), 3), 4);
    EXPECT_EQ(TWichtung::Wert(QLatin1Char('s'), 3), 3);
}

TEST(Wichtung, TargetSumRoundsTo100) {
    for (double s : {100.0, 99.5, 100.5, 99.999})
        EXPECT_TRUE(TWichtung::SummeGueltig(s)) << s;
    for (double s : {99.49, 100.51, 0.0, 101.0})
        EXPECT_FALSE(TWichtung::SummeGueltig(s)) << s;
}

TEST(Wichtung, RemovalCountsReachTheTargets) {
    TWichtung w = wichtung({{100, 100}, {200, 100}, {0, 500}});
    EXPECT_FALSE(w.Veraendert());
    // Targets: a2/b1 down to 10 %, a1/b1 to 0 (loses everything), the rest shares the remainder.
    w.Soll = {{0, 15}, {10, 15}, {0, 60}};
    ASSERT_TRUE(w.Veraendert());
    EXPECT_TRUE(w.ZielFehler().isEmpty());
    const QList<QList<qint64>> weg = w.Entnahmen();
    // The smallest ratio (a1/b2: 10 % counted / 15 % target) decides: 1000 x 2/3 = 666 remain.
    QList<QList<qint64>> rest(3, QList<qint64>(2));
    qint64 summe = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            rest[r][c] = w.Anzahl[r][c] - weg[r][c];
            EXPECT_GE(weg[r][c], 0);
            summe += rest[r][c];
        }
    EXPECT_EQ(rest[0][0], 0);
    EXPECT_EQ(rest[2][0], 0);
    EXPECT_LE(weg[0][1], 1); // the deciding cell loses at most one record
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR(double(rest[r][c]), w.Soll[r][c] / 100.0 * double(summe), 1.0) << r << c;

    // A target above 0 on a cell without records cannot be reached: refused, nothing computed.
    w.Soll = {{10, 10}, {10, 10}, {10, 50}};
    EXPECT_TRUE(w.ZielFehler().contains(QStringLiteral("keine Datensätze")));
    w.Soll = {{-5, 15}, {15, 15}, {0, 60}};
    EXPECT_TRUE(w.ZielFehler().contains(QStringLiteral("negativ")));
}

TEST_F(WichtDateien, CopiesUnderTemporaryNamesAndLeavesTheOldSurveyWholeOnFailure) {
    QDir().mkpath(path(QStringLiteral("q")));
    QDir().mkpath(path(QStringLiteral("z")));
    writeFile(QStringLiteral("q/a.qdf"), QByteArray(50000, 'f'));
    writeFile(QStringLiteral("q/a.qda"), QByteArray(300000, 'd'));
    writeFile(QStringLiteral("q/a.fre"), "frei");
    writeFile(QStringLiteral("z/b.qdf"), "alt-qdf");
    writeFile(QStringLiteral("z/b.qda"), "alt-qda");
    writeFile(QStringLiteral("z/b.stv"), "alt-stv");
    QString fehler;
    {
        FileSizeLimit klein(100000);
        ASSERT_TRUE(klein.active());
        EXPECT_FALSE(BefragungKopieren(path(QStringLiteral("q")), QStringLiteral("a"), path(QStringLiteral("z")),
                                       QStringLiteral("b"), &fehler));
    }
    EXPECT_TRUE(fehler.contains(QStringLiteral("a.qda"))) << fehler.toStdString();
    EXPECT_EQ(readFile(path(QStringLiteral("z/b.qdf"))), "alt-qdf");
    EXPECT_EQ(readFile(path(QStringLiteral("z/b.qda"))), "alt-qda");
    EXPECT_EQ(QDir(path(QStringLiteral("z"))).entryList(QDir::Files | QDir::Hidden).size(), 3);

    ASSERT_TRUE(BefragungKopieren(path(QStringLiteral("q")), QStringLiteral("a"), path(QStringLiteral("z")),
                                  QStringLiteral("b"), &fehler));
    EXPECT_EQ(hash(path(QStringLiteral("z/b.qda"))), hash(path(QStringLiteral("q/a.qda"))));
    EXPECT_EQ(readFile(path(QStringLiteral("z/b.fre"))), "frei");
    // The old survey's file the source lacks is gone, no temporary file is left.
    EXPECT_EQ(BefragungsDateien(path(QStringLiteral("z")), QStringLiteral("b")).size(), 3);
    EXPECT_EQ(QDir(path(QStringLiteral("z"))).entryList(QDir::Files | QDir::Hidden).size(), 3);
}
