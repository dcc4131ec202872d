// Finding a text in a recorded report: the places where it stands in the pages' text items, in
// page and item order, and the rectangles its characters cover on their page, so that a preview can
// turn to a place and mark it.
#pragma once
#include "platform/report/reportengine.h"

#include <QList>
#include <QRectF>

struct TReportFundstelle {
    int seite = -1;   // page, from 0; -1: no place
    int element = -1; // the text item on that page
    int pos = 0;      // first character in the item's text as shown (tags left out)
    int laenge = 0;
    bool gefunden() const { return seite >= 0; }
};

// The first place of `text` behind `nach` (from the report's start when `nach` is no place). No
// place when the text is empty or does not occur behind it.
TReportFundstelle ReportTextFinden(const TPreparedReport& report, const QString& text,
                                   const TReportFundstelle& nach = {}, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
// The rectangles, in millimetres from the page's top left, that the place's characters cover: one
// per line they stand on. Empty for no place.
QList<QRectF> ReportFundRechtecke(const TPreparedReport& report, const TReportFundstelle& fund);
