// ReplaceAll on long texts: a run of 400,000 blanks collapsed to one and 200,000 pairs replaced, the
// median of five runs beside one pass of QString::replace over the same texts (which does not
// collapse the run). The work grows with the text, not with its square: goal at most 10 times that
// pass.
//   bench_textutils
#include "bench/benchgoal.h"
#include "common/base/textutils.h"

#include <QString>

#include <cstdio>

int main() {
    const QString blanks = QStringLiteral("x") + QString(400000, u' ') + QStringLiteral("y");
    const QString pairs = QStringLiteral("ab").repeated(200000);
    bool richtig = true;
    const double replaceAll = BenchMedianMs(5, [&] {
        QString s = blanks;
        ReplaceAll(s, QStringLiteral("  "), QStringLiteral(" "));
        QString t = pairs;
        ReplaceAll(t, QStringLiteral("ab"), QStringLiteral("c"));
        richtig = richtig && s == QStringLiteral("x y") && t == QString(200000, u'c');
    });
    const double qt = BenchMedianMs(5, [&] {
        QString s = blanks;
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
        QString t = pairs;
        t.replace(QStringLiteral("ab"), QStringLiteral("c"));
    });
    std::printf("ReplaceAll: %.2f ms, QString::replace: %.2f ms%s\n", replaceAll, qt,
                richtig ? "" : " (wrong result)");
    const bool ok = BenchGoal("ReplaceAll / QString::replace", qt > 0 ? replaceAll / qt : 0.0, "x", 10);
    return ok && richtig ? 0 : 2;
}
