// The progress scope: what reaches an installed progress, and cancelling.
#include "common/base/progress.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <thread>

namespace {
// Checks what a TProgressScope passes on to the installed progress and how a cancel gets back to
// the work. The recorder notes begin, end and captioned steps as texts and keeps the last
// position; its cancelled() turns true once that position reaches cancelAt. Installing is per
// thread and uses a plain pointer, so a recorder must outlive both its installation and the scopes
// that report to it.
class RecordingProgress : public TProgress {
public:
    QStringList calls;
    qint64 cancelAt = -1;
    qint64 lastDone = 0;
    void begin(const QString& caption, qint64 total) override {
        calls << QStringLiteral("begin %1 %2").arg(caption).arg(total);
    }
    void step(qint64 done, const QString& caption) override {
        lastDone = done;
        // Steps without a caption show only in lastDone, which keeps the expected call lists
        // short.
        if (!caption.isEmpty())
            calls << QStringLiteral("step %1 %2").arg(done).arg(caption);
    }
    void end() override { calls << QStringLiteral("end"); }
    bool cancelled() const override { return cancelAt >= 0 && lastDone >= cancelAt; }
};

// Clears the installed pointer on leaving the test. It has to be declared after the recorder and
// before the scope: destruction runs backwards, so the scope still reports its end, then the
// pointer goes, then the recorder.
struct Installed {
    explicit Installed(TProgress* p) { SetProgress(p); }
    ~Installed() { SetProgress(nullptr); }
};
} // namespace

TEST(Progress, WithoutProgressNothingIsCancelled) {
    // With nothing installed a scope still has to work, and step() must answer true so that the
    // loop using it runs on.
    TProgressScope scope(QStringLiteral("Zählen"), 10);
    EXPECT_TRUE(scope.step(5));
    EXPECT_FALSE(scope.cancelled());
}

TEST(Progress, ScopesBeginStepAndEndInOrder) {
    RecordingProgress rec;
    Installed guard(&rec);
    {
        TProgressScope outer(QStringLiteral("Kopieren"), 2);
        outer.step(1, QStringLiteral("Antworten"));
        {
            TProgressScope inner(QStringLiteral("Seiten"), 0);
        }
        outer.step(2);
    }
    // The inner scope ends before the outer one; the final step to 2 has no caption and is
    // therefore checked through lastDone.
    EXPECT_EQ(rec.calls, (QStringList{"begin Kopieren 2", "step 1 Antworten", "begin Seiten 0", "end", "end"}));
    EXPECT_EQ(rec.lastDone, 2);
}

TEST(Progress, ManySmallStepsAreThinnedButTheLastArrives) {
    // Counts the steps that arrive, with or without a caption, before passing them to the
    // recorder.
    struct Counting : RecordingProgress {
        int steps = 0;
        void step(qint64 done, const QString& caption) override {
            ++steps;
            RecordingProgress::step(done, caption);
        }
    } rec;
    Installed guard(&rec);
    TProgressScope scope(QStringLiteral("Lesen"), 1000000);
    for (qint64 i = 1; i <= 1000000; ++i)
        scope.step(i);
    // A million steps may lead to at most 201 calls, roughly one for every 5000 steps.
    EXPECT_LE(rec.steps, 201);
    EXPECT_EQ(rec.lastDone, 1000000);
}

TEST(Progress, CancelStopsTheWork) {
    RecordingProgress rec;
    rec.cancelAt = 3;
    Installed guard(&rec);
    TProgressScope scope(QStringLiteral("Export"), 10);
    qint64 i = 1;
    // The third step reaches cancelAt, so step() returns false and i is not raised again: it stays
    // at 3.
    while (i <= 10 && scope.step(i))
        ++i;
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(scope.cancelled());
}

// A progress is called only from the thread that installed it: work on another thread (the checks
// a run starts beside itself) reports to what that thread installed, or to nothing.
TEST(Progress, AnotherThreadReportsToItsOwnProgressOnly) {
    RecordingProgress hier;
    Installed guard(&hier);
    RecordingProgress dort;
    std::thread([&] {
        { TProgressScope ohne(QStringLiteral("Prüfen"), 0); }
        SetProgress(&dort);
        { TProgressScope mit(QStringLiteral("Zusammenführen"), 1); }
        // Clears this thread's own pointer; the main thread's installation is not touched.
        SetProgress(nullptr);
    }).join();
    // The join above has finished the thread, so both recorders can be read without a lock.
    EXPECT_TRUE(hier.calls.isEmpty()) << hier.calls.join(QStringLiteral(", ")).toStdString();
    // The first scope on that thread is missing from the list because nothing was installed there
    // yet.
    EXPECT_EQ(dort.calls, (QStringList{"begin Zusammenführen 1", "end"}));
    EXPECT_EQ(CurrentProgress(), &hier);
}
