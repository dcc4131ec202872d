// The converter of old surveys: finds the old surveys (dBase questionnaire table <name>.dbf with
// its memo file <name>.dbt, answers <name>a.dbf, free texts <name>.fre, side files) below a folder
// and builds for each one a survey of the current format through the one survey database module.
// Each survey is built in a private work folder and moved into the parallel folder tree
// "<root>_new" only when complete; nothing is ever written or deleted in the old folders.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct TAlteBefragung {
    QString datei;      // file name of the memo file <name>.dbt as found
    QString ordner;     // folder of the survey, ending in "/"
    QString antworten;  // <name>a.dbf relative to the root, empty when missing
    QString fragen;     // <name>.dbf relative to the root, empty when missing
    QString ziel;       // target folder, ending in "/"
    bool gewaehlt = true;
};

class TKonverter {
public:
    // The program folder holds template.stv (print settings of a survey without its own).
    explicit TKonverter(const QString& programmOrdner = {});

    // The surveys below `root` (the folder itself, with `unterordner` its subfolders first, depth
    // first): every *.dbt whose name has at most 11 characters. Names match without regard to case.
    static QList<TAlteBefragung> FindSurveys(const QString& root, bool unterordner);
    // "<root without its separator>_new/" + the survey's folder below the root.
    static QString ZielOrdner(const QString& root, const QString& ordner);
    // The survey list as lines "datei;ordner;antworten;fragen;ziel" after an empty header line.
    static QStringList Dateiliste(const QList<TAlteBefragung>& liste);

    // Converts every chosen survey; each one alone: a failure is logged in German, leaves nothing
    // behind and the run goes on. Writes the list of found surveys into the target root. The number
    // of surveys converted. With none chosen it logs why and makes no target. A survey keeps its
    // old .edq (and .dta) byte for byte.
    int RunConversion(const QString& root, const QList<TAlteBefragung>& liste);
    // One survey: `dbtPfad` its memo file, `ziel` the target folder. True when the new survey lies
    // in the target folder.
    bool ConvertSurvey(const QString& dbtPfad, const QString& ziel);

    QStringList& Log() { return log_; }
    // Called with each new log line (the window shows them as they come).
    std::function<void(const QString&)> beiLogzeile;
    // Called before each survey with its folder and file name.
    std::function<void(const QString& ordner, const QString& datei)> beiBefragung;

private:
    void log(const QString& zeile);
    QString programmOrdner_;
    QStringList log_;
};

// "Der Ordner ... existiert nicht." for the folder `root` that is not there.
QString OrdnerFehltText(const QString& root);
// "Im Ordner ... wurden keine alten Befragungen gefunden." for the folder `root`.
QString KeineBefragungenText(const QString& root);
