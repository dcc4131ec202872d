// The suite's file dialogs: every file and folder prompt of the programs is a QFileDialog of Qt's
// own (the one that tests can answer), set up here once. Its list of files shows sizes and dates in
// the program's locale (German, whatever the system's language), and its columns take the width
// their texts need ("Verzeichnis", a date), so nothing stands cut.
#pragma once

class QFileDialog;

// Sets up `dialog` as described above; a second call does nothing. The prompts of modalresponder.h
// call it, and the shared program start (ProgrammStartEinrichten) for every other file dialog a
// program shows.
void DateiDialogEinrichten(QFileDialog* dialog);
