// The files of a survey (see surveyfileset.h).
#include "common/surveydb/surveyfileset.h"

#include "common/base/trash.h"
#include "common/surveydb/surveyschema.h"

using namespace SurveySchema;

const QStringList& SurveyFileSet() {
    static const QStringList endungen = [] {
        QStringList l;
        // The databases, the form options and the data collection point settings.
        l << ExtFragen << ExtAntworten << ExtConfig << ExtEdq;
        // Styles and layout: the web and print style files, the printer choice, the paper form's
        // column breaks, the pre-assignments, and the settings files proposed under the survey's
        // name: export settings, screen style, couplings of the evaluation.
        l << QStringLiteral("stw") << QStringLiteral("stv") << QStringLiteral("prv") << QStringLiteral("pfm")
          << QStringLiteral("vblg") << QStringLiteral("exp") << QStringLiteral("sts") << QStringLiteral("kpl");
        // The saved evaluation lists as side files, the team list's copy, the report database.
        l << EvaListKinds << QStringLiteral("qa1") << QStringLiteral("qdr");
        // Answers beside the databases: the free-text listings by record and by question, the
        // answer sheet of a reprint, the log of the free-text clean-up, the statistics column list,
        // the web data file, the e-mail folder's data file and a collection point's collection.
        l << ExtFrei << QStringLiteral("ans") << QStringLiteral("abg") << QStringLiteral("log")
          << QStringLiteral("bli") << QStringLiteral("dta") << QStringLiteral("dte") << QStringLiteral("dti");
        // The TAN lists: working list, its first copy, the extension uploaded in its place.
        l << ExtTan << QStringLiteral("ta0") << QStringLiteral("tae");
        // The web form files: the classic form, its reload guard and server template, the mobile
        // form and its page template, the copies uploaded for both forms, the style sheet and the
        // date fields.
        l << QStringLiteral("htm") << QStringLiteral("php") << QStringLiteral("htf") << QStringLiteral("html")
          << QStringLiteral("htp") << QStringLiteral("hta") << QStringLiteral("htb") << QStringLiteral("css")
          << QStringLiteral("datumsfelder");
        return l;
    }();
    return endungen;
}

QStringList SurveyOwnFiles(const QString& folder, const QString& name) {
    return SurveyFiles(folder, name, SurveyFileSet());
}
