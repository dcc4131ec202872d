// Reading the answer records for the reprint.
#include "common/layout/layoutdatensaetze.h"

#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Reads answer records and questions of the open survey by SQL and hands them on as plain lists.
// The functions over the answers start with AntwortenOffen, which returns at once on an existing
// connection and otherwise opens the database only when its file exists. LayoutDatensaetze and
// DatensatzWerteLesen share the same mark filter and rowid order, so their rows follow the same
// sequence. AnzeigeFragenLesen queries the questions database and has no such opening step.
bool AntwortenOffen(TTableForm& tf) {
    if (tf.AntwortenDBConnected())
        return true;
    return QFileInfo::exists(tf.GetAntwortenDateiName()) && tf.AntwortenDBOeffnen();
}

// An answer as shown on the record page: answers are stored as numbers, whole numbers are shown
// without a decimal part; an empty field gives an empty text.
QString wertText(const QVariant& wert) {
    switch (wert.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::LongLong:
        return QString::number(wert.toLongLong());
    case QMetaType::Double: {
        const double d = wert.toDouble();
        const auto ganz = static_cast<qint64>(d);
        // The round trip through the integer tells whole numbers apart: 3.0 gives "3", while 2.5
        // becomes 2, differs and is shown as "2.5". Fifteen digits hide binary rounding, so 0.1 +
        // 0.2 reads "0.3".
        return static_cast<double>(ganz) == d ? QString::number(ganz) : QString::number(d, 'g', 15);
    }
    default:
        return wert.toString();
    }
}

} // namespace

QList<TLayoutDatensatz> LayoutDatensaetze(TTableForm& tf, int hoechstens) {
    QList<TLayoutDatensatz> liste;
    if (!AntwortenOffen(tf))
        return liste;
    SqlQuery q(tf.AntwortenDB());
    // A negative limit is passed as -1, which SQLite takes as no limit; 0 gives an empty list.
    if (!q.prepare(
            QStringLiteral("SELECT RefNrA, DatasetNr FROM answers WHERE coalesce(MX, 0) = 0 ORDER BY rowid "
                           "LIMIT ?")) ||
        !q.exec({hoechstens < 0 ? -1 : hoechstens}))
        return liste;
    while (q.next())
        liste.append({static_cast<int>(q.intValue(0)), static_cast<int>(q.intValue(1))});
    return liste;
}

// There is no filter on MX here, so a record that LayoutDatensaetze leaves out can still be
// fetched by its number.
TLayoutDatensatz LayoutDatensatz(TTableForm& tf, int refNrA) {
    if (!AntwortenOffen(tf))
        return {};
    SqlQuery q(tf.AntwortenDB());
    if (!q.prepare(QStringLiteral("SELECT RefNrA, DatasetNr FROM answers WHERE RefNrA = ? LIMIT 1")) ||
        !q.exec({refNrA}) || !q.next())
        return {};
    return {static_cast<int>(q.intValue(0)), static_cast<int>(q.intValue(1))};
}

bool DatensatzWerteLesen(TTableForm& tf, const QString& feld, bool offen, TDatensatzWerte& aus) {
    // Emptied before the first exit, so a failed call does not leave the rows of an earlier one.
    aus = TDatensatzWerte();
    if (!AntwortenOffen(tf))
        return false;
    SqlDatabase& db = tf.AntwortenDB();
    // Field names come from the question list ("R" + number, "DatasetNr"); only an existing field
    // of the table is ever put into the statement, quoted.
    static const QRegularExpression kName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    const QString tabelle = offen ? QStringLiteral("openanswers") : QStringLiteral("answers");
    const bool gibtEs = kName.match(feld).hasMatch() && db.tableExists(tabelle) && db.hasField(tabelle, feld);
    // With NULL as the column an unknown field still yields one row per record, each with an empty
    // text.
    QString spalte = QStringLiteral("NULL");
    if (gibtEs && offen)
        spalte = QStringLiteral("(SELECT o.\"%1\" FROM openanswers o WHERE o.AntRef = a.RefNrA LIMIT 1)")
                     .arg(feld);
    else if (gibtEs)
        spalte = QStringLiteral("a.\"%1\"").arg(feld);
    SqlQuery q(db);
    if (!q.prepare(
            QStringLiteral("SELECT a.RefNrA, %1 FROM answers a WHERE coalesce(a.MX, 0) = 0 ORDER BY a.rowid")
                .arg(spalte)))
        return false;
    if (!q.exec())
        return false;
    while (q.next()) {
        aus.refNrA.push_back(static_cast<int>(q.intValue(0)));
        aus.werte.push_back(wertText(q.value(1)));
    }
    // The loop also ends when reading fails, so only this check tells a complete list from a
    // broken one.
    return !q.hasError();
}

QList<TAnzeigeFrage> AnzeigeFragenLesen(TTableForm& tf) {
    QList<TAnzeigeFrage> fragen;
    SqlQuery q(tf.FragenDB());
    if (!q.prepare(
            QStringLiteral("SELECT Nr, RefNrQ, Typ, Frage, Kurztext FROM questions WHERE Nr BETWEEN 1 AND ? "
                           "ORDER BY Nr")) ||
        !q.exec({tf.FrageAnzahl()}))
        return fragen;
    while (q.next()) {
        const QString typ = q.stringValue(2);
        fragen.append({static_cast<int>(q.intValue(0)), static_cast<int>(q.intValue(1)),
                       typ.isEmpty() ? QChar() : typ.at(0), q.stringValue(3), q.stringValue(4)});
    }
    return fragen;
}
