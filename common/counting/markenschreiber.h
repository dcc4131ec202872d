// TMarkenSchreiber writes the filter marks of the answers table that changed on a thread of its
// own, over its own connection to the answers file, in one transaction, while the evaluation
// already counts with the new marks held in memory. One write runs at a time; a new one waits for
// the last.
#pragma once
#include "common/counting/answercolumn.h"

#include <QString>

#include <cstdint>
#include <future>
#include <vector>

class TMarkenSchreiber {
public:
    TMarkenSchreiber() = default;
    ~TMarkenSchreiber();
    TMarkenSchreiber(const TMarkenSchreiber&) = delete;
    TMarkenSchreiber& operator=(const TMarkenSchreiber&) = delete;

    // Starts writing mark neu[i] to the record with rowid rowIds[i] of table `answers` in `datei`
    // wherever it differs from the old mark i (a missing old mark always gets one written).
    void Starten(const QString& datei, const QString& markFeld, std::vector<std::int64_t> rowIds,
                 AnswerColumn alt, std::vector<double> neu);
    // True while a started write has not finished.
    bool Laeuft() const;
    // True when a write was started and its result not yet taken with Warten().
    bool Offen() const { return offen_.valid(); }
    // Waits for the started write; true when it succeeded or none was started. False with the
    // reason when it failed (nothing of it was written then).
    bool Warten(QString* error = nullptr);
    // Records the last write changed.
    qint64 Geschrieben() const { return geschrieben_; }

    struct Ergebnis {
        bool ok = true;
        QString fehler;
        qint64 geschrieben = 0;
    };
    // The write itself, on the calling thread.
    static Ergebnis Schreiben(const QString& datei, const QString& markFeld, const std::vector<std::int64_t>& rowIds,
                              const AnswerColumn& alt, const std::vector<double>& neu);

private:
    std::future<Ergebnis> offen_;
    qint64 geschrieben_ = 0;
};
