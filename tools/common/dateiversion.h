// The version of a program file of the suite as text: the four numbers of the version marker that
// every program carries, or "?" for a file without one.
#pragma once
#include <QString>

// "major.minor.release.build" read from the program file's version marker; "?" when the file is
// missing, cannot be read or carries no marker.
QString GetFileVersionText(const QString& path);
