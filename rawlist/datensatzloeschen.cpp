// Deleting records by RefNrA.
#include "rawlist/datensatzloeschen.h"

#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

// Runs two prepared deletes per RefNrA inside one transaction and compacts after that block has
// closed. An early return on a failed statement leaves the block without reaching the commit. An
// empty list succeeds before the database is touched, so nothing is opened or compacted.
bool DatensaetzeLoeschen(TTableForm& tf, const QList<qint64>& refs, QString* error) {
    auto fehler = [&](const QString& t) {
        if (error)
            *error = t;
        return false;
    };
    if (refs.isEmpty())
        return true;
    if (!tf.AntwortenDBConnected() && !tf.AntwortenDBConnect())
        return fehler(QStringLiteral("Die Antworten-Datenbank kann nicht geöffnet werden."));
    SqlDatabase& db = tf.AntwortenDB();
    const bool mitTexten = db.tableExists(SurveySchema::TblOpenAnswers);
    {
        SqlTransaction tr(db);
        SqlQuery a(db, QStringLiteral("DELETE FROM answers WHERE RefNrA = ?"));
        SqlQuery o(db);
        // Prepared only when the free-text table exists; the same flag guards the exec in the
        // loop, so an unprepared query is not run.
        if (mitTexten && !o.prepare(QStringLiteral("DELETE FROM openanswers WHERE AntRef = ?")))
            return fehler(o.lastError());
        for (qint64 ref : refs) {
            if (!a.exec({ref}))
                return fehler(a.lastError());
            if (mitTexten && !o.exec({ref}))
                return fehler(o.lastError());
        }
        if (!tr.commit())
            return fehler(db.lastError());
    }
    if (!tf.CompactAntwortenDB() && error)
        *error = tf.LastError();
    return true;
}
