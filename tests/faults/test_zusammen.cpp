// The survey lock between programs that run at once: separate processes take one lock at the same
// moment, round after round, and several wait for the lock of a holder that is killed. Exactly one
// holds it each time.
#include "common/base/surveylock.h"
#include "tempdir.h"
#include "zusammen.h"

#include <QRandomGenerator>
#include <QThread>

#include <memory>
#include <vector>

namespace {

class TogetherTest : public TempDirTest {};

} // namespace

TEST_F(TogetherTest, TwoProgramsTakingOneSurveyAtOnceGiveOneHolder) {
    constexpr int runden = 60;
    constexpr qint64 slot = 40;
    const quint32 seed = QRandomGenerator::global()->generate();
    TKind a({QStringLiteral("versuchen"), path(), QString::number(slot), QString::number(runden), QString::number(seed)});
    TKind b({QStringLiteral("versuchen"), path(), QString::number(slot), QString::number(runden),
             QString::number(seed + 1)});
    ASSERT_TRUE(a.gestartet() && b.gestartet());
    ASSERT_EQ(a.zeile(), QStringLiteral("BEREIT")) << a.fehlerAusgabe().toStdString();
    ASSERT_EQ(b.zeile(), QStringLiteral("BEREIT")) << b.fehlerAusgabe().toStdString();
    const QString start = QString::number(JetztMs() + 100);
    a.schreiben(start);
    b.schreiben(start);
    const QStringList za = a.rest(), zb = b.rest();
    ASSERT_EQ(za.size(), runden) << a.fehlerAusgabe().toStdString();
    ASSERT_EQ(zb.size(), runden) << b.fehlerAusgabe().toStdString();
    int zwei = 0, keiner = 0;
    for (int r = 0; r < runden; ++r) {
        zwei += za.at(r).endsWith(QLatin1Char('Z')) || zb.at(r).endsWith(QLatin1Char('Z'));
        keiner += za.at(r).endsWith(QLatin1Char('B')) && zb.at(r).endsWith(QLatin1Char('B'));
    }
    EXPECT_EQ(zwei, 0) << "rounds with two holders at once (seed " << seed << ")";
    EXPECT_EQ(keiner, 0) << "rounds without a holder (seed " << seed << ")";
}

TEST_F(TogetherTest, AKilledHoldersLockGoesToExactlyOneOfSixWaiters) {
    for (int runde = 0; runde < 10; ++runde) {
        SCOPED_TRACE(runde);
        const QString lock = path(QStringLiteral("runde%1.qdf.lock").arg(runde));
        TKind halter({QStringLiteral("halten"), lock});
        ASSERT_TRUE(halter.gestartet());
        ASSERT_EQ(halter.zeile(), QStringLiteral("L")) << halter.fehlerAusgabe().toStdString();
        std::vector<std::unique_ptr<TKind>> wartende;
        for (int i = 0; i < 6; ++i) {
            wartende.push_back(std::make_unique<TKind>(QStringList{
                QStringLiteral("warten"), lock, QString::number(QRandomGenerator::global()->generate())}));
            ASSERT_TRUE(wartende.back()->gestartet());
        }
        for (auto& w : wartende)
            ASSERT_EQ(w->zeile(), QStringLiteral("BEREIT"));
        for (auto& w : wartende)
            w->schreiben(QStringLiteral("LOS"));
        QThread::msleep(200 + QRandomGenerator::global()->bounded(200)); // the waiters are trying
        halter.toeten();
        // Each waiter ends when it finds the lock held after the holder's death; the one that took
        // it holds it until every other one has ended.
        for (auto& w : wartende)
            w->schreiben(QStringLiteral("TOT"));
        int gesperrt = 0, belegt = 0;
        QStringList gesehen;
        for (auto& w : wartende) {
            const QString z = w->zeile();
            gesperrt += z == QLatin1String("L");
            belegt += z == QLatin1String("B");
            gesehen << (z.isEmpty() ? QStringLiteral("(nichts: %1)").arg(w->fehlerAusgabe()) : z);
        }
        for (size_t i = 0; i < wartende.size(); ++i)
            if (gesehen.at(qsizetype(i)) == QLatin1String("L"))
                wartende[i]->schreiben(QStringLiteral("ENDE"));
        for (auto& w : wartende)
            w->rest();
        EXPECT_EQ(gesperrt, 1) << gesehen.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(belegt, 5) << gesehen.join(QLatin1Char(' ')).toStdString();
    }
}
