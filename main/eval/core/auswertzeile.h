// One saved evaluation as a line of text: the whole state of the evaluation window (features,
// counting options, groups, classes, filters, couplings, chart kind and options, fonts, colours,
// both comment bubbles, the chart's texts) as ';'-separated fields. TAuswertZeile holds every
// field; AuswertZeileLesen reads a whole line into it (the current reference layout, which names
// questions by "R" and their RefNrQ, and the older index layout) before the window applies
// anything, and AuswertZeileSchreiben writes the reference layout. The list around the lines (its
// header with the structure signature and the version tag) is also read and checked here.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>

// A comment bubble: eleven fields.
struct TAuswertBlase {
    int stil = 0;
    int links = 0, oben = 0, breite = 0, hoehe = 0; // hundredths of a percent (pixels in v2001.52 lists)
    quint32 farbe = 0;
    QString text;
    QString schrift;
    int prozent = 100;
    bool schatten = false;
    int ausrichtung = 0;
    bool operator==(const TAuswertBlase&) const = default;
};

// The filter of one entry of the question list.
struct TAuswertFilter {
    QString id; // "MX" for entry 0, else "R" + RefNrQ (index layout: the entry's number)
    QString filter;
    bool an = false;
    QChar typ = QLatin1Char(' ');
    bool operator==(const TAuswertFilter&) const = default;
};

// One row of the coupling list.
struct TAuswertKopplung {
    QString name;
    QString fragen; // identifiers separated by ";"
    QString marke;
    QList<QPair<QString, QString>> paare; // identifier, coupling text
    bool operator==(const TAuswertKopplung&) const = default;
};

struct TAuswertZeile {
    // --- head, fields 1 to 56
    QString name;
    QString merkmalA, merkmalB; // identifiers
    bool zweiMerkmale = false;
    int art = 1;
    bool prozent = false, grundwertN = false, ohneAntwort = false, statistik = false;
    bool gruppenA = false;
    int gruppenZeilenA = 0;
    bool gruppenB = false;
    int gruppenZeilenB = 0;
    int klassenA = 2;
    bool manuellA = false;
    QString grenzeA;
    int klassenB = 2;
    bool manuellB = false;
    QString grenzeB;
    bool dreiD = false, hintereinander = false, gestapelt = false, flaechentreu = false, grau = false,
         leer = false, schraffiert = false;
    QString titel;
    int skalenMaxA = 0, skalenMinA = 0;
    double skalenAbstandA = 0;
    QString ueberschriftB;
    QString titelSchrift;
    int titelProzent = 100;
    QString linksTitelSchrift;
    int werteProzent = 100;
    QString untenTitelSchrift;
    int kategorienProzent = 100;
    QString legendeSchrift;
    int legendeProzent = 100;
    QString linksTitel;
    int untenTitelProzent = 100;
    QString untenTitel;
    int linksTitelProzent = 100;
    quint32 hintergrund = 0xFFFFFF, rueckwand = 0xFFFFFF;
    int legendeOben = 30;
    int legendeAusrichtung = 1; // 0 left, 1 right, 2 top, 3 bottom, 4 hidden
    quint32 legendeFarbe = 0xFFFFFF;
    bool blaseA = false, blaseB = false;
    std::array<quint32, 16> palette{};
    int eintraege = 0; // entries of the question list (questions + 1)
    // --- variable part
    QList<QPair<QString, QString>> gruppenTexteA, gruppenTexteB; // label, items
    QStringList grenzenA, grenzenB;
    QList<TAuswertFilter> filter;
    int koppelZeilen = 0;
    bool koppelModus = false;
    QString koppelFragen;
    int koppelAuswahl = 0;
    QList<TAuswertKopplung> kopplungen;
    TAuswertBlase a, b;
    // --- tail T1 to T14; hat[i] tells whether group Ti was in the line read
    std::array<bool, 15> hat{};
    bool werteZeigen = false;      // T1
    int markenProzent = 100;
    bool achsentitel = true;
    bool achsenbeschriftung = true;
    QString untenSchrift, linksSchrift; // T2
    int sortierung = 0;                 // T3
    bool zeilenProzent = false, spaltenProzent = false, stichprobe = false; // T4
    bool alleWerte = false, sonstige = false;                               // T5
    int skalenMaxB = 0, skalenMinB = 0;                                     // T6
    double skalenAbstandB = 0;
    QStringList userTextA, userTextB; // T7
    int filterLogik = 1;              // T8
    bool hintergrundBild = false;     // T9
    QString bildName;
    QString fussSchrift;              // T10
    int fussProzent = 100;
    QString untertitelSchrift;
    int untertitelProzent = 100;
    QString untertitel;
    quint32 linkeWand = 0xE0E0E0, untereWand = 0xE0E0E0;
    bool untertitelAn = false, titelAn = true; // T11
    QString fuss;                              // T12
    bool rahmen = true, raster = true, xAchse = true, yAchse = true, werteSkala = true; // T13 (shown)
    int tabLinks = 100, tabOben = 100, tabInnen = 100; // T14
    QString zellSchrift, linksTabSchrift, obenSchrift, untenTabSchrift;

    // True when the line named its questions by reference (head of 56 fields).
    bool referenz = true;
};

struct TAuswertZeileKontext {
    // Entries of the question list of the open survey (questions + 1): the index layout holds
    // one filter entry per entry.
    int fragenEintraege = 0;
};

// Reads the whole line. False, with a German reason, when a count or number field holds text, a
// count points beyond the line or the line is cut: nothing of it is to be applied then.
bool AuswertZeileLesen(const QString& zeile, const TAuswertZeileKontext& kontext, TAuswertZeile& z,
                       QString* fehler = nullptr);
// The line in the reference layout, every field and tail group written.
QString AuswertZeileSchreiben(const TAuswertZeile& z);

// --- the list around the lines
inline constexpr char kAuswertVersion[] = "v2007.11";
// The part of a header before the first "~" (the whole line without one).
QString AuswertKopfSignatur(const QString& kopf);
// The version tag of a header (after the first "~", up to ";", at most 100 characters); empty
// without "~".
QString AuswertKopfVersion(const QString& kopf);
bool AuswertVersionAkzeptiert(const QString& version);
// A list fits a survey when its signature's questions start the survey's: per question the type
// letter (either case) and the item count as a whole number.
bool AuswertSignaturPasst(const QString& liste, const QString& umfrage);
