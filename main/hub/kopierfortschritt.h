// A progress bar and label of a wizard page as the progress of the copy routines while a copy
// runs: installed for its lifetime, the previous progress put back afterwards. The window keeps
// painting meanwhile.
#pragma once
#include "common/base/progress.h"

class QLabel;
class QProgressBar;

class TSeitenFortschritt : public TProgress {
public:
    TSeitenFortschritt(QProgressBar* balken, QLabel* text);
    ~TSeitenFortschritt() override;
    TSeitenFortschritt(const TSeitenFortschritt&) = delete;
    TSeitenFortschritt& operator=(const TSeitenFortschritt&) = delete;

    void begin(const QString& caption, qint64 total) override;
    void step(qint64 done, const QString& caption) override;
    void end() override {
        if (tiefe_ > 0)
            --tiefe_;
    }
    bool cancelled() const override { return false; }

private:
    QProgressBar* balken_;
    QLabel* text_;
    TProgress* vorher_;
    qint64 gesamt_ = 0;
    int tiefe_ = 0;
};
