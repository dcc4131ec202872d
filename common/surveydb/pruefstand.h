// Where the survey module remembers that an answers file was found whole, so that opening it again
// needs only the quick look at its header, length and schema instead of reading every page.
//
// What is remembered is the file's state as the file system tells it (device, inode, size,
// modification and change time) at the moment the file was known whole: after the full check, or
// when the program that held it open closed it cleanly. The change time moves with every write and
// cannot be set back, so a file in the remembered state holds the bytes that were known whole. A
// program that ended while writing, a change by another program, a copy or a replaced file all leave
// another state, and the file is checked page by page again. The records live in the suite's cache
// folder, which is the user's alone (cacheordner.h), never beside the survey.
#pragma once
#include <QString>

class TPruefstand {
public:
    // The present state of the file at `path`; empty when it is missing or not a plain file, or
    // when a journal lies beside it (a write was cut short and is still to be undone).
    static QString Stand(const QString& path);
    // True when the file at `path` is in the state last remembered as whole.
    static bool Bekannt(const QString& path);
    // Remembers the present state of the file at `path` as whole. With `sync` its content is made
    // durable first (for a file written without SQLite's syncing). The records of files that no
    // longer exist go at the same time, so the records stay as many as the surveys that exist.
    static void Festhalten(const QString& path, bool sync);
    // Forgets what was remembered of the file at `path`.
    static void Vergessen(const QString& path);

private:
    // The record of `path` in the suite's cache folder; empty where there is no cache folder.
    static QString Eintrag(const QString& path);
    // Removes the records of files that no longer exist, all but the record named `ausser`.
    static void Aufraeumen(const QString& ausser);
};
