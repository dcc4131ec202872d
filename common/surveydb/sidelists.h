// Side lists: the saved evaluations, filters, documentation and form options that live in memo fields
// of the databases and, while a program works on them, as files beside the survey; also the two
// evaluation tables variables and items.
#pragma once
#include <QString>
#include <QStringList>

class TSurveyFiles;
class TSurveyTables;
class TSurveyQuestions;
class TStructureStrings;

class TSideLists {
public:
    TSideLists(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions,
               TStructureStrings& strings);
    TSideLists(const TSideLists&) = delete;
    TSideLists& operator=(const TSideLists&) = delete;

    // Writes memo "fm_"+kind of `table` to the side file (nothing for an empty memo). A memo that
    // cannot be read is reported ("Fehler in der Tabelle ") and counts as empty; false, with
    // LastError(), only when the file cannot be written.
    bool ExtractList(const QString& table, const QString& kind);
    void ExtractEvaLists();
    void ExtractPropsLists() { ExtractList(QStringLiteral("props"), QStringLiteral("cfg")); }

    // Stores the side file into the memo; deletes the file when `loeschen` and the store worked.
    // False when the file could not be read whole or not be stored (the memo keeps what it had);
    // true also when there is no file.
    bool ImportList(const QString& table, const QString& kind, bool loeschen);
    void ImportEvaLists(bool loeschen);
    bool ImportPropsLists(bool loeschen) {
        return ImportList(QStringLiteral("props"), QStringLiteral("cfg"), loeschen);
    }
    void ListenDateiLoeschen(const QString& kind);
    void DeleteListFile(const QString& kind) { ListenDateiLoeschen(kind); }
    void DeleteEvaLists();
    void DeleteAuswertlist();
    bool AuswertungenDa();
    void AuswertungenLoeschen();
    void AuswertungenAnpassen(const QString& feldliste);
    void FilterListImport() { ImportList(QStringLiteral("evalists"), QStringLiteral("flt"), false); }
    bool CreateAuswertDB();
    void CloseAuswertDB() {}
    QString AddAwtMerkmale(const QString& ds);
    bool AddAwtItems(const QString& ds);

private:
    TSurveyFiles& files;
    TSurveyTables& tables;
    TSurveyQuestions& questions;
    TStructureStrings& strings;
};
