// Deleting chosen answer records of the raw-data list.
#pragma once
#include <QList>
#include <QString>

class TTableForm;

// Deletes the answer records whose RefNrA is listed, each with its free-text row, in one
// transaction (all or none), and then compacts the answers database. Other records stay, whatever
// their mark. False with `error` when the deletion failed (nothing is deleted then); a failed
// compaction after a deletion is reported in `error` with true.
bool DatensaetzeLoeschen(TTableForm& tf, const QList<qint64>& refs, QString* error = nullptr);
