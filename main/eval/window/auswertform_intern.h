// Helpers the source files of the evaluation window share.
#pragma once
#include "platform/ui/sanduhr.h"

#include <QColor>

class QAbstractItemDelegate;
class QFrame;
class QLabel;
class QString;
class QTableView;
class QWidget;
class TGridModel;

namespace AuswertIntern {

// Window background of a widget.
void faerben(QWidget* w, const QColor& farbe);
// Background of an edit or a grid.
void grundFarbe(QWidget* w, const QColor& farbe);
// A grid view over a string grid model as the window's grids are: no headers (row 0 and column 0
// are the headings), fixed row height, the model's column widths.
QTableView* gridView(QWidget* parent, TGridModel* modell, QAbstractItemDelegate* delegate);
void BreitenAnwenden(QTableView* v, const TGridModel* m);
QLabel* kopfLabel(const QString& text, const QColor& farbe, QWidget* parent);
QFrame* leiste(QWidget* parent);
// The chart kinds whose value axis is the left (vertical) one: all but the horizontal bars and
// the horizontal profiles.
inline bool WerteAchseSenkrecht(int art) { return !(art == 2 || art == 8 || art == 10); }

} // namespace AuswertIntern
