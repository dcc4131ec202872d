// The interface text database of one language beside the program: orvanto4-eng.abs for English,
// orvanto4-deu.abs for every other language, an SQLite file with the table "Begriffe" whose field
// "translation" holds the texts. The programs start in German and open no text database during a
// normal run; a language switch closes the old database and opens the new one. A database that
// cannot be opened is fatal for the interface: the caller shows the error text and ends.
#pragma once
#include <QString>

#include <memory>

class SqlDatabase;

class TTranslationDB {
public:
    // Text databases are looked for in `programFolder` (the folder of the programs by default).
    explicit TTranslationDB(const QString& programFolder = {});
    ~TTranslationDB();

    // The text database file of a language code.
    QString TranslationDBFile(const QString& languageCode) const;
    // Closes what is open and opens the text database of the language. False with the error text
    // (TranslationDBError) when the file is missing or is no text database; nothing stays open.
    bool OpenTranslationDB(const QString& languageCode, QString* error = nullptr);
    // Opens `file` and checks that it holds `tableName` with the field `fieldName`. True at once
    // when a database is already open.
    bool CheckTranslationDB(const QString& file, const QString& tableName, const QString& fieldName,
                            QString* error = nullptr);
    // Closes the database; nothing happens when none is open.
    void CloseTranslationDB();
    // The language switch: CloseTranslationDB, then OpenTranslationDB.
    bool SwitchLanguage(const QString& languageCode, QString* error = nullptr);

    bool isOpen() const { return opened_; }
    QString language() const { return language_; }
    QString tableName() const { return tableName_; }
    QString fieldName() const { return fieldName_; }
    QString fileName() const { return fileName_; }
    SqlDatabase* database() const { return db_.get(); }

    // The message for a text database that cannot be used.
    static QString TranslationDBError(const QString& file);

private:
    QString folder_;
    QString language_ = QStringLiteral("deu");
    QString tableName_;
    QString fieldName_;
    QString fileName_;
    std::unique_ptr<SqlDatabase> db_;
    bool opened_ = false;
};

// The text database of the running program.
TTranslationDB& TranslationDB();
