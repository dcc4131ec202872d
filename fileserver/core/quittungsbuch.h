// TQuittungsbuch: the file server's record of the requests it has confirmed, by their request ids,
// so that a client that tries a request again (it never saw the confirmation) gets it confirmed
// without the request being carried out twice. One hidden file in the root folder, one line per id
// ("<id> <seconds since 1970>"); ids older than a day are dropped when the file is read, and while
// the server runs once the book has grown large. Ids being
// served right now are held apart, so that a second try that overtakes the first waits its turn.
//
// A line is appended to a collection and its id recorded in two writes; a server killed between
// them would store the line again when its client tries once more. So the append is announced in
// the book first ("<id> <seconds> + <offset> <length> <SHA-256> <path in Base64>"), and the next
// opening of the book counts an announced id whose bytes are in the collection at that offset as
// done; an announcement taken back ("<id> <seconds> -") or whose bytes are not there counts for
// nothing. Safe from any thread.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

class TQuittungsbuch {
public:
    // The file's name in the root; requests never reach it.
    static const QString Dateiname;
    // How long an id is kept (a client tries a request again within minutes).
    static constexpr qint64 HaltenSekunden = 24 * 3600;
    // From this many ids on, the old ones are dropped while the server runs.
    static constexpr qsizetype Aufraeumen = 100000;

    TQuittungsbuch() = default;
    ~TQuittungsbuch();
    TQuittungsbuch(const TQuittungsbuch&) = delete;
    TQuittungsbuch& operator=(const TQuittungsbuch&) = delete;

    enum class Stand { Neu, Erledigt, InArbeit };
    // Reads the book of the root `wurzel` unless it is the open one (or there is none). Called before
    // a request changes anything below the root, so that appends a killed server announced are
    // judged first.
    void oeffnenFuer(const QString& wurzel);
    // Looks the id up in the book of the root `wurzel` (read on first use) and, when it is new,
    // marks it as being served until eintragen() or freigeben().
    Stand beginnen(const QString& wurzel, const QByteArray& kennung);
    // Records the id as done (written, not yet flushed: see sichern()). False with *fehler.
    bool eintragen(const QByteArray& kennung, QString* fehler);
    // Announces that the id's request appends `daten` to the file `pfad`, which is `position`
    // bytes long now (see above). False with *fehler.
    bool ankuendigen(const QByteArray& kennung, const QString& pfad, qint64 position, const QByteArray& daten,
                     QString* fehler);
    // The id was not done (an announcement of it is taken back).
    void freigeben(const QByteArray& kennung);
    // Flushes what was recorded to the disk. False with *fehler.
    bool sichern(QString* fehler);

private:
    void oeffnen(const QString& wurzel);
    bool schreiben(const QByteArray& zeile);
    // Rewrites the file with the ids that are not too old.
    void neuSchreiben(const QString& pfad);

    QMutex sperre_;
    QString wurzel_;
    int fd_ = -1;
    QString fehler_; // why the book of the root cannot be written
    QHash<QByteArray, qint64> erledigt_;
    qsizetype seitAufraeumen_ = 0;
    QSet<QByteArray> inArbeit_;
    QHash<QByteArray, QByteArray> angekuendigt_; // id -> its announcement line, until done or taken back
};
