// The files SQLite keeps beside a database while it writes to it: the rollback journal
// "<file>-journal", the write-ahead log "<file>-wal" and the log's shared-memory index "<file>-shm".
// They belong to the database of that name: a change that a program left half done when it ended
// lives in its journal or log, and SQLite replays what it finds there into the file of that name
// when it next opens it, whatever file that is by then. So whatever moves, replaces or removes a
// database does so with them: the trash takes them with it under one name (trash.h), a survey's
// files include them (SurveyFiles), and a file that takes a database's name takes it without them.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The endings SQLite appends to a database's path: "-journal", "-wal", "-shm".
const QStringList& BegleitEndungen();

// The companions of `datenbank` that are there (a link too), in the order of BegleitEndungen().
QStringList Begleitdateien(const QString& datenbank);

// The database `datei` belongs to when its name ends with one of the endings; empty otherwise.
QString BegleiteteDatenbank(const QString& datei);

// Removes the companions of `datenbank`. False with a German text in *fehler when one stays.
bool BegleitdateienEntfernen(const QString& datenbank, QString* fehler = nullptr);

// The companions of a database put out of its way while another file takes its name: made, it moves
// each to a hidden name of its own beside it, so that the new file never meets them. Verwerfen()
// removes them once the new file is in place; otherwise they are put back when the object goes, so
// that a replacement that failed leaves the old database with its journal.
class TBegleiterBeiseite {
public:
    explicit TBegleiterBeiseite(const QString& datenbank);
    ~TBegleiterBeiseite();
    TBegleiterBeiseite(const TBegleiterBeiseite&) = delete;
    TBegleiterBeiseite& operator=(const TBegleiterBeiseite&) = delete;

    // False when one could not be moved (those moved are back in place); the reason in Fehler().
    bool ok() const { return fehler_.isEmpty(); }
    QString Fehler() const { return fehler_; }
    void Verwerfen();

private:
    void zurueck();
    QList<QPair<QString, QString>> beiseite_; // hidden name, own name
    QString fehler_;
};
