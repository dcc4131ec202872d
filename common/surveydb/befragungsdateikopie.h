// Copying a survey's files whole, as every copy of a survey does (the management copy and the disk,
// network and server wizards): the copy holds the survey lock of its source, so that no program
// writes into the survey while it is read, and of its target, so that none opens it half written;
// a questions or answers database is copied as one committed state of it (bytes read while a
// program writes may give a damaged copy): its bytes under a read transaction, or through SQLite's
// backup where a read transaction cannot hold them still; any other file through the streamed copy. Each file is written beside its target and takes its name only when complete.
#pragma once
#include <QString>

#include <functional>
#include <memory>

class TSurveyLock;

// True for a questions or answers database (.qdf, .qda in any case) that is an SQLite file.
bool IstBefragungsDatenbank(const QString& datei);

// Copies one file of a survey whole (the target's folder must exist), replacing a file there and
// the journal, log and index of the file it replaces (begleitdateien.h); `fortschritt` gets the
// bytes copied so far and cancels with false. False with a German error text in *fehler; the
// target is then unchanged, its journal included.
bool BefragungsdateiKopieren(const QString& quelle, const QString& ziel,
                             const std::function<bool(qint64)>& fortschritt = {}, QString* fehler = nullptr);

// The lock a copy holds on its source or its target survey (`qdf`, its questions database), taken
// when made and kept while it lives. A folder where no lock can be made does not stop the copy.
class TKopierSperre {
public:
    explicit TKopierSperre(const QString& qdf);
    ~TKopierSperre();
    TKopierSperre(const TKopierSperre&) = delete;
    TKopierSperre& operator=(const TKopierSperre&) = delete;

    // Another program holds the survey: nothing may be copied from or onto it.
    bool belegt() const { return belegt_; }
    // Why: "Diese Befragung ist bereits geöffnet!" with its holder, and the survey.
    QString Meldung() const { return meldung_; }

private:
    std::unique_ptr<TSurveyLock> sperre_;
    bool belegt_ = false;
    QString meldung_;
};
