// A child process that joins two surveys and stops dead at a chosen progress step: at its n-th
// step it writes the file `marke` and then waits until it is killed.
//   join_kind <A.qdf> <B.qdf> <new name> <n> <marke>
#include "common/base/progress.h"
#include "common/merge/zusammenfuehrung.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <thread>

namespace {

class HaltBei : public TProgress {
public:
    HaltBei(int n, QString marke) : n_(n), marke_(std::move(marke)) {}
    void begin(const QString&, qint64) override {}
    void step(qint64, const QString&) override {
        if (++schritte_ != n_)
            return;
        QFile f(marke_);
        if (f.open(QIODevice::WriteOnly))
            f.write("halt\n");
        f.close();
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    void end() override {}
    bool cancelled() const override { return false; }

private:
    int n_;
    int schritte_ = 0;
    QString marke_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6)
        return 2;
    HaltBei halt(a.at(4).toInt(), a.at(5));
    SetProgress(&halt);
    TJoinPlan plan;
    plan.qdfA = a.at(1);
    plan.qdfB = a.at(2);
    plan.neuerName = a.at(3);
    plan.ersetzen = true;
    const TJoinResult r = SurveysJoin(plan);
    SetProgress(nullptr);
    return r.ok ? 0 : 1;
}
