// The start lock of the main program: a lock file in the user's runtime folder of the suite
// (`GetUserRuntimeFolder`) that a running main program holds until it ends. The main program
// takes it at start to warn about a second instance; a program that hands the survey back to the
// main program waits until no main program holds it.
#pragma once
#include <QString>

// The main program's title ("Orvanto4"), which names its start lock.
QString HauptprogrammTitel();

// The lock file of the main program of this user.
QString HauptprogrammSperrDatei();

// True while a running main program of this user holds its start lock (a lock left by a program
// that ended without removing it does not count).
bool HauptprogrammLaeuft();
