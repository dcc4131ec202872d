// The facade of the survey database module: builds its units in dependency order.
#include "common/surveydb/tableform.h"

// Null until the main program stores a module here, so code that can run earlier has to test it
// first.
TTableForm* TableForm = nullptr;

// Members are built in the order the class declares them, not in the order of this list.
// fSurveyTables is given fSideLists before that unit exists: binding the reference is allowed, but
// the TSurveyTables constructor must not use it yet.
TTableForm::TTableForm()
    : fSurveyFiles(), fSurveyTables(fSurveyFiles, fSideLists), fSurveyQuestions(fSurveyFiles, fSurveyTables),
      fStructureStrings(fSurveyFiles, fSurveyTables, fSurveyQuestions),
      fSurveyInfo(fSurveyFiles, fSurveyTables),
      fSideLists(fSurveyFiles, fSurveyTables, fSurveyQuestions, fStructureStrings),
      fSurveyAnswers(fSurveyFiles, fSurveyTables, fSurveyQuestions, fSurveyInfo, fSideLists),
      fQuestionEditing(fSurveyFiles, fSurveyTables, fSurveyQuestions, fSurveyInfo, fSideLists,
                       fSurveyAnswers),
      fOpenAnswers(fSurveyFiles, fSurveyTables, fSurveyQuestions, fSurveyAnswers),
      fAnswerMarks(fSurveyFiles, fSurveyTables, fSurveyAnswers, fQuestionEditing),
      fSurveyCleanup(fSurveyFiles, fSurveyTables, fSurveyQuestions, fSideLists, fSurveyAnswers,
                     fQuestionEditing, fAnswerMarks),
      fSurveyTexts(fSurveyFiles, fSurveyTables, fSurveyQuestions, fStructureStrings, fSurveyInfo,
                   fSurveyAnswers, fQuestionEditing),
      fSurveyOpening(fSurveyFiles, fSurveyTables, fSurveyQuestions, fSideLists, fSurveyAnswers, fOpenAnswers,
                     fSurveyCleanup) {}

// The units are destroyed in reverse order, fSurveyFiles last, so the references to it stay valid
// while the other units shut down.
TTableForm::~TTableForm() = default;
