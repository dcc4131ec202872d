// Help topics: help buttons and keys call ShowHelpTopic with their topic number; the program
// installs the viewer that shows it. Without a viewer nothing happens.
#pragma once
#include <functional>

using HelpHandler = std::function<void(int topic)>;

// Installs the viewer every later ShowHelpTopic goes to (empty: none); returns the previous one.
HelpHandler SetHelpHandler(HelpHandler handler);
void ShowHelpTopic(int topic);
