// Creating a survey's databases and bringing older ones up to date: the new survey, the table
// creators of both databases, the signature, the scale-offset table, the field adders and the check
// that adds every newer field an older survey lacks.
#pragma once
#include <QString>
#include <QStringList>

class TSurveyFiles;
class TSideLists;

class TSurveyTables {
public:
    TSurveyTables(TSurveyFiles& files, TSideLists& lists);
    TSurveyTables(const TSurveyTables&) = delete;
    TSurveyTables& operator=(const TSurveyTables&) = delete;

    // Creates a new survey (questions database, .edq); asks before replacing an existing one.
    bool FragebogenNeu(const QString& qdfPath, bool plusErsteFrage);
    bool CreateTableF();
    bool CreateTableInfo(const QString& fileName);
    bool CreateTableProps();
    bool CreateTablePictures();
    bool CreateTablePictureList();

    // New answers database at `qdaPath` (file replaced) with a field for every question and computed
    // variable (`felder` is the least number of fields).
    bool AntwortenNeu(const QString& qdaPath, int felder);
    bool CreateTableA(int felder);
    bool CreateTableOA();
    bool CreateTableEva();
    bool CreateTableSignatur(const QString& suiteVersion);

    // "version;orvantover;neudatum" of signatur; empty without the table.
    QString CheckSignatur();
    bool CreateSkalenStartTable();
    bool FillSkalenStartTable();
    bool DeleteSkalenStartTable();

    // Adds free-text fields: entries "kind;R<ref>;length" (kind m memo, s/t/z text).
    bool FreiAntwortFelderAnlegen(const QStringList& entries);
    bool FreiAntwortFeldAnlegen(int refNrQ, int laenge, QChar art);

    // Adds every newer field an older questions database lacks; `settingsFile` names an old form
    // options file to convert (may be empty). Changes nothing on an up-to-date survey.
    void CheckNeueFelder(const QString& settingsFile = {});

    // Field adders on a table of either database. Size 0 memo, 1 text(254), 2..254 text(size).
    bool AddStringField(const QString& table, const QString& name, int size);
    bool AddBoolField(const QString& table, const QString& name);

    // Add the field and store `value` in the first record (none is created in an empty table).
    bool AddIntField(const QString& table, const QString& name, int value);
    bool AddFloatField(const QString& table, const QString& name, double value);

private:
    TSurveyFiles& files;
    TSideLists& lists; // the form options file of a new or converted survey
};
