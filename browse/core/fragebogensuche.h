// The search for questionnaire files below the search roots: a folder walk of limited depth that
// follows no links to folders, leaves out hidden folders and /proc, /sys and /dev, can keep only
// files created within a span of days, tells where it is and stops when asked. It runs on a worker
// thread; the window polls what it reports.
#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// What a walk is told: the folder or file it is at (called often, from the walking thread) and a
// flag the window sets to stop it.
struct TSuchMelder {
    std::function<void(const QString&)> melden;
    const std::atomic_bool* abbruch = nullptr;
    bool abgebrochen() const { return abbruch && abbruch->load(std::memory_order_relaxed); }
};

struct TSuchOptionen {
    bool namenssuche = false; // keep only paths holding `name` (letter case ignored)
    QString name;
    bool zeitraum = false; // keep only files created from `von` to `bis` (days, local time)
    QDate von;
    QDate bis;
    int tiefe = 4; // the root and three levels below it
};

// The creation date of a file: its birth time where the file system keeps it, else its
// modification time.
QDateTime ErstellZeit(const QString& pfad);

// The files below `ordner` whose names end in `endung` (letter case ignored), searched to `tiefe`
// levels (1: the folder alone), sorted without regard to letter case, each once. Folders that
// cannot be read are named in `fehler` with the German reason and left out. False when stopped.
bool FindFilesInDateRange(const QString& ordner, const QString& endung, QStringList& ergebnis, int tiefe,
                          const TSuchOptionen& optionen, const TSuchMelder& melder, QStringList* fehler = nullptr);

// One questionnaire found: its folder (relative to the tab's root, or full in "--alle--"), ending
// in "/" unless empty, and its file name.
struct TFund {
    QString ordner;
    QString datei;
};

// One tab of the browser: its caption (a root, or "--alle--") and its finds.
struct TSuchReiter {
    QString titel;
    QList<TFund> funde;
    // The full path of find `i`.
    QString pfad(qsizetype i) const;
};

struct TSuchErgebnis {
    QList<TSuchReiter> reiter; // reiter[0] is "--alle--"
    QStringList protokoll;     // the lines of the splash memo ("Suche in: ...")
    QStringList fehler;        // folders that could not be read
    bool abgebrochen = false;
};

// Searches every root; a root gets a tab when the name filter is off or some path below it holds
// the name.
TSuchErgebnis SearchQuestionnaires(const QStringList& wurzeln, const TSuchOptionen& optionen,
                                   const TSuchMelder& melder);
