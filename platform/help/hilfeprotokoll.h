// The lines the suite's programs and their help viewer exchange. The program writes one line per
// request on the viewer's standard input, the viewer one line per page it shows on its standard
// output:
//   thema <n>          show the page of topic n (program -> viewer)
//   seite <n> <url>    the viewer shows topic n at url (viewer -> program)
// The viewer started as a program's child ends when its standard input ends.
#pragma once
#include <QString>

namespace HilfeProtokoll {

// The program name of the viewer in the program folder.
inline constexpr char kProgramm[] = "OrvHilfe";
// Viewer arguments: the first topic, and the child mode that ends with the standard input.
inline constexpr char kThemaArgument[] = "--thema";
inline constexpr char kKindArgument[] = "--kind";

QString ThemaZeile(int topic);
// The topic of a "thema" line; -1 when the line is none.
int ThemaLesen(const QString& zeile);
QString SeiteZeile(int topic, const QString& url);
// Reads a "seite" line into topic and url; false when the line is none.
bool SeiteLesen(const QString& zeile, int* topic, QString* url);

} // namespace HilfeProtokoll
