// The survey the report tests share: 1 a (3 items), 2 w (4 items), 3 s from -2 to 2 (every answer
// in item 3), 4 m, 5 f (a text in every fourth record), 6 a (25 items); twelve records whose marks
// are 0, 1, 2 in turn (the report counts every record whatever the marks say).
#pragma once
#include <QString>

void BerichtsUmfrageAnlegen(const QString& qdf);
