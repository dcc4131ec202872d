// A private work folder of one run of a long operation: a fresh folder `<basis>/<prefix>XXXXXX`
// held through a survey lock file inside while the run lives. A run killed midway leaves its folder
// behind; the next run tells such folders from those of runs still going by their locks and removes
// them (ResteEntfernen). In a folder a group shares the work folder is the group's, so that another
// member's run can remove what a killed run left.
#pragma once
#include <QString>

#include <functional>
#include <memory>

class QTemporaryDir;
class TSurveyLock;

class TArbeitsOrdner {
public:
    TArbeitsOrdner(const QString& basis, const QString& praefix, const QString& sperrName);
    ~TArbeitsOrdner(); // removes the folder, the lock last
    TArbeitsOrdner(const TArbeitsOrdner&) = delete;
    TArbeitsOrdner& operator=(const TArbeitsOrdner&) = delete;

    // True when the folder was made and its lock is held.
    bool isValid() const;
    QString path() const;
    QString filePath(const QString& name) const;

    // Removes the folders in `basis` named `praefix` and six letters or digits (not links) whose
    // lock no live run holds. A folder without a lock file goes only when it is older than
    // `ohneSperreSek` seconds (a run that starts makes its folder before its lock). `vorher` is
    // told each folder before it goes. Nothing else is touched. The number of folders removed.
    static int ResteEntfernen(const QString& basis, const QString& praefix, const QString& sperrName,
                              qint64 ohneSperreSek,
                              const std::function<void(const QString& ordner)>& vorher = {});

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TSurveyLock> lock_;
};
