// The listing of the survey file server: every file below the root folder that matches a mask,
// with its companion files, as rows of seven ";"-separated cells. Files directly in the root are
// never listed; the rows come deepest folder first, a folder's files after those of its subfolders,
// each level in name order. Hidden folders and files are left out, links are followed only to
// places inside the root (and a folder only once, so a loop of links ends), and names that hold ";",
// "," or "\" are left out (the rows cannot carry them) and reported.
#pragma once
#include <QString>
#include <QStringList>

struct TDateiListe {
    QStringList zeilen;      // one row per file found
    QStringList ausgelassen; // relative paths left out for their names
};

// The rows for `maske` (wildcards "*" and "?", several patterns joined by ";"; a mask holding "\",
// "/" or ":" matches nothing). Cell 1 is the file name, cells 2 to 7 the root-relative paths ("\"
// between folders) of its companions by the kind of mask: exactly "*.qdf": .qdf, .qda, .stv, .stw;
// exactly "*.dbt": .dbt, a.dbf, .dbf, .stv, .fre, .stw; any other mask: .dti. A companion is named
// after the listed file's name up to its first "."; a missing one leaves its cell empty.
TDateiListe DateiListeErstellen(const QString& wurzel, const QString& maske);

// The reply line of a listing: the rows joined by ","; one row of empty cells when there is none.
QString ListenAntwort(const TDateiListe& liste);
