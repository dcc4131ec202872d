// Putting texts into the generated web form safely: one escaper for every text that goes into a
// script string, the escapers of HTML text and attribute values, number literals of scripts, and
// the one-pass filling of placeholders in templates (a filled-in text is never searched again).
#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace Webform {

// The text as the content of a script string literal in single or double quotes: backslash, both
// quotes and line ends are escaped, every "<" is written as \x3C (so no "</script>" and no "<?"
// reaches the page or its PHP copy). With `unterUnescape` the string is later passed through the
// script's unescape(), so every "%" is written as "%25" and the text arrives as typed.
QString SkriptString(const QString& text, bool unterUnescape);

// The text as HTML text or attribute value: &, <, >, " and ' as entities.
QString HtmlAttribut(const QString& text);

// A number as a script literal: "." as decimal point whatever the locale, no exponent for the
// values of forms, no trailing zeros ("1.5", "3", "-2").
QString SkriptZahl(double wert);

// Replaces the placeholders in one pass from left to right: at each position the longest
// placeholder that starts there is replaced; inserted values are not searched again.
using TPlatzhalter = QList<QPair<QString, QString>>;
QString PlatzhalterFuellen(const QString& text, const TPlatzhalter& werte);

} // namespace Webform
