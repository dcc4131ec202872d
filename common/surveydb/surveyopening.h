// Opening and closing a survey as a whole: the complete open of the survey module, the open of the
// questions or answers database alone, and the table groups that carry their side files (.cfg, .flt)
// out when they open and back in when they close.
#pragma once
#include <QString>
#include <QStringList>

class TSurveyFiles;
class TSurveyTables;
class TSurveyQuestions;
class TSideLists;
class TSurveyAnswers;
class TOpenAnswers;
class TSurveyCleanup;

class TSurveyOpening {
public:
    TSurveyOpening(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions, TSideLists& lists,
                   TSurveyAnswers& answers, TOpenAnswers& openAnswers, TSurveyCleanup& cleanup);
    TSurveyOpening(const TSurveyOpening&) = delete;
    TSurveyOpening& operator=(const TSurveyOpening&) = delete;

    // Complete open of the survey named by `path` (any extension): questions database, field
    // upgrade, answers database (created when missing, checked and repaired). True when the survey
    // opened and holds at least one answer record.
    bool BefragungOeffnen(const QString& path);

    // Opens the survey `qdfPath` for work, as the main program does and every program that changes
    // a survey should: connects and locks the questions database, refuses a survey that cannot be
    // written, adds missing fields and adjusts older versions, makes the answers database when it
    // is missing, removes free texts without their record, writes the form options file, checks
    // and repairs the answers database (asking through AskUser where answers are at stake) and
    // moves jump targets into the jump information. False when the survey is not open afterwards:
    // both databases are then disconnected and LastError() holds the message for the user.
    bool BefragungZurArbeitOeffnen(const QString& qdfPath);

    // Binds and connects the questions database only and opens TableF and tblInfo; false when the
    // file does not exist (the bindings stay) or cannot be connected.
    bool FragenDBOeffnen(const QString& qdfPath);

    // Connects the answers database beside the questions database; true when it holds at least
    // two records (then TableA and TableOA are open).
    bool AntwortenDBOeffnen();

    // Opens or closes the tables questions, info, props (and answers, openanswers) together with
    // the side files .cfg (and .flt): written out on opening, read back and deleted on closing.
    void SetFragenActive(bool open);
    void SetAllActive(bool open);

    // Closes all tables and points the questions database at another file.
    void BefragungBenennen(const QString& qdfPath);

private:
    TSurveyFiles& files;
    TSurveyTables& tables;
    TSurveyQuestions& questions;
    TSideLists& lists;
    TSurveyAnswers& answers;
    TOpenAnswers& openAnswers;
    TSurveyCleanup& cleanup;
};
