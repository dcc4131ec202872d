// The one command-line argument with which the suite's programs hand a survey to each other:
// the path of the survey's questions database with its blanks written as "+", or "---.qdf" when
// no survey is handed over. Programs are started with argument lists (never through a shell),
// so the argument needs no quoting; a reader still accepts one pair of enclosing double quotes.
#pragma once
#include <QString>

// The argument that names no survey.
inline constexpr const char* KeinFragebogenArgument = "---.qdf";

// The argument for `surveyPath` (empty: no survey). Blanks become "+". A path that itself holds
// a "+" is handed over unchanged, so that the reader can find it as it stands.
QString StartArgumentBilden(const QString& surveyPath);

// The survey path named by `argument`: one pair of enclosing double quotes is removed; then the
// argument with every "+" read as a blank is taken when such a file exists, else the argument
// as it stands when that file exists, else the argument with "+" read as blanks.
QString StartArgumentEntschluesseln(const QString& argument);
