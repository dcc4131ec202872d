// Help topics: help buttons and F1 call ShowHelpTopic with their topic number; the program
// installs the viewer that shows it (ProgrammStartEinrichten installs the suite's help viewer).
// Without a viewer nothing happens.
//
// Every topic number must have a page in the suite's help, and the build checks that: it reads
// the numbers written literally in the calls of ShowHelpTopic, HilfeThemaSetzen and HilfeThema.
// A topic number kept in a variable is therefore written as HilfeThema(n) where it is set.
#pragma once
#include <functional>

class QCoreApplication;
class QWidget;

using HelpHandler = std::function<void(int topic)>;

// Installs the viewer every later ShowHelpTopic goes to (empty: none); returns the previous one.
HelpHandler SetHelpHandler(HelpHandler handler);
void ShowHelpTopic(int topic);

// Marks a topic number kept for later, so that the build finds it; gives the number unchanged.
constexpr int HilfeThema(int nummer) {
    return nummer;
}

// F1 pressed anywhere in `widget` (a window or a part of one) opens `topic`; a widget nearer the
// focus with a topic of its own wins. 0 takes the topic away.
void HilfeThemaSetzen(QWidget* widget, int topic);
// The topic F1 opens in `widget`: its own or that of the nearest parent within its window; 0: none.
int HilfeThemaVon(const QWidget* widget);
// Lets F1 open the topic of the focused widget in every window of the program (ProgrammStartEinrichten
// does it).
void HilfeTasteEinrichten(QCoreApplication& app);
