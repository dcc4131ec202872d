// A program that takes the web data of a survey over and stops in the middle: once `n` records are
// written it writes the marker file and waits to be killed. Arguments: survey, marker file, n.
#include "common/base/progress.h"
#include "common/surveydb/tableform.h"
#include "webfetch/core/webabholung.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

namespace {

class TAnhalten : public TProgress {
public:
    TAnhalten(QString marke, qint64 n) : marke_(std::move(marke)), n_(n) {}
    void begin(const QString&, qint64) override {}
    void step(qint64 done, const QString&) override {
        if (done < n_)
            return;
        QFile f(marke_);
        if (f.open(QIODevice::WriteOnly))
            f.write("angehalten\n");
        f.close();
        for (;;)
            QThread::sleep(1);
    }
    void end() override {}
    bool cancelled() const override { return false; }

private:
    QString marke_;
    qint64 n_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    TTableForm tf;
    TWebAbholung a(tf);
    a.BefragungBenennen(QString::fromLocal8Bit(argv[1]));
    if (!a.BefragungOeffnen())
        return 3;
    TMeldung m;
    if (!a.DatenNeuLesen(m))
        return 4;
    TAnhalten anhalten(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    SetProgress(&anhalten);
    a.DatenUebernehmen(m);
    return 5;
}
