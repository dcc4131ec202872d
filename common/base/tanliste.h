// The TAN lists of a survey, read and written in one form by every program: <survey>.ta0 holds
// every TAN issued, <survey>.tan the TANs not used yet. Plain Windows-1252 text without byte-order
// mark, one TAN per line (the whole line is the TAN), CR LF after every line, the last included,
// in the order the TANs were made or loaded. TANs are compared as whole lines, letter case
// included. The working list loses a TAN when an answer with it has been stored; restoring the
// working list copies the issued list over it.
#pragma once
#include <QString>
#include <QStringList>

// <survey>.tan and <survey>.ta0 for the path of any file of the survey (its extension replaced).
QString TanDateiName(const QString& surveyPath);
QString Ta0DateiName(const QString& surveyPath);

// The TANs of a text (a list that came from the data collection point, a dialog's list): one per
// line, blanks around a line and empty lines left out.
QStringList TanListeAusText(const QString& text);

// Reads a TAN list: its lines (UTF-8 accepted, else Windows-1252), empty lines left out. False
// with the German reason when the file cannot be read (a missing file included).
bool TanListeLesen(const QString& file, QStringList& tans, QString* fehler = nullptr);

// The bytes of a TAN list file. False (and `ungueltig` names the first such TAN) when a TAN holds a
// character Windows-1252 lacks or a line break.
bool TanListeBytes(const QStringList& tans, QByteArray& bytes, QString* ungueltig = nullptr);

// Writes one TAN list in place of the file (atomically: a failure leaves the old file whole).
bool TanListeSchreiben(const QString& file, const QStringList& tans, QString* fehler = nullptr);

// Writes the same TANs as the survey's working list and issued list. Both files are written out
// and flushed before either takes its name, so a failure (a full disk, no write access) leaves
// both old files as they were.
bool TanListenSchreiben(const QString& surveyPath, const QStringList& tans, QString* fehler = nullptr);
// The same for a pair whose lists differ: `freie` as the working list, `ausgegebene` as the issued
// list (the lists a data collection point keeps).
bool TanListenSchreiben(const QString& surveyPath, const QStringList& freie, const QStringList& ausgegebene,
                        QString* fehler = nullptr);

// Makes every issued TAN valid again: the bytes of <survey>.ta0 replace <survey>.tan. Nothing
// happens (and the result is true) when the survey has no issued list.
bool TanListeZuruecksetzen(const QString& surveyPath, QString* fehler = nullptr);
