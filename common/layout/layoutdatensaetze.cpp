// Reading the answer records for the reprint.
#include "common/layout/layoutdatensaetze.h"

#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"

#include <QFileInfo>

namespace {

bool AntwortenOffen(TTableForm& tf) {
    if (tf.AntwortenDBConnected())
        return true;
    return QFileInfo::exists(tf.GetAntwortenDateiName()) && tf.AntwortenDBOeffnen();
}

} // namespace

QList<TLayoutDatensatz> LayoutDatensaetze(TTableForm& tf, int hoechstens) {
    QList<TLayoutDatensatz> liste;
    if (!AntwortenOffen(tf))
        return liste;
    SqlQuery q(tf.AntwortenDB());
    if (!q.prepare(QStringLiteral("SELECT RefNrA, DatasetNr FROM answers WHERE coalesce(MX, 0) = 0 ORDER BY rowid "
                                  "LIMIT ?")) ||
        !q.exec({hoechstens < 0 ? -1 : hoechstens}))
        return liste;
    while (q.next())
        liste.append({static_cast<int>(q.intValue(0)), static_cast<int>(q.intValue(1))});
    return liste;
}

TLayoutDatensatz LayoutDatensatz(TTableForm& tf, int refNrA) {
    if (!AntwortenOffen(tf))
        return {};
    SqlQuery q(tf.AntwortenDB());
    if (!q.prepare(QStringLiteral("SELECT RefNrA, DatasetNr FROM answers WHERE RefNrA = ? LIMIT 1")) ||
        !q.exec({refNrA}) || !q.next())
        return {};
    return {static_cast<int>(q.intValue(0)), static_cast<int>(q.intValue(1))};
}
