// Shared little helpers of the data collection point windows.
#pragma once
#include "common/controls/assistentrahmen.h"

#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A server's reply as plain text for the suite's message box: tags removed and the caret codes
// of the text sheets made harmless.
QString AlsKlartext(const QString& reply);
// The version number of a data collection point's version text: the text is split at "."; an
// empty second part counts as 6.0; otherwise the leading digits of the first two parts are read
// as major.minor (6.4a counts as 6.4).
double DspVersionsnummer(const QString& version);
// The frame of the data collection point wizards: the picture "wizards.jpg" of the program folder
// (when there is one) on the left, on the right the header and the page counter above the layout
// that is returned for the pages and buttons. Colours from the colour scheme.
QVBoxLayout* AssistentRahmen(QDialog* dialog, QLabel*& bild, QLabel*& header, QLabel*& seite);
// The same frame for the web form designer's wizards: without the picture the strip shows
// `bildText` (rich text) at its top, and the header is larger and bold.
QVBoxLayout* DesignerAssistentRahmen(QDialog* dialog, const QString& bildText, QLabel*& bild, QLabel*& header,
                                     QLabel*& seite);
// The button row of the designer's wizards under `rahmen`: "Hilfe" on the left, then "Abbrechen",
// "Zurück", "Weiter" and "Fertig stellen", none of them a default button.
TKnopfleiste AssistentKnoepfe(QDialog* dialog, QVBoxLayout* rahmen);
