// bench_toolwindows [count]: the time from creating each tool window until it is shown (target: at
// most 300 ms): the set-up wizard, the converter, and the questionnaire preparation tool over a data
// folder of `count` questionnaires (default 2,000) in nested folders (target: at most 1 s).
#include "bench/benchgoal.h"
#include "tools/OVDBKonverter/uconvertwiz.h"
#include "tools/OrvManager/umanager.h"
#include "tools/ovconfig/uwizovconfig.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringListModel>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int anzahl = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    QTemporaryDir tmp;
    const QString daten = tmp.filePath(QStringLiteral("daten"));
    for (int i = 0; i < anzahl; ++i) {
        const QString ordner = QStringLiteral("%1/jahr%2/gruppe%3").arg(daten).arg(i % 10).arg(i % 37);
        QDir().mkpath(ordner);
        QFile f(QStringLiteral("%1/befragung%2.qdf").arg(ordner).arg(i));
        f.open(QIODevice::WriteOnly);
        f.write("SQLite format 3");
    }
    QFile ini(tmp.filePath(QStringLiteral("orvanto4.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Data]\r\nDatapath=" + daten.toUtf8() + "/\r\n");
    ini.close();

    QElapsedTimer t;
    auto zeigen = [&](const char* name, QWidget& w) {
        w.show();
        QCoreApplication::processEvents();
        BenchGoal(name, double(t.elapsed()), "ms", 300);
    };
    t.start();
    {
        TWizOvConfig w(tmp.path());
        zeigen("ovconfig shown", w);
    }
    t.restart();
    {
        TUConvertWizForm w(QString(), tmp.path());
        zeigen("OVDBKonverter shown", w);
    }
    t.restart();
    TOVManagerForm form(tmp.path());
    form.show();
    QCoreApplication::processEvents();
    const qint64 ms = t.elapsed();
    std::printf("%lld questionnaires listed\n", static_cast<long long>(form.liste->rowCount()));
    BenchGoal("questionnaires listed and shown", double(ms), "ms", 1000);
    return 0;
}
