// The bell: a window that refuses a key rings it through Klingeln(), so that a typist notices.
// Tests hear it through a hook of their own instead of the speaker.
#pragma once
#include <functional>

// Sounds the bell (QApplication::beep()), or calls the installed hook instead.
void Klingeln();

// Installs the hook every later Klingeln() calls (an empty function: the bell itself); returns the
// previous one.
std::function<void()> SetKlingelHook(std::function<void()> hook);
