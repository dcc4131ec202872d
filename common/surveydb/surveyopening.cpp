// Opening and closing a survey as a whole: the complete open of the survey module, the open of the
// questions or answers database alone, and the table groups that carry their side files (.cfg, .flt)
// out when they open and back in when they close.
#include "common/surveydb/surveyopening.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/surveydb/openanswers.h"
#include "common/surveydb/sidelists.h"
#include "common/surveydb/surveyanswers.h"
#include "common/surveydb/surveycleanup.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyquestions.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytables.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace SurveySchema;

// Runs the steps of opening and closing a survey in a fixed order and leaves the work of each to
// the objects passed in, which are held by reference and must outlive this one. TSurveyFiles
// carries the state from step to step: file names, connections, tables and the last error. The
// questions database comes first, because the question count is handed on when the answers
// database is made and checked. BefragungOeffnen also takes a survey that cannot be written, while
// BefragungZurArbeitOeffnen refuses it and closes the survey again when a step fails.
TSurveyOpening::TSurveyOpening(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions,
                               TSideLists& lists, TSurveyAnswers& answers, TOpenAnswers& openAnswers,
                               TSurveyCleanup& cleanup)
    : files(files), tables(tables), questions(questions), lists(lists), answers(answers),
      openAnswers(openAnswers), cleanup(cleanup) {}

bool TSurveyOpening::BefragungOeffnen(const QString& path) {
    files.BefragungSchliessen();
    files.SetFragebogenDateiName(ChangeExtension(QDir::cleanPath(path), ExtFragen));
    SetDataFolder(QFileInfo(files.fFragebogenDateiName).absolutePath());
    if (!files.FragenDBConnect()) {
        // Both names are cleared so that the failed survey is not taken for the current one; the
        // copy keeps the message of the failed connect.
        const QString err = files.fLastError;
        files.fFragebogenDateiName.clear();
        files.fAntDateiName.clear();
        files.fLastError = err;
        return false;
    }
    files.UpdateFrageanzahl(false);
    // A survey that cannot be written skips the field upgrade and is opened with the fields it
    // has.
    if (files.TestwriteTableF())
        tables.CheckNeueFelder();
    if (!questions.FragenEinlesen(false))
        return false;

    const QString qda = files.GetAntDateiName();
    // The result is not looked at here; whether the file exists is tested again before the records
    // are looked for.
    if (!QFileInfo::exists(qda))
        answers.MakeAntDatei(qda, files.fFrageAnzahl);
    files.fAntDateiName = qda;
    lists.ExtractList(TblProps, ExtConfig);
    const bool antwortenOffen = answers.OpenAntDatei(files.fFragebogenDateiName, files.fFrageAnzahl);
    files.TableF.close();
    if (!antwortenOffen) {
        // The questions stay readable; answers that are not usable are not read at all.
        const QString grund = files.fLastError;
        files.AntwortenDBDisconnect();
        return files.fail(grund);
    }
    if (!QFileInfo::exists(qda) || !files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblAnswers))
        return false;
    // EXISTS stops at the first record. A survey without answers gives false here although it is
    // open, so false alone does not mean that opening failed.
    return files.fAntwortenDB.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers)")).toBool();
}

bool TSurveyOpening::BefragungZurArbeitOeffnen(const QString& qdfPath) {
    files.BefragungSchliessen();
    files.SetFragebogenDateiName(qdfPath);
    auto abbrechen = [&](const QString& text) {
        files.BefragungSchliessen();
        return files.fail(text);
    };
    if (!files.FragenDBConnect(true))
        return abbrechen(files.fLastError);
    // Tested before the next two steps, which change the questions database.
    if (!files.TestwriteTableF())
        return abbrechen(
            QStringLiteral("Die Befragung ist schreibgeschützt und kann nicht geöffnet werden!\r\n") +
            QDir::toNativeSeparators(qdfPath));
    tables.CheckNeueFelder();
    cleanup.VersionsAnpassungen();
    files.UpdateFrageanzahl();
    const QString qda = files.GetAntDateiName();
    if (!QFileInfo::exists(qda)) {
        answers.MakeAntDatei(qda, files.fFrageAnzahl);
        // Success is judged by the file being there, not by what MakeAntDatei returns.
        if (!QFileInfo::exists(qda))
            return abbrechen(
                QStringLiteral("Die Antwortdatei der Befragung konnte nicht angelegt werden!\r\n") +
                files.fLastError);
    }
    files.SetAntDateiName(qda);
    openAnswers.FreieBereinigen();
    if (!lists.ExtractList(TblProps, ExtConfig))
        return abbrechen(QStringLiteral("Fehler in der Tabelle !") + TblProps + QStringLiteral("\r\n") +
                         files.fLastError);
    const bool antwortenOffen = answers.OpenAntDatei(qdfPath, files.fFrageAnzahl);
    // Closed before the result is looked at, so the table is shut on both paths.
    files.TableF.close();
    if (!antwortenOffen)
        return abbrechen(QStringLiteral("Die Antwortdatei der Befragung kann nicht geöffnet werden!\r\n") +
                         files.fLastError);
    cleanup.SpruengeInAntwortenUebertragen();
    return true;
}

bool TSurveyOpening::FragenDBOeffnen(const QString& qdfPath) {
    // Tested before the name is set, so a wrong path leaves the current binding untouched.
    if (!QFileInfo::exists(qdfPath))
        return files.fail(
            QStringLiteral("Die Befragung %1 wurde nicht gefunden!").arg(QDir::toNativeSeparators(qdfPath)));
    files.SetFragebogenDateiName(QDir::cleanPath(qdfPath));
    if (!files.FragenDBConnect())
        return false;
    files.UpdateFrageanzahl(false);
    files.TableF.open();
    files.tblInfo.open();
    return true;
}

bool TSurveyOpening::AntwortenDBOeffnen() {
    const QString qda = files.GetAntDateiName();
    if (qda.isEmpty() || !QFileInfo::exists(qda))
        return false;
    files.AntwortenDBDisconnect();
    files.fAntDateiName = qda;
    if (!files.AntwortenDBConnect() || !files.fAntwortenDB.tableExists(TblAnswers))
        return false;
    // At least two records: the first two rows are enough to tell.
    if (files.fAntwortenDB.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM answers LIMIT 2)"))
            .toInt() < 2)
        return false;
    files.TableA.open();
    // A survey without openanswers still counts as opened, with TableOA left closed.
    if (files.fAntwortenDB.tableExists(TblOpenAnswers))
        files.TableOA.open();
    return true;
}

void TSurveyOpening::SetFragenActive(bool open) {
    if (!open) {
        // The side file is read back into the database before the tables close.
        lists.ImportList(TblProps, ExtConfig, true);
        files.TableF.close();
        files.tblInfo.close();
        files.tblProps.close();
        return;
    }
    if (!files.fFragenDB.isOpen() && !files.FragenDBConnect())
        return;
    lists.ExtractList(TblProps, ExtConfig);
    files.TableF.open();
    files.tblInfo.open();
    files.tblProps.open();
}

void TSurveyOpening::SetAllActive(bool open) {
    if (!open) {
        lists.ImportList(TblProps, ExtConfig, true);
        lists.ImportList(TblEvalists, ExtFilter, true);
        files.TableF.close();
        files.TableA.close();
        files.TableOA.close();
        files.tblInfo.close();
        files.tblProps.close();
        return;
    }
    if (!files.fFragenDB.isOpen() && !files.FragenDBConnect())
        return;
    lists.ExtractList(TblProps, ExtConfig);
    lists.ExtractList(TblEvalists, ExtFilter);
    files.TableF.open();
    files.tblInfo.open();
    files.tblProps.open();
    // When the answers database is not available, the question tables stay open all the same.
    if (files.ensureAntwortenDB()) {
        files.TableA.open();
        files.TableOA.open();
    }
}

void TSurveyOpening::BefragungBenennen(const QString& qdfPath) {
    // ImportList is given an extension but no path, so the side files have to be read back while
    // the old survey name is still set.
    SetAllActive(false);
    files.SetFragebogenDateiName(qdfPath);
}
