// Content taller (or wider) than a small screen leaves room for: a panel of options, a wizard page.
// Put into a scrolled area, the content keeps its own minimum size while the window may be smaller;
// a scroll bar appears only when the content does not fit.
#pragma once
#include <QScrollArea>

class QWidget;

// A frameless scrolled area around `inhalt` (which it takes over) that lets the content grow with the
// area and scroll in the directions `richtungen`; the other direction keeps the content's minimum.
// The content's background shows through, as where it stood before. `parent` may be null (a layout
// takes the area over).
QScrollArea* InRollbereich(QWidget* inhalt, Qt::Orientations richtungen = Qt::Vertical,
                           QWidget* parent = nullptr);
