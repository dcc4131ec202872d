// Putting texts into the generated web forms safely, one routine per context, shared by the classic
// and the mobile writer: a questionnaire text with its marks as HTML (FormularText), a plain text
// as HTML text or attribute value, an address as the value of href, src or action, a text inside a
// script string; number literals of scripts, and the one-pass filling of placeholders in templates
// (a filled-in text is never searched again).
#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace Webform {

// A stored text of the questionnaire (question, item, hint, heading, salutation, closing text,
// imprint, reply text) as HTML of a form. The marks of the stored texts keep their meaning: the
// format tags "<b>", "</b>", "<i>", "<u>", "<br>", "<hr>", "<p>", "<h1>".."<h6>", the list and table
// tags and the others of the text conversion, "&nbsp;", caret codes, "##" and line breaks; a link
// mark (an "<a href=...>caption</a>", framed by "|" or not) and a picture mark ("<img src=...>")
// become a tag this routine builds itself, when their address is one UrlAttribut takes for them
// (links: http, https, mailto, tel or relative; pictures: http, https or relative) and they carry no
// attribute but their own (target, title; alt, width, height, border, align); a comment
// "<!--...-->" is left out. A link mark with any other address ("javascript:", "data:", ...) or
// attribute shows its caption only, as text. Everything else is escaped and shows as typed: any
// other tag, a picture with an event attribute, quotes, "{", "[" and "|". The bold, italic and
// underline states of the caret codes carry over from text to text (as TextToHtml).
QString FormularText(const QString& text);

// A plain text as HTML text or as the value of a quoted attribute: &, <, >, ", ' and the characters
// that begin the collection point's markers ("{", "[") or that the mobile form removes ("|") as
// character references; caret and hash signs and line ends as references too, so that no later step
// of a page reads them as marks. Other control characters are left out.
QString HtmlAttribut(const QString& text);

// What an address is for, and so which schemes it may have besides http, https and none
// (relative): a picture or style sheet none, a form's action "mailto:", a link "mailto:" and "tel:".
enum class TAdressZweck { Quelle, Aktion, Link };

// An address as the value of a quoted href, src or action attribute. Taken are http and https
// addresses, relative ones and those of the further schemes of `zweck`; any other scheme
// ("javascript:", "data:", "file:", ...) is refused and gives an empty text. Control characters
// are dropped first (as a browser drops them), blanks and the characters that could end the value
// or change its meaning are percent-coded, the rest is escaped as by HtmlAttribut.
QString UrlAttribut(const QString& adresse, TAdressZweck zweck = TAdressZweck::Quelle);

// An item text of a choice as the form shows it while jump hints are hidden: the jump hint (from
// "-->", else "->", to the end) and a closing "##" cut off, blanks at both ends removed. Works on
// the stored text, before it is made HTML.
QString OhneSprunghinweis(const QString& item);

// The text as the content of a script string literal in single or double quotes: backslash, both
// quotes and line ends are escaped, every "<" is written as \x3C (so no "</script>" and no "<?"
// reaches the page or its PHP copy), "{" and "[" as \x7B and \x5B (no marker of the collection point
// forms in a script). With `unterUnescape` the string is later passed through the script's
// unescape(), so every "%" is written as "%25" and the text arrives as typed.
QString SkriptString(const QString& text, bool unterUnescape);

// A number as a script literal: "." as decimal point whatever the locale, no exponent for the
// values of forms, no trailing zeros ("1.5", "3", "-2").
QString SkriptZahl(double wert);

// Replaces the placeholders in one pass from left to right: at each position the longest
// placeholder that starts there is replaced; inserted values are not searched again.
using TPlatzhalter = QList<QPair<QString, QString>>;
QString PlatzhalterFuellen(const QString& text, const TPlatzhalter& werte);

} // namespace Webform
