// The info record of the questions database: its values by name as numbers, texts and memos, the form
// status and the web time stamp.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

class TSurveyFiles;
class TSurveyTables;

class TSurveyInfo {
public:
    TSurveyInfo(TSurveyFiles& files, TSurveyTables& tables);
    TSurveyInfo(const TSurveyInfo&) = delete;
    TSurveyInfo& operator=(const TSurveyInfo&) = delete;

    // Info record.
    int GetInfoInt(const QString& name);
    QString GetInfoMemo(const QString& name);
    QString GetInfo(const QString& name);
    bool SetInfoInt(const QString& name, int value);
    bool SetInfoMemo(const QString& name, const QString& text);
    bool SetInfo(const QString& name, const QString& text);
    int GetFormularStatus();
    bool WebZeitStempelExists();

    // Info values, texts and numbers.
    bool GetInfoBool(const QString& name) { return GetInfoInt(name) != 0; }
    bool SetInfoBool(const QString& name, bool value) { return SetInfoInt(name, value ? 1 : 0); }
    QString GetAppendix() { return GetInfoMemo(QStringLiteral("appendix")); }
    bool SetAppendix(const QString& s) { return SetInfoMemo(QStringLiteral("appendix"), s); }
    bool SetFormularStatus(int status) { return SetInfoInt(QStringLiteral("status"), status); }
    QString wwwServer() { return GetInfo(QStringLiteral("wwwserver")); }
    bool SetwwwServer(const QString& s) { return SetInfo(QStringLiteral("wwwserver"), s); }

private:
    // Writes one value of the info record; the field must exist.
    bool infoWertSetzen(const QString& name, const QVariant& wert);

    TSurveyFiles& files;
    TSurveyTables& tables;
};
