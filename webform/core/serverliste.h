// The data collection points the answer destination dialog offers, read from the server list files
// of the installation and the data folder, and the provision modes each server class allows with
// the layout of the dialog for each mode. No windows: the dialog shows what these functions give.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace Webform {

// One entry of the server combo box (a heading keeps its name only).
struct TServerEintrag {
    QString Name;       // display name
    QString Adresse;    // script base address
    QString Typ;        // DSP type number (neuDsp)
    QString Klasse;     // server class letter ("p" when the list leaves it empty)
    QString SslAdresse; // SSL script base address
    QString Features;   // feature text ("extended" for class "e")
};

// Inserts the lines of an additional list into `liste`: before its first line, or after it when
// that line contains "bitte"; the new lines keep their own order.
void ServerListeEinfuegen(QStringList& liste, const QStringList& neu);

// Keeps the server lines (item 2 holds "http") whose class letter (item 4) is one of `erlaubt`,
// each with the heading line (item 2 without "http") that came last before it, once. A heading
// with no server kept after it goes; so does a server line with an empty class.
QStringList ServerListeFiltern(const QStringList& liste, const QString& erlaubt);

// The lines split into entries.
QVector<TServerEintrag> ServerEintraege(const QStringList& zeilen);

// The servers offered: the main list "ovwinwww2.txt" of the program folder, with the lists
// "ovwinwww-c.txt", "-d", "-e", "-x" of the data folder and "ovwinwww-u.txt" of the program folder
// inserted in that order (so the last inserted comes first), filtered with "puvze". `hauptliste`
// tells whether the main list was there.
QVector<TServerEintrag> ServerListenLaden(const QString& programmOrdner, const QString& datenOrdner,
                                          bool* hauptliste = nullptr);

// The two entries of the combo box when the installation has no main list.
QVector<TServerEintrag> EingebauteServer();

// The provision modes of a server class: the items of the mode box and the one selected (-1 none).
struct TModi {
    QStringList Eintraege;
    int Auswahl = -1;
};
TModi ModiFuerServerKlasse(QChar klasse);

// The provision mode letter of the mode box's position: 0 "p", 1 "u", 2 "v", 3 "z", 4 "e"; without a
// selection the server class letter.
QString ModusBuchstabeLesen(int position, const QString& serverKlasse);

// The dialog's layout for a provision mode letter (sizes in pixels at 96 dpi).
struct TModusLayout {
    QString Features;        // DSPFeatures of the record
    bool ClassicDsp = true;
    int Hoehe = 478;         // dialog height
    int Erweitert = 0;       // height of the panel "Erweiterte Einstellungen"
    int Beschraenkung = 0;   // height of the restrictions panel
    bool ZugangscodePanel = false;
    int NamenLaenge = 24;    // most characters of the name field
};
TModusLayout ModusLayout(QChar modus, bool beschraenkungen);

} // namespace Webform
