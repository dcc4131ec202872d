// The start of a satellite program with windows, right after its QApplication: the program-wide
// start settings, its name, the satellite's settings kind and the settings read from
// orvanto4.ini in the program folder, colours, the message box in the
// satellites' layout and the progress window.
#pragma once
#include <QString>

class QApplication;

void SatellitEinrichten(QApplication& app, const QString& name);
