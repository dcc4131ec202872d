// The runtime folder of a program started without one it may use (under su, from a plain login
// shell, in a container): the user's own, so that neither Qt nor the browser engine makes one under
// a fixed name ("runtime-<user>") in the computer's shared temporary folder, and nothing of the
// program's lands in another user's.
#pragma once
#include <QString>

// Where XDG_RUNTIME_DIR is not a runtime folder of this user's with rights 0700
// (`EigenerLaufzeitordner`: unset, empty, another user's as root keeps it after su, open to others):
// sets it to "orvanto4/run" in the user's cache folder, made when missing with rights 0700 as the
// suite's cache folder above it (`EigenerCacheordner`), and gives that folder; a link or another
// user's folder under that name is not taken (the variable stays as it was). Where it is one,
// changes nothing and gives it. Either way a suite's cache folder that exists is narrowed to 0700.
// Every program runs it before its application object (a static initialiser of this unit).
QString LaufzeitordnerSichern();
