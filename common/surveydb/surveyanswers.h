// The answers database: creation and re-creation, the check and repair when a survey is opened, the
// answer columns of single questions, data set numbers, record counts and the counters kept in evalists.
#pragma once
#include <QString>
#include <QStringList>

class TSurveyFiles;
class TSurveyTables;
class TSurveyQuestions;
class TSurveyInfo;
class TSideLists;

class TSurveyAnswers {
public:
    TSurveyAnswers(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions, TSurveyInfo& info,
                   TSideLists& lists);
    TSurveyAnswers(const TSurveyAnswers&) = delete;
    TSurveyAnswers& operator=(const TSurveyAnswers&) = delete;

    // Creates or re-creates the answers database for `felder` question records; asks before
    // answers are lost; a refusal restores both databases from their temporary copies.
    void MakeAntDatei(const QString& path, int felder);
    void ForceAntDatei(const QString& path, int felder);
    void DeleteAntDatei(const QString& path);

    // Opens the answers database of the survey, creating it when missing and repairing a
    // mismatching one (kept as error<k>-<name>.qda); numbers records without data set number.
    // A mismatching file the user chose to keep stays as it is. False, with LastError(), when the
    // answers database is not connected and usable afterwards.
    bool OpenAntDatei(const QString& qdfPath, int felder);
    void ErweitereAntDatei(int) {}
    void EinfuegenInAntDatei(int) {}
    void EinfuegenFreiAntworten(int) {}
    void UpdateAnswerField(int refNr, bool offeneAnt);
    bool ErweitereAntwortenUmEins(int refNrQ);
    bool LoescheAntwortfeld(int refNrQ);
    bool LoescheFreiAntwortFeld(int refNrQ);
    void LoescheSkalenstartfeld(int refNrQ);
    bool LoescheFreiAntworten(int refNrQ);
    bool LoescheAusAntDatei(int frageNr);
    int FindMaxDatasetNr(int start);
    void ApplyDatasetNrs();
    bool CompactAntwortenDB();
    int GetAntwortAnzahl();

    // At least `minimum` answer records (the main program asks for 1, the satellites for 2).
    bool AntwortenDa(int minimum = 1) { return GetAntwortAnzahl() >= minimum; }
    bool GetAntVarAuswertDa();
    int NurAuswertungDa(const QString& path);
    int AuswertungDa(const QString& path);
    void UpdateInfos();
    int FragebogenValid();
    int CheckValid();
    int holeDatenquellen();
    int GetLastBogenNr();
    void SetLastBogenNr(int n);
    void SetLastScanNr(int n);

private:
    TSurveyFiles& files;
    TSurveyTables& tables;
    TSurveyQuestions& questions;
    TSurveyInfo& info;
    TSideLists& lists;
};
