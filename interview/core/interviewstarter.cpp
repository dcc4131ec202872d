// The interview starter's work without windows.
#include "interview/core/interviewstarter.h"

#include "common/base/fileutils.h"
#include "common/base/pathutils.h"
#include "common/settings/dspinfo.h"
#include "common/settings/settings.h"

#include <QDir>
#include <QFileInfo>

// Finds questionnaires below the data folder, formats their list lines and builds the two ways of
// starting one: the runner's argument and a desktop entry. The runner's argument is written and
// read back here, so both sides must agree on the "IM*" mark and on "+" for a blank. The desktop
// entry goes through the quoting of Exec arguments instead. The functions share no state and can
// be called in any order.
QString StarterDatenOrdner(const QString& iniDatei) {
    return GetDatenPfad(iniDatei);
}

bool FrageboegenSuchen(const QString& ordner, QStringList& liste, QString* fehler) {
    liste.clear();
    // The depth 5 counts the folder itself, which gives four levels below it. An empty folder name
    // means the current directory, the same choice StarterListenZeile makes for its base.
    return FindFiles(ordner.isEmpty() ? QDir::currentPath() : ordner, QStringLiteral("*.qdf"), liste, 5, fehler);
}

QString StarterListenZeile(int nr, const QString& datenOrdner, const QString& pfad) {
    QString basis = QDir::cleanPath(datenOrdner.isEmpty() ? QDir::currentPath() : datenOrdner);
    const QString rel = QDir(basis).relativeFilePath(pfad);
    // The path is inserted last, so a "%1" inside a file name is not taken for a placeholder. File
    // /d/a/b.qdf under /d as number 2 gives "[2] ./a/b.qdf".
    return QStringLiteral("[%1] ./%2").arg(nr).arg(rel);
}

QString RunnerStartArgument(const QString& pfad) {
    QString p = pfad;
    p.replace(QLatin1Char(' '), QLatin1Char('+'));
    return QStringLiteral("IM*") + p;
}

TRunnerArgument RunnerArgumentLesen(const QString& argument) {
    TRunnerArgument r;
    QString a = argument;
    a.replace(QLatin1Char('+'), QLatin1Char(' '));
    if (a.contains(QLatin1String("IM*"))) {
        r.vomStarter = true;
        a = a.mid(3);
    }
    // Runs after the mark is cut, so quotes that follow "IM*" are removed too. The length test
    // keeps a single quote character from counting as a pair.
    if (a.size() >= 2 && a.startsWith(QLatin1Char('"')) && a.endsWith(QLatin1Char('"')))
        a = a.mid(1, a.size() - 2);
    r.pfad = a;
    return r;
}

QString DesktopStartDateiName(const QString& desktopOrdner, const QString& pfad) {
    // Only the last suffix is dropped: "a.b.qdf" becomes "a.b.desktop".
    return QDir(desktopOrdner).filePath(QFileInfo(pfad).completeBaseName() + QStringLiteral(".desktop"));
}

QString DesktopExecArgument(const QString& argument) {
    static const QString reserviert = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument must be quoted, or it would vanish from the command line.
    bool quoten = argument.isEmpty();
    for (QChar c : argument)
        if (reserviert.contains(c))
            quoten = true;
    QString a;
    for (QChar c : argument) {
        // Inside double quotes a quote, backquote, dollar and backslash take a backslash.
        if (quoten && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                       c == QLatin1Char('\\')))
            a += QLatin1Char('\\');
        a += c;
    }
    if (quoten)
        a = QLatin1Char('"') + a + QLatin1Char('"');
    // The value itself is a string of the file: a backslash is written twice; "%" starts a field
    // code and is written twice.
    a.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    a.replace(QLatin1Char('%'), QLatin1String("%%"));
    return a;
}

QString DesktopStartDateiText(const QString& programmOrdner, const QString& pfad) {
    QString name = QFileInfo(pfad).completeBaseName();
    name.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    // A line break in the name would end the Name line and let the rest be read as another line of
    // the entry.
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString programm = QDir(programmOrdner).filePath(QStringLiteral("orvanto4"));
    // The call of arg with all the texts at once replaces in a single pass, so the "%%" and any
    // "%2" inside a path stay untouched.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.0\n"
                          "Name=%1\n"
                          "Comment=Fragebogen im Hauptprogramm öffnen\n"
                          "Exec=%2 %3\n"
                          "Path=%4\n"
                          "Terminal=false\n")
        .arg(name, DesktopExecArgument(programm), DesktopExecArgument(pfad), programmOrdner);
}

bool InterviewTanWiederholung(const QString& pfad) {
    TDspInfo info;
    ReadDspInfo(pfad, info);
    return info.repTan;
}

QString TanNichtErlaubtText() {
    return QStringLiteral("TANs sind im Bildschirminterview nicht erlaubt!\r\n\r\nLöschen Sie die TAN-Option bei: "
                          "Internet-Formular - Datensammelpunkt!");
}
