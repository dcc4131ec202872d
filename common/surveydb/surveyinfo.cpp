// The info record of the questions database: its values by name as numbers, texts and memos, the form
// status and the web time stamp.
#include "common/surveydb/surveyinfo.h"
#include "common/settings/inifile.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytables.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include <QFileInfo>
#include <QHash>

using namespace SurveySchema;

// Reads and writes the info record of the questions database, addressing its columns by name.
// Reads of the record go through GetInfo as text, which GetInfoInt converts, so a missing column,
// a null or a text that is no number counts as 0. Writes end in infoWertSetzen, which needs an
// open database and an existing column; SetInfo alone adds a missing column first. Both directions
// use the row with the lowest rowid, so a further row would be neither read nor changed.
TSurveyInfo::TSurveyInfo(TSurveyFiles& files, TSurveyTables& tables) : files(files), tables(tables) {}

int TSurveyInfo::GetInfoInt(const QString& name) {
    return GetInfo(name).toInt();
}

QString TSurveyInfo::GetInfoMemo(const QString& name) {
    return GetInfo(name);
}

QString TSurveyInfo::GetInfo(const QString& name) {
    if (!files.fFragenDB.isOpen())
        return {};
    // Tested before the column check because the name stands for three columns, joined here in the
    // line order in which SetInfo splits them.
    if (name.compare(QLatin1String("copyright"), Qt::CaseInsensitive) == 0)
        return GetInfo(Info::author) + QStringLiteral("\r\n") + GetInfo(Info::email) +
               QStringLiteral("\r\n") + GetInfo(Info::institution);
    if (!files.fFragenDB.hasField(TblInfo, name))
        return {};
    return files.fFragenDB
        .scalar(QStringLiteral("SELECT %1 FROM info ORDER BY rowid LIMIT 1")
                    .arg(SqlDatabase::quoteIdentifier(name)))
        .toString();
}

bool TSurveyInfo::SetInfoInt(const QString& name, int value) {
    return infoWertSetzen(name, value);
}

bool TSurveyInfo::SetInfoMemo(const QString& name, const QString& text) {
    return infoWertSetzen(name, text);
}

bool TSurveyInfo::infoWertSetzen(const QString& name, const QVariant& wert) {
    if (!files.fFragenDB.isOpen())
        return files.fail(QStringLiteral("Keine Befragung geöffnet!"));
    if (!files.fFragenDB.hasField(TblInfo, name))
        return files.fail(QStringLiteral("info.%1 fehlt").arg(name));
    // A column name cannot be bound as a parameter, so it is checked and quoted, while the value
    // is bound.
    if (!files.fFragenDB.exec(
            QStringLiteral("UPDATE info SET %1 = ? WHERE rowid = (SELECT min(rowid) FROM info)")
                .arg(SqlDatabase::quoteIdentifier(name)),
            {wert}))
        return files.fail(files.fFragenDB.lastError());
    return true;
}

bool TSurveyInfo::SetInfo(const QString& name, const QString& text) {
    if (!files.fFragenDB.isOpen())
        return files.fail(QStringLiteral("Keine Befragung geöffnet!"));
    if (name.compare(QLatin1String("copyright"), Qt::CaseInsensitive) == 0) {
        const QStringList lines = MemoLines(text);
        bool ok = true;
        // Two lines set author and email and leave institution as it was. Calling before "&& ok"
        // runs the later writes even after a failure.
        if (lines.size() >= 1)
            ok = SetInfoMemo(Info::author, lines.at(0)) && ok;
        if (lines.size() >= 2)
            ok = SetInfoMemo(Info::email, lines.at(1)) && ok;
        if (lines.size() >= 3)
            ok = SetInfoMemo(Info::institution, lines.at(2)) && ok;
        return ok;
    }
    if (!files.fFragenDB.hasField(TblInfo, name) && !tables.AddStringField(TblInfo, name, 50))
        return false;
    return SetInfoMemo(name, text);
}

int TSurveyInfo::GetFormularStatus() {
    return QFileInfo::exists(files.fFragebogenDateiName) ? GetInfoInt(Info::status) : 0;
}

bool TSurveyInfo::WebZeitStempelExists() {
    const QString edq = files.SurveyFile(ExtEdq);
    if (edq.isEmpty() || !QFileInfo::exists(edq))
        return false;
    return !TIniFile(edq).readString(QStringLiteral("DSPInfo"), QStringLiteral("lastData")).isEmpty();
}
