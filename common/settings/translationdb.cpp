// The interface text database; see translationdb.h.
#include "common/settings/translationdb.h"

#include "common/base/pathutils.h"
#include "platform/sql/sqldatabase.h"

#include <QFileInfo>

// An empty folder means the folder of the programs. AddBackslash lets TranslationDBFile append the
// bare file name.
TTranslationDB::TTranslationDB(const QString& programFolder)
    : folder_(AddBackslash(programFolder.isEmpty() ? InstallFolder() : programFolder)) {}

// Defined here because the header only forward-declares SqlDatabase, and unique_ptr needs the
// complete type to destroy it.
TTranslationDB::~TTranslationDB() = default;

QString TTranslationDB::TranslationDBFile(const QString& languageCode) const {
    return folder_ + (languageCode == QLatin1String("eng") ? QStringLiteral("orvanto4-eng.abs")
                                                           : QStringLiteral("orvanto4-deu.abs"));
}

QString TTranslationDB::TranslationDBError(const QString& file) {
    return QStringLiteral("Translation database\r\n\r\n") + file +
           QStringLiteral("\r\n\r\nmissing or corrupt!\r\nCannot run Application!");
}

bool TTranslationDB::CheckTranslationDB(const QString& file, const QString& tableName, const QString& fieldName,
                                        QString* error) {
    // With a database open, the arguments are not looked at, so a caller that wants another file
    // must close first.
    if (opened_)
        return true;
    bool ok = false;
    if (QFileInfo(file).isFile()) {
        auto db = std::make_unique<SqlDatabase>();
        // A file that is no SQLite database fails at its first query, not at opening.
        ok = db->open(file, SqlDatabase::OpenMode::ReadOnly) && db->tableExists(tableName) &&
             db->hasField(tableName, fieldName);
        if (ok) {
            // The members change only after every check has passed; a rejected file is closed when
            // the local db goes out of scope.
            db_ = std::move(db);
            fileName_ = file;
            tableName_ = tableName;
            fieldName_ = fieldName;
        }
    }
    opened_ = ok;
    if (!ok && error)
        *error = TranslationDBError(file);
    return ok;
}

bool TTranslationDB::OpenTranslationDB(const QString& languageCode, QString* error) {
    // Without this close, CheckTranslationDB would return true at once and the old language's
    // texts would stay in use under the new code.
    CloseTranslationDB();
    if (!CheckTranslationDB(TranslationDBFile(languageCode), QStringLiteral("Begriffe"),
                            QStringLiteral("translation"), error))
        return false;
    // Set only on success: after a failed switch language() still names the previous language
    // although nothing is open, so ask isOpen().
    language_ = languageCode;
    return true;
}

void TTranslationDB::CloseTranslationDB() {
    db_.reset();
    fileName_.clear();
    opened_ = false;
}

bool TTranslationDB::SwitchLanguage(const QString& languageCode, QString* error) {
    CloseTranslationDB();
    return OpenTranslationDB(languageCode, error);
}

TTranslationDB& TranslationDB() {
    static TTranslationDB db;
    return db;
}
