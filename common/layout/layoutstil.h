// The plain record that the layout windows hand to the page building: fonts, backgrounds, page
// geometry, options and the mode of the build. The caller fills it from its controls and style
// file; the page building only reads it. The profile carries what the main program's and the
// raw-data list's layouts do differently.
#pragma once
#include "common/layout/layoutcanvas.h"

#include <QColor>
#include <QDateTime>
#include <QString>

// Where the two layouts differ; the caller picks one.
struct TLayoutProfil {
    QString blockTypen;          // type letters that can stand in a block ("a" only below blockAMaxItems)
    int blockAMaxItems = 8;
    int kopfMinLinks = 640;      // least width of the text column of a labelled block header
    int kopfMaxZeilen = 4;       // lines of a labelled block header
    bool blockZeileMitNummer = true;
    bool vorbelegungMitUmbruch = true; // pre-fill text: "<br>" breaks the line (else a blank)
    bool einzugFolgezeilen = true;     // "^1" indents continuation lines by the item indent
    bool anleitungBeiBlockStart = true;
    bool skalaBlankVorPositiv = false; // scale labels of a non-negative scale get a leading blank
    int eckenArm = 100;
    int design = 99;                   // default question design (1 standard, 2 and 99 tables)
    bool kastenGrau = true;            // tick boxes outlined in the grey of the tick-box level

    static TLayoutProfil Hauptprogramm();
    static TLayoutProfil Rohdatenliste();
};

struct TLayoutStil {
    TLayoutProfil profil = TLayoutProfil::Hauptprogramm();

    // Text fonts hold their drawing size (points x 2.54 x global factor); the header and footer
    // line fonts hold points (drawn at x 2.54).
    TLayoutFont HeaderFont, AnredeFont, KommentarFont, UeberschriftenFont, HinweisFont, FrageFont, ItemsFont;
    TLayoutFont HeadLineFont, FootLineFont;
    QColor HeaderBG = Qt::white, Anredebg = Qt::white, Kommentarbg = Qt::white, Hinweisbg = Qt::white,
           fragebg = Qt::white, itemsbg = Qt::white, freitextbg = Qt::white;
    bool UeberschriftenGrau = false; // headings shaded silver
    bool KoppelGrau = false;         // block rows shaded in turn

    int ZeilenAbstand = 100, ItemAbstand = 100;
    int Spalten = 1;
    int design = 99;

    // Paper in page units for the orientation of the pages (A4 portrait by default).
    int PapierBreite = 2100, PapierHoehe = 2970;
    bool Quer = false;
    bool Heft = false; // booklet: two half pages on a landscape sheet
    TRect Rand{100, 100, 100, 150};   // margins in use (left, top, right, bottom)
    int innenLinks = 0, innenRechts = 0, innenOben = 0, innenUnten = 0; // millimetres

    bool PlatzOptimieren = true;
    int Coding = 1;          // item labels: 0 none, 1 letters, 2 numbers
    bool OhneNummern = false;
    bool Kurztexte = false;
    bool Einzeilig = false;  // short free questions on one line
    bool Leerzeile = false;
    int LeerSize = 0;        // percent of a line
    bool Trennlinie = false;
    bool AnredeBreit = false;

    bool ScanPrep = false;
    bool Heften = false;     // stapling: more room at the top in scanner mode
    bool GrauerRahmen = false;
    bool LogoZeigen = false;
    bool LogoOben = false;
    bool DruckerTest = false;
    TRect TestRand{100, 100, 100, 150};   // margins of the printer test frame (setting "borders")
    int KreuzFarbe = 5;      // tick-box grey level 1..8; 0 draws the boxes black

    QString HeaderText;      // the main heading
    QString Spaltenstarts;   // ";"-list of the questions that begin a new column
    bool Reprint = false;
    int SetNr = 0;           // answer record printed in reprint mode
    QString Vorbelegung;     // pre-assignment template ";nr:value;..."
    int BogenNr = 50001;     // sheet number of the pages
    QString LayoutCode;      // layout code of the scanner-prepared print, when computed
    QString Kurzname;        // short name of the page code, when known
    QString ProgrammOrdner;  // where logo.bmp is looked for after the survey folder
    QDateTime Zeitpunkt = QDateTime::currentDateTime();

    // A style with the layout's defaults: fonts of the standard style, design of the profile.
    static TLayoutStil Standard(const TLayoutProfil& profil);
    // The grey of a tick-box level (0 white .. 8 C0C0C0; other levels black).
    static QColor KreuzFarbeVon(int level);
};
