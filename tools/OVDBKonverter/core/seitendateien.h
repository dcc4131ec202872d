// The old survey's free texts and side files carried into the new survey: the free-text file
// (.fre) into openanswers and the answer fields, the saved evaluations (.qsa -> .qal) and user
// headings (.qsu -> .qau) renamed to the new answer fields, and the four settings files (.stv,
// .stw, .stx, .fck) merged into one settings file .cfg. Old files are only read; everything new is
// written beside the new survey.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class SqlDatabase;

struct TFrageKurz {
    int refNrQ = 0;
    QString typ;
};

// Imports the free-text file `fre` (blocks "--- Nr n ---" for the n-th record of the old answers
// table, entries "[q]" with the text on the following lines). `fragen` is indexed by the old
// question number (entry 0 unused). Texts for numbers without a question are logged and left out.
// False with a German message when the file is damaged (text before the first block head).
bool ImportFreeAnswers(SqlDatabase& adb, const QString& fre, const QList<TFrageKurz>& fragen, QStringList& log,
                       QString* fehler);

class TSeitendateien {
public:
    // `alt`: old folder + survey name (no extension); `neu`: the new files' path without extension;
    // `programmOrdner` holds template.stv.
    TSeitendateien(const QString& alt, const QString& neu, const QString& programmOrdner);

    // All side files in the order of the conversion; `refs` maps old question numbers to RefNrQ
    // (entry 0 unused). False with a German message for a damaged file.
    bool Umwandeln(const QList<int>& refs, QStringList& log, QString* fehler);

    bool ConvertEvalFile(const QStringList& feldnamen, QStringList& log, QString* fehler);
    bool ConvertUserTitles(const QList<int>& refs, QStringList& log, QString* fehler);
    bool ConvertSettings(QString* fehler); // print, web, evaluation fonts, form options

    // One saved-evaluation line in the current layout (items 2 and 3, section 6, section 5,
    // item 52); false when an item that should name a question does not.
    static bool EvalZeileUmwandeln(QString& zeile, const QStringList& feldnamen);

private:
    QString alteDatei(const QString& ext) const;
    QString alt_, neu_, programmOrdner_;
};
