// A show: pages of headings, body texts, chart pictures of saved evaluations and picture files,
// laid out in page units (1000 wide, 750 high whatever the pixel size), and its .qas file.
// The model holds no pictures and no widgets; the editor and the player render the objects.
#pragma once
#include "present/core/farbtext.h"

#include <QList>
#include <QLocale>
#include <QRect>
#include <QString>
#include <QStringList>

// Kinds of page objects.
enum TShowArt { ArtText = 1, ArtGrafik = 2, ArtRahmen = 3, ArtBild = 4 };

// Handle codes of GriffAnPunkt: 1 top, 2 left, 3 top-left, 4 right, 5 top-right, 6 bottom,
// 8 bottom-left, 10 bottom-right, 0 none.
struct TRechteck;
int GriffAnPunkt(const TRechteck& pixel, int x, int y);
// Round zaehler / nenner to the nearest whole number, halves to the even neighbour.
qint64 RundeBruch(qint64 zaehler, qint64 nenner);

// Left, top, right, bottom (right and bottom outside, as a page's 1000 × 750 units are).
struct TRechteck {
    int links = 0, oben = 0, rechts = 0, unten = 0;
    int Breite() const { return rechts - links; }
    int Hoehe() const { return unten - oben; }
    QRect AlsQRect() const { return QRect(links, oben, rechts - links, unten - oben); }
    bool operator==(const TRechteck&) const = default;
};

struct TShowObjekt {
    int art = ArtText;
    TRechteck normRect;  // page units
    int grundgroesse = 40;     // font size at a page width of 1000 pixels
    QStringList text;          // the lines of a text box
    bool transparent = true;   // box not filled
    TFarbe boxFarbe = 0xFFFFFF;
    QString schrift = QStringLiteral("Arial");
    bool fett = false, kursiv = false;
    bool schatten = false;
    TFarbe schriftFarbe = 0x000000;
    bool kontur = false;
    bool fliesstext = false;   // body text, else heading
    int ausrichtung = 2;       // 1 left, 2 centred, 3 right
    QString bezeichnung;       // chart: the saved evaluation's name; picture: file name
    QString inhalt;            // chart: the whole saved-evaluation line; picture: its path
    QString etikett;           // the editor's tree label while the show is open (not stored)

    // Pixel state of the last layout.
    TRechteck pixel;
    int pixelSchrift = 0;
    int panelBreite = 0, panelHoehe = 0;

    // Font size and pixel rectangle for a page panel of w × h pixels.
    void Layout(int w, int h);
    // NormRect from the pixel rectangle (factors 1 when w is 0).
    void Normieren(int w, int h);
    // A new base size: the box grows or shrinks about its top-left corner, then lays out again.
    void SetGrundgroesse(int groesse);
    // The shadow offset of the font in pixels (0 without shadow).
    int SchattenVersatz() const { return schatten ? pixelSchrift / 12 : 0; }
    bool AnPunkt(int x, int y) const { return x >= pixel.links && x < pixel.rechts && y >= pixel.oben && y < pixel.unten; }
    int GriffAn(int x, int y) const { return GriffAnPunkt(pixel, x, y); }
};

struct TShowSeite {
    QString titel;
    double zeit = 5.0;                 // seconds; 0 waits for the viewer
    QString effekt = QStringLiteral("4");
    int anzahlUeberschriften = 0, anzahlTexte = 0;
    QList<TShowObjekt> objekte;        // drawing order, last on top

    // The last object in list order that holds the point, else -1.
    int ObjektAnPunkt(int x, int y) const;
};

struct TShow {
    TFarbe hintergrundfarbe = 0x00E8FFF0;
    TFarbe textfarbe = 0x00800000;        // clNavy
    TFarbe ueberschriftfarbe = 0x00FFFF00; // clAqua
    QList<TShowSeite> seiten;

    // A show with one empty page "Seite 1".
    static TShow Neu();
    // Takes the page at von and puts it at nach (indices before the move).
    void SeiteVerschieben(int von, int nach);
};

// The lines of the .qas file; the survey's name (lower case, without folder and extension) heads it.
// Times are written in the given locale's number format.
QStringList ShowZuZeilen(const TShow& show, const QString& umfrageName, const QLocale& locale = QLocale());
QString ShowObjektZuText(const TShowObjekt& o);

// Reads a whole show. On failure the show stays as it was and fehler says, in German, which line is
// wrong. umfrageName receives the name of the survey the show names.
bool ShowAusZeilen(const QStringList& zeilen, TShow& show, QString& umfrageName, QString* fehler = nullptr);
// One object line; false with a reason when a number field holds text.
bool ShowObjektAusText(const QString& zeile, TShowObjekt& o, QString* fehler = nullptr);
// The text field: every line followed by "#13#10", ";" written "#59".
QString ZeilenZuMarken(const QStringList& zeilen);
// Back from the markers: every marker but a trailing one becomes a line break.
QString MarkenZuZeilen(QString text);

// Reading and writing .qas files (CR LF, Windows-1252 on writing; either coding on reading).
bool ShowDateiLesen(const QString& pfad, TShow& show, QString& umfrageName, QString* fehler = nullptr);
bool ShowDateiSchreiben(const QString& pfad, const TShow& show, const QString& umfrageName, QString* fehler = nullptr);

// The surveys the show file `qas` may belong to, in the order to try them, those that exist: the
// survey its first line names (`umfrageName`, lower case as written) in the show's folder, whatever
// the case of its file name, then the survey of the show file's own name there.
QStringList ShowBefragungen(const QString& qas, const QString& umfrageName);
