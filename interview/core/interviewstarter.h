// The interview starter without windows: the data folder from the main settings file, the
// questionnaires below it (four folder levels down), the list lines, the argument that starts the
// runner, the desktop start file and the runner's reading of its argument.
#pragma once
#include <QString>
#include <QStringList>

// The data folder by the main settings file (GetDatenPfad: the default data folder when it names
// none).
QString StarterDatenOrdner(const QString& iniDatei);

// The questionnaires (*.qdf) in `ordner` and its subfolders down to four levels below it, sorted,
// each once. False with an error text when a folder could not be read (the rest is listed).
bool FrageboegenSuchen(const QString& ordner, QStringList& liste, QString* fehler = nullptr);

// The line of questionnaire number `nr` (from 1): "[nr] ." and the path relative to the data folder,
// beginning with the folder's closing separator.
QString StarterListenZeile(int nr, const QString& datenOrdner, const QString& pfad);

// The runner's argument: "IM*" and the full path with every blank written as "+".
QString RunnerStartArgument(const QString& pfad);

// The runner's reading of its one argument: every "+" a blank; "IM*" in front marks a start by the
// interview starter.
struct TRunnerArgument {
    QString pfad;
    bool vomStarter = false;
};
TRunnerArgument RunnerArgumentLesen(const QString& argument);

// The desktop start file of a questionnaire: a Desktop Entry that starts orvanto4 of
// `programmOrdner` with the questionnaire. Its Exec line quotes both paths by the Desktop Entry
// rules, so blanks, quotes, "$", "%" and umlauts reach the program as they are.
QString DesktopStartDateiName(const QString& desktopOrdner, const QString& pfad);
QString DesktopStartDateiText(const QString& programmOrdner, const QString& pfad);
// One argument of an Exec line, quoted where it needs it.
QString DesktopExecArgument(const QString& argument);

// True when the survey's data-collection-point settings repeat TANs (TANs are not allowed in the
// screen interview), and the message that says so.
bool InterviewTanWiederholung(const QString& pfad);
QString TanNichtErlaubtText();
