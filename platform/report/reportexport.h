// The recorded pages of a report as files: PDF (version 1.6, the newest Qt writes; charts
// embedded), one JPEG picture per page, HTML with the pictures as PNG files beside it, and RTF with
// the pictures as PNG. Every file is written whole or not at all; false with a German error text.
#pragma once
#include "platform/report/reportengine.h"

#include <QStringList>

#include <functional>

bool SaveReportPdf(const TPreparedReport& report, const QString& path, QString* error = nullptr);
// Page 1 goes to `path`, page k (k > 1) beside it as "<name>_<k>.jpg"; `written` gets the files.
bool SaveReportJpeg(const TPreparedReport& report, const QString& path, QString* error = nullptr,
                    QStringList* written = nullptr, double dpi = 150);
// The pictures go beside the page as "<name>_<n>.png"; `written` gets every file (page first).
bool SaveReportHtml(const TPreparedReport& report, const QString& path, QString* error = nullptr,
                    QStringList* written = nullptr);
bool SaveReportRtf(const TPreparedReport& report, const QString& path, QString* error = nullptr);
// The HTML page alone; `pictureName(n)` names the file of the n-th picture (from 1).
QString ReportHtml(const TPreparedReport& report, const std::function<QString(int)>& pictureName);
