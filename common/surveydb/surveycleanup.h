// Maintenance of a survey: repair of question settings and removal of empty answer records, the
// adjustment of older questionnaire files, moving jump marks between item texts and their own field,
// the date filter, the filter list, the computer-name question and a fresh answers database.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class TSurveyFiles;
class TSurveyTables;
class TSurveyQuestions;
class TSideLists;
class TSurveyAnswers;
class TQuestionEditing;
class TAnswerMarks;

class TSurveyCleanup {
public:
    TSurveyCleanup(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions, TSideLists& lists,
                   TSurveyAnswers& answers, TQuestionEditing& editing, TAnswerMarks& marks);
    TSurveyCleanup(const TSurveyCleanup&) = delete;
    TSurveyCleanup& operator=(const TSurveyCleanup&) = delete;

    bool SkalenNullFehler = false;

    // Clean-up, version adjustment, filters.
    bool DatenbankenBereinigen(bool stumm);
    void VersionsAnpassungen();
    void SpruengeInAntwortenUebertragen();
    void SpruengeAusAntwortenUebertragen();
    bool DatumsFilterSetzen(const QDate& von, const QDate& bis);
    QString DatumsLesen();
    bool CheckSkalenNullFehler(QString& fehlerliste);
    bool AlleFilterLoeschen();
    bool PCNamenAlsFrageHinzu();
    bool AntwortenDateiAnlegen(const QString& fname);

    // The graphics database is not used: these keep their callers working and do nothing.
    void GrafikDBGenerieren(const QString&, const QString&) {}
    void GrafikDBzuordnen(const QString&, const QString&) {}
    bool GrafikDBfuellen() { return false; }
    bool GrafikDBSaveDS(const QString&, int&, const QString&, const QString&, bool) { return false; }
    void GrafikinDBuebernehmen(int, const QString&, bool) {}

private:
    TSurveyFiles& files;
    TSurveyTables& tables;
    TSurveyQuestions& questions;
    TSideLists& lists;
    TSurveyAnswers& answers;
    TQuestionEditing& editing;
    TAnswerMarks& marks;
};
