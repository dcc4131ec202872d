// Placing a tool's window by the user's window settings of the main settings file.
#pragma once

class QWidget;

// Sets the window's left edge by the placement mode (tools/common/fensterlage.h) and, with
// `mitOben`, its top edge too (usertop, or 5 in mode 0); the settings of the running program.
void PlaceWindowByUserSettings(QWidget* form, bool mitOben);
