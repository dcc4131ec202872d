// For the tests of the designer programs on a virtual display: with the environment variable
// <praefix>_BERICHT naming a file, the program writes, once its preview has loaded, one line
// "fenster|<window title>|<survey>|<page title>" into it, saves a picture of the screen to
// <praefix>_BILD when that is set, and closes its window (`vorDemSchliessen` runs first, e.g. to
// keep the main program from being started again).
#pragma once
#include <QString>

#include <functional>

class QWidget;
class TBrowserView;

void VorschauBerichtEinrichten(const char* praefix, QWidget* fenster, TBrowserView* vorschau,
                               std::function<QString()> befragung, std::function<void()> vorDemSchliessen = {});

// With <praefix>_BERICHT set, writes "meldung|<text>" into that file: the message the program shows
// at start instead of a survey (the test then finds the message box on the screen).
void StartMeldungBerichten(const char* praefix, const QString& text);
