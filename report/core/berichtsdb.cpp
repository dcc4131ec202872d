// The report database (.qdr) on SQLite.
#include "report/core/berichtsdb.h"
#include "platform/file/gruppenordner.h"

#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Keeps a report's texts and its rows in one SQLite file. Opening either reuses a file of the
// current layout with its rows emptied, or moves the file aside and builds a new one around the
// texts that could be read from it. A row must be added by AppendAuswertung before its fields or
// its picture can be set, because those steps only update an existing row. The methods share the
// connection db_, and the writing ones report failure as false with a message set through fail.
bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Reads the texts of a report database of any layout; false when the file is no SQLite database
// or has no table `Texte`.
bool alteTexteLesen(const QString& fileName, TBerichtsTexte& t) {
    SqlDatabase old;
    if (!old.open(fileName, SqlDatabase::OpenMode::ReadOnly) || !old.tableExists(QStringLiteral("Texte")))
        return false;
    // All columns are selected instead of named ones, because an older layout may lack one and
    // naming it would make the whole query fail. feld then gives an empty text for the missing
    // column.
    SqlQuery q(old, QStringLiteral("SELECT * FROM Texte LIMIT 1"));
    if (!q.exec() || !q.next())
        return true;
    auto feld = [&](const char* name) {
        const int i = q.columnIndex(QLatin1String(name));
        return i < 0 ? QString() : q.stringValue(i);
    };
    t.Ueberschrift = feld("ueberschrift");
    t.Vorwort = feld("vorwort");
    t.Zusammenfassung = feld("zusammenfassung");
    return true;
}

// Looks only for tables and some of their columns, there being no version number. A column added
// to anlegen must be tested here too, or files without it would pass as current.
bool istAktuell(SqlDatabase& db) {
    return db.tableExists(QStringLiteral("Texte")) && db.tableExists(QStringLiteral("auswertungen")) &&
           db.hasField(QStringLiteral("auswertungen"), QStringLiteral("items")) &&
           db.hasField(QStringLiteral("auswertungen"), QStringLiteral("grafik")) &&
           db.hasField(QStringLiteral("Texte"), QStringLiteral("zusammenfassung"));
}

// A free name beside the file for keeping it aside.
QString beiseiteName(const QString& fileName) {
    // For "x.qdr" the names tried are "x.qdr.alt", "x.qdr.alt2", "x.qdr.alt3" and so on, so a file
    // put aside earlier is not overwritten.
    QString ziel = fileName + QStringLiteral(".alt");
    for (int i = 2; QFileInfo::exists(ziel); ++i)
        ziel = fileName + QStringLiteral(".alt%1").arg(i);
    return ziel;
}

} // namespace

QString TBerichtsDB::DateiName(const QString& surveyPath) {
    // completeBaseName drops only the last extension: "a.b.qdf" becomes "a.b.qdr".
    const QFileInfo fi(surveyPath);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".qdr"));
}

bool TBerichtsDB::OpenBerichtsDB(const QString& fileName, QString* error, QString* beiseite) {
    Schliessen();
    TBerichtsTexte texte;
    if (QFileInfo::exists(fileName)) {
        if (db_.open(fileName, SqlDatabase::OpenMode::ReadWrite) && db_.integrityOk() && istAktuell(db_)) {
            AuswertungenLeeren();
            return true;
        }
        // Closed first, because the texts are read through a connection of their own and a rename
        // can fail while the file is held open. The result of reading the texts is not needed: on
        // failure they simply stay empty.
        db_.close();
        alteTexteLesen(fileName, texte);
        const QString ziel = beiseiteName(fileName);
        // When the rename fails nothing is created, and the old file stays under its name.
        if (!QFile::rename(fileName, ziel))
            return fail(error, QStringLiteral("Die alte Berichtsdatei %1 kann nicht beiseitegelegt werden.").arg(fileName));
        if (beiseite)
            *beiseite = ziel;
    }
    return anlegen(fileName, texte, error);
}

bool TBerichtsDB::anlegen(const QString& fileName, const TBerichtsTexte& texte, QString* error) {
    // Runs only when no file stands under this name, either because there was none or because it
    // was just renamed. That is why the failure branch below may remove the file.
    const QFileInfo fi(fileName);
    if (!OrdnerAnlegen(fi.absolutePath()))
        return fail(error, QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(fi.absolutePath()));
    if (!db_.open(fileName, SqlDatabase::OpenMode::ReadWriteCreate))
        return fail(error, QStringLiteral("Die Berichtsdatei %1 kann nicht angelegt werden: %2").arg(fileName, db_.lastError()));
    SqlTransaction tx(db_);
    // The steps are chained, so the first one that fails stops the rest and the commit is not
    // reached.
    const bool ok =
        db_.exec(QStringLiteral("CREATE TABLE Texte (awTRefNr INTEGER, Ueberschrift VARCHAR(128), Vorwort TEXT, "
                                "Zusammenfassung TEXT)")) &&
        db_.exec(QStringLiteral("CREATE TABLE auswertungen (awRefNr INTEGER PRIMARY KEY, Titel VARCHAR(255), "
                                "Items TEXT, Grafik BLOB)")) &&
        db_.exec(QStringLiteral("CREATE UNIQUE INDEX idxawRefNr ON auswertungen (awRefNr)")) &&
        db_.exec(QStringLiteral("INSERT INTO Texte (Ueberschrift, Vorwort, Zusammenfassung) VALUES (?, ?, ?)"),
                 {texte.Ueberschrift, texte.Vorwort, texte.Zusammenfassung}) &&
        tx.commit();
    if (!ok) {
        // The reason is fetched before the connection is closed, since it belongs to that
        // connection.
        const QString why = db_.lastError();
        db_.close();
        QFile::remove(fileName);
        return fail(error, QStringLiteral("Die Berichtsdatei %1 kann nicht angelegt werden: %2").arg(fileName, why));
    }
    return true;
}

void TBerichtsDB::Schliessen() { db_.close(); }

TBerichtsTexte TBerichtsDB::TexteLaden() {
    // A closed database or a failed query gives empty texts, which the caller cannot tell from
    // texts that are really empty.
    TBerichtsTexte t;
    if (!db_.isOpen())
        return t;
    SqlQuery q(db_, QStringLiteral("SELECT Ueberschrift, Vorwort, Zusammenfassung FROM Texte LIMIT 1"));
    if (q.exec() && q.next()) {
        t.Ueberschrift = q.stringValue(0);
        t.Vorwort = q.stringValue(1);
        t.Zusammenfassung = q.stringValue(2);
    }
    return t;
}

bool TBerichtsDB::TexteSpeichern(const TBerichtsTexte& t, QString* error) {
    if (!db_.isOpen())
        return fail(error, QStringLiteral("Keine Berichtsdatei geöffnet."));
    SqlTransaction tx(db_);
    // The existing record is overwritten and a new one inserted only when the table has none, so
    // repeated saving does not pile up records.
    const bool ok = (db_.scalar(QStringLiteral("SELECT count(*) FROM Texte")).toLongLong() > 0
                         ? db_.exec(QStringLiteral("UPDATE Texte SET Ueberschrift = ?, Vorwort = ?, Zusammenfassung = ? "
                                                   "WHERE rowid = (SELECT min(rowid) FROM Texte)"),
                                    {t.Ueberschrift, t.Vorwort, t.Zusammenfassung})
                         : db_.exec(QStringLiteral("INSERT INTO Texte (Ueberschrift, Vorwort, Zusammenfassung) VALUES (?, ?, ?)"),
                                    {t.Ueberschrift, t.Vorwort, t.Zusammenfassung})) &&
                    tx.commit();
    return ok || fail(error, QStringLiteral("Die Berichtstexte konnten nicht gespeichert werden: %1").arg(db_.lastError()));
}

bool TBerichtsDB::AuswertungenLeeren(QString* error) {
    return db_.exec(QStringLiteral("DELETE FROM auswertungen")) ||
           fail(error, QStringLiteral("Die Auswertungen konnten nicht geleert werden: %1").arg(db_.lastError()));
}

bool TBerichtsDB::AppendAuswertung(int nr, const QString& titel, const QString& items, QString* error) {
    // SQLite does not enforce the length in VARCHAR(255), so the title is cut here. As awRefNr is
    // the primary key, a number already in the table makes the insert fail.
    return db_.exec(QStringLiteral("INSERT INTO auswertungen (awRefNr, Titel, Items) VALUES (?, ?, ?)"),
                    {nr, titel.left(255), items}) ||
           fail(error, QStringLiteral("Die Auswertung %1 (%2) konnte nicht gespeichert werden: %3").arg(nr).arg(titel, db_.lastError()));
}

bool TBerichtsDB::AuswertungFeldSetzen(int nr, const QString& feld, const QString& text, QString* error) {
    QString spalte;
    // A column name cannot be bound as a parameter and has to go into the SQL text, so it is taken
    // from this fixed list and not from the caller's string.
    for (const char* f : {"Titel", "Items"})
        if (feld.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            spalte = QLatin1String(f);
    if (spalte.isEmpty())
        return fail(error, QStringLiteral("Unbekanntes Feld %1").arg(feld));
    const bool ok = db_.exec(QStringLiteral("UPDATE auswertungen SET %1 = ? WHERE awRefNr = ?").arg(spalte), {text, nr});
    // An UPDATE that matches no row still succeeds in SQL; only the number of changed rows shows
    // that row nr exists.
    if (ok && db_.changes() == 1)
        return true;
    return fail(error, QStringLiteral("Die Auswertung %1 konnte nicht ergänzt werden: %2").arg(nr).arg(db_.lastError()));
}

bool TBerichtsDB::StoreMiniGraph(int nr, const QByteArray& png, QString* error) {
    const bool ok = db_.exec(QStringLiteral("UPDATE auswertungen SET Grafik = ? WHERE awRefNr = ?"), {png, nr});
    if (ok && db_.changes() == 1)
        return true;
    return fail(error, QStringLiteral("Die Grafik der Auswertung %1 konnte nicht gespeichert werden: %2").arg(nr).arg(db_.lastError()));
}

QList<TBerichtsDB::Zeile> TBerichtsDB::Auswertungen() {
    QList<Zeile> out;
    // A failed query gives an empty list, just as an empty table does. A row whose picture was not
    // stored yet comes with empty bytes.
    SqlQuery q(db_, QStringLiteral("SELECT awRefNr, Titel, Items, Grafik FROM auswertungen ORDER BY awRefNr"));
    if (!q.exec())
        return out;
    while (q.next())
        out.append(Zeile{int(q.intValue(0)), q.stringValue(1), q.stringValue(2), q.value(3).toByteArray()});
    return out;
}
