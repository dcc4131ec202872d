// What the layout dialogs share in looks and handling: colours from the colour scheme, the button
// bar at the bottom, a help key, and the survey the dialogs work on.
#pragma once
#include "common/controls/colorscheme.h"
#include "common/controls/colorvalue.h"

#include <QColor>
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;
class TTableForm;

// Paints the widget's background (Window role) in `farbe`.
void DlgFaerben(QWidget* w, const QColor& farbe);

// A bar with the given buttons at the right, in the scheme's control-bar colour; the first button
// is the default one. Returns the bar.
QWidget* KnopfLeiste(QWidget* parent, const QList<QPushButton*>& knoepfe, QPushButton* links = nullptr);
// A bar of buttons (taking no focus, so a memo keeps it) under an optional label, in the scheme's
// colour of secondary panels; the buttons are appended to `knoepfe`.
class QFrame;
QFrame* WerkzeugLeiste(QWidget* parent, const QStringList& titel, QList<QPushButton*>& knoepfe,
                       const QString& label = QString());
// A text memo as the text dialogs have it (memo colour, vertical scroll bar, the hint of the
// salutation text) added to `layout` with a margin.
class QPlainTextEdit;
QPlainTextEdit* TextMemo(QWidget* parent, QBoxLayout* layout, const QString& text = QString());

// The folder of the open questionnaire (with a trailing "/"), empty without a survey.
QString FragebogenOrdner();
// A text of the survey with CR LF line breaks as a memo shows it, and back.
QString AlsMemoText(const QString& gespeichert);
QString AlsSpeicherText(const QString& memo);
