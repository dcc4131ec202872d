// The start of the composer and the texter: the command-line argument names the survey the main
// program had open (blanks written as "+", "---.qdf" for none). An argument naming a questions or
// answers file makes the program start the main program again when it ends; the survey offered is
// its questions file, its path kept in its letter case.
#pragma once
#include <QString>
#include <QStringList>

struct TKatalogStart {
    QString pfad;                // the questions file named, else empty
    bool orvantoStarten = false; // start the main program again at the end
    bool existiert = false;      // `pfad` names an existing file: offer to open it
};

// From the program's arguments (the program itself first).
TKatalogStart KatalogStartLesen(const QStringList& args);

// True when the survey of `start` exists and the user agrees to open it ("Fragebogen %s jetzt
// öffnen?").
bool FragebogenAnbieten(const TKatalogStart& start);

// The data folder and the catalogue folder by the suite's settings file `ini` (GetDatenPfad and
// GetKatalogPfad: without either key the default data folder and its "cat/").
struct TKatalogOrdner {
    QString daten;
    QString katalog;
};
TKatalogOrdner KatalogOrdnerLesen(const QString& ini);
