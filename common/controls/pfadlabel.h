// A label that shows a path or folder: however deep the folder, it does not widen its window.
#pragma once
#include <QString>

class QLabel;

// Shows `text` (a path, or a line naming one) in `label`, cut at the label's edge when it is
// wider than the room its window gives, and whole in the label's tip. The label's minimum width
// no longer follows the text, so a deep folder leaves the window the size it fits the screen with.
void PfadLabel(QLabel* label, const QString& text);
