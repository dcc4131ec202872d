// Whether the texts of a window stand whole: no label, heading panel caption, grid heading or window
// title is cut by the room it has (measured with the widget's own font, on the window as shown).
#pragma once
#include <QStringList>

class QWidget;

// One text per cut text of the shown window `fenster` and its visible parts: the text, the width
// it needs and the width it has. Empty when every text fits. Checked: labels that do not wrap,
// the captions of heading panels (THeaderPanel), check boxes and radio buttons, the headings of
// the visible columns of item views, and the window's title against its width (TitelBreite).
QStringList TexteAbgeschnitten(const QWidget& fenster);
