// Structure password in the form settings of a survey.
#include "tools/structure_guard/core/strukturschutz.h"

#include "common/base/surveylock.h"
#include "common/settings/inifile.h"
#include "common/surveydb/surveyschema.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqltransaction.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>

namespace {

// Keeps the structure password as one key of the ini text in the first props record of a survey.
// Reading and storing share oeffnen, which checks the file and its field, and einstellungenLesen,
// which finds the record and its text; a TIniFile then works on that text in memory. Storing takes
// the survey lock first, then the database, then a transaction, and reads the settings inside that
// transaction before it writes them back.
const QString kSektion = QStringLiteral("security");
const QString kSchluessel = QStringLiteral("structurekw");

bool oeffnen(SqlDatabase& db, const QString& qdf, SqlDatabase::OpenMode mode, QString* fehler) {
    // The file check comes first, so a missing path or a folder never reaches db.open.
    if (!QFileInfo(qdf).isFile() || !db.open(qdf, mode)) {
        if (fehler)
            *fehler = QStringLiteral("Die Befragung %1 kann nicht geöffnet werden!\r\n%2")
                          .arg(QDir::toNativeSeparators(qdf), db.lastError());
        return false;
    }
    if (!db.hasField(SurveySchema::TblProps, QStringLiteral("fm_cfg"))) {
        if (fehler)
            *fehler = QStringLiteral("Die Befragung %1 hat keine Formulareinstellungen (props.fm_cfg)!")
                          .arg(QDir::toNativeSeparators(qdf));
        return false;
    }
    return true;
}

// The settings text of the first props record; `rowid` 0 when the table is empty.
bool einstellungenLesen(SqlDatabase& db, qint64* rowid, QString* text, QString* fehler) {
    bool ok = false;
    // The fixed order makes reading and storing agree on the same record. A null id can mean an
    // empty table or a failed query, and ok tells the two apart.
    const QVariant id = db.scalar(QStringLiteral("SELECT rowid FROM props ORDER BY rowid LIMIT 1"), {}, &ok);
    if (ok && !id.isNull()) {
        *rowid = id.toLongLong();
        *text = db.scalar(QStringLiteral("SELECT fm_cfg FROM props WHERE rowid = ?"), {id}, &ok).toString();
    } else if (ok) {
        *rowid = 0;
        text->clear();
    }
    if (!ok && fehler)
        *fehler = QStringLiteral("Die Formulareinstellungen können nicht gelesen werden!\r\n%1").arg(db.lastError());
    return ok;
}

} // namespace

QString StrukturVorgabeKennwort(const QString& iniFile) {
    return TIniFile(iniFile).readString(QStringLiteral("structure_guard"), QStringLiteral("defaultpassword"),
                                        QStringLiteral("-morvelix-"));
}

bool StrukturKennwortLesen(const QString& qdf, const QString& vorgabe, QString* kennwort, QString* fehler) {
    SqlDatabase db;
    if (!oeffnen(db, qdf, SqlDatabase::OpenMode::ReadOnly, fehler))
        return false;
    qint64 rowid = 0;
    QString text;
    if (!einstellungenLesen(db, &rowid, &text, fehler))
        return false;
    // The braces matter: with QString() the line would declare a function instead of an object.
    TIniFile ini(QString{});
    // An existing key wins even when its value is empty, so a deleted password reads back as
    // empty. The default stands in only when the key is missing.
    ini.setText(text);
    *kennwort = ini.valueExists(kSektion, kSchluessel) ? ini.readString(kSektion, kSchluessel) : vorgabe;
    return true;
}

bool StrukturKennwortSpeichern(const QString& qdf, const QString& kennwort, QString* fehler) {
    // "a.qdf" is locked through "a.qdf.lock". The lock is declared before the database and the
    // transaction, so it is destroyed after both on every way out.
    TSurveyLock lock(qdf + QStringLiteral(".lock"));
    switch (lock.tryLock()) {
    case TSurveyLock::Result::Locked:
        break;
    case TSurveyLock::Result::HeldByOther:
        if (fehler) {
            *fehler = QStringLiteral("Diese Befragung ist bereits geöffnet!");
            if (!lock.Holder().isEmpty())
                *fehler += QStringLiteral("\r\n(") + lock.Holder() + QLatin1Char(')');
            *fehler += QStringLiteral("\r\nDas Kennwort wurde nicht gespeichert.");
        }
        return false;
    case TSurveyLock::Result::NotPossible:
        if (fehler)
            *fehler = lock.errorString();
        return false;
    }
    SqlDatabase db;
    if (!oeffnen(db, qdf, SqlDatabase::OpenMode::ReadWrite, fehler))
        return false;
    // The settings are read inside the transaction, so the text changed below is the one the
    // update replaces.
    SqlTransaction tr(db);
    qint64 rowid = 0;
    QString text;
    if (!tr.isActive() || !einstellungenLesen(db, &rowid, &text, fehler)) {
        // einstellungenLesen sets its own message; an empty one means the transaction did not
        // start. The caller therefore has to pass in an empty string.
        if (fehler && fehler->isEmpty())
            *fehler = db.lastError();
        return false;
    }
    TIniFile ini(QString{});
    ini.setText(text);
    ini.writeString(kSektion, kSchluessel, kennwort);
    // Row id 0 is the sign from einstellungenLesen that props has no record yet, so the settings
    // text goes into a new one.
    const bool ok = rowid > 0
                        ? db.exec(QStringLiteral("UPDATE props SET fm_cfg = ? WHERE rowid = ?"), {ini.text(), rowid})
                        : db.exec(QStringLiteral("INSERT INTO props (fm_cfg) VALUES (?)"), {ini.text()});
    if (!ok || !tr.commit()) {
        if (fehler)
            *fehler = QStringLiteral("Das Kennwort kann nicht in der Befragung %1 gespeichert werden!\r\n%2")
                          .arg(QDir::toNativeSeparators(qdf), db.lastError());
        return false;
    }
    return true;
}
