// Copying the files of one survey (questions, answers and side files sharing a base name) from
// one place to another, as the disk, network and server wizards do: file by file, each whole or not
// at all (common/surveydb/befragungsdateikopie.h: the databases through SQLite's backup, under the
// locks of source and target), with progress, the user's answer where a file exists already, and a
// survey that another program holds open, as source or as target, left alone.
#pragma once
#include <QString>
#include <QStringList>

enum class TUeberschreiben {
    Immer,  // existing files are replaced without asking
    Fragen, // the user is asked for each existing file (Ja, Nein, Abbrechen)
};

struct TDateienKopieErgebnis {
    bool ok = true;
    bool abgebrochen = false;  // the user cancelled (a question or the progress)
    bool zielBelegt = false;   // the target survey is open in another program: nothing copied
    bool quelleBelegt = false; // the source survey is open in another program: nothing copied
    int kopiert = 0;           // files copied
    qint64 bytes = 0;          // their size
    QStringList dateien;       // the files copied (target paths)
    QString fehler;            // the first failure, in German
};

// Copies for each extension (without dot, in the given order) the file `quellBasis`.ext, when it
// exists, to `zielBasis`.ext; the target folder is created when missing. A file that is missing in
// the source is passed over. When the source survey (`quellBasis`.qdf) or the target survey
// (`zielBasis`.qdf) is held by another program nothing is copied. Reports through TProgressScope,
// by bytes.
TDateienKopieErgebnis BefragungsdateienKopieren(const QString& quellBasis, const QString& zielBasis,
                                                const QStringList& endungen, TUeberschreiben ueberschreiben);

// The summed size of the files `basis`.ext that exist.
qint64 BefragungsdateienGroesse(const QString& basis, const QStringList& endungen);
