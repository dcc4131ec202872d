// Description of one column of a table, as the table reports it and as callers add it.
#pragma once
#include <QString>
#include <QVariant>

struct SqlField {
    QString name;
    QString type;           // declared type, e.g. "INTEGER", "REAL", "TEXT", "BLOB"
    bool notNull = false;
    QVariant defaultValue;  // null QVariant: no default
    bool primaryKey = false;
};
