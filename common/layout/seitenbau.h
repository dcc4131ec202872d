// The page building of the paper questionnaire: from the style record and the open survey to one
// recorded picture per page and the position list. The page loop fills page after page: furniture
// (logo, title, salutation), questions column by column through the question renderers, the
// closing text with its QR picture, then per page the tidying of the position records, the tick
// boxes, header and footer lines, the scanner marks and a hook for bar codes. Each page is
// recorded once as a QPicture in page units (0.1 mm) and replayed for thumbnails, preview, PDF and
// printer (seitenausgabe.h).
//
// A unit that cannot fit an empty column (a question or closing text taller than a column) is
// left out and named in the result; the build always ends.
#pragma once
#include "common/layout/layoutfragen.h"
#include "common/layout/layoutstil.h"
#include "common/layout/positionsliste.h"
#include "common/layout/textframe.h"

#include <QImage>
#include <QPicture>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TTableForm;

struct TLayoutErgebnis {
    std::vector<QPicture> seiten;   // one picture per page, page units
    QList<int> letzteFragen;        // per page the number of the last question placed up to it
    TPositionsliste Positionsliste;
    QStringList meldungen;          // German notes on units left out and pictures not drawn
    QString fehler;                 // German text when the build failed (nothing written then)
    bool ok = false;
    bool abgebrochen = false;
    int breite = 0, hoehe = 0;      // page size in page units
};

// Drawn after the decorations of each page (bar codes of scanner-prepared pages).
using TSeitenHook = std::function<void(TCanvas& canvas, int seite, const TLayoutStil& stil)>;

class TSeitenBau {
public:
    TSeitenBau(const TLayoutStil& stil, TTableForm& tf);
    ~TSeitenBau();

    TSeitenHook NachDekoration;

    // Lays out all pages. Writes kaesten.txt (and positions.txt with scanner preparation or in
    // reprint mode) beside the survey; a write failure is part of the result and leaves the old
    // file whole.
    bool SeitenAufbauen(TLayoutErgebnis& ergebnis);

    // The page areas of a page number (odd pages use area 2, even pages area 1).
    TRect Bereich(int seite) const { return seite % 2 == 1 ? fBereich2 : fBereich1; }
    int Spaltenbreite() const { return fSpaltenbreite; }

private:
    // page filling
    bool FragenSetzen(TCanvas& canvas, bool anhangOffen);
    int FrageZeichnen(int nr);
    bool imBlock(const TLayoutFrage& f) const;
    const TLayoutFrage& Frage(int nr) const { return fFragen[nr - 1]; }
    int FrageAnzahl() const { return static_cast<int>(fFragen.size()); }

    // question renderers
    void BreitenMessen();
    int FrageTextZeichnen(const TLayoutFrage& f);
    bool UeberschriftZeichnen(const TLayoutFrage& f, int& status);
    int TextBlockZeichnen(const QStringList& zeilen, int ab, bool anleitung, const TLayoutFont& font,
                          const QColor& bg, int& status);
    int AuswahlFrageZeichnen(const TLayoutFrage& f);
    int SkalaZeichnen(const TLayoutFrage& f);
    int ItemSpaltenZeichnen(const TLayoutFrage& f, const QStringList& labels, bool mitEinzug, const QList<bool>& gezeigt);
    int BlockKopfZeichnen(const TLayoutFrage& f);
    int BlockZeileZeichnen(const TLayoutFrage& f);
    int MassZeichnen(const TLayoutFrage& f);
    int FreitextZeichnen(const TLayoutFrage& f);
    int ListenTextZeichnen(const TLayoutFrage& f);
    QString NummerLabel(int nr, bool ohneNummer) const;
    QString SkalenLabel(int wert, int m) const;
    QString VorbelegungHolen(int nr) const;
    QStringList VorbelegungAnhaengen(QStringList zeilen, const QString& wert);
    void Kasten(int item, QChar typ, int x, int y);
    // A row of tick boxes keeps its boxes clear of everything around it: the boxes are drawn
    // larger than their records (TPositionsliste::KastenUmriss). KastenUmrissZeile is that outline
    // for a row whose line begins at 0 and a box at tab position 0; KastenZeileBeginnen leaves room
    // above the row (false when the column is full), KastenZeileBeenden below the row that began
    // at `y`.
    QRect KastenUmrissZeile() const;
    bool KastenZeileBeginnen();
    bool KastenZeileBeenden(int y);
    // Widens the label column (fC) and the item indent (fW) where the drawn boxes would cover the
    // labels before them or reach the item texts after them (small item fonts).
    void KastenPlatzSichern(const QStringList& labels);
    void Text(int item, QChar art, int x1, int y1, int x2, int y2);

    // decorations
    void LogoZeichnen(TCanvas& canvas, int seite);
    int LogoUeberstand() const;
    void TitelZeichnen(TCanvas& canvas);
    void AnredeZeichnen();
    int AnhangZeichnen();
    bool BildZeichnen(const QString& datei);
    void KopfZeileZeichnen(TCanvas& canvas);
    void FussZeileZeichnen(TCanvas& canvas);
    QString PlatzhalterErsetzen(const QString& text) const;
    void ScannerMarkenZeichnen(TCanvas& canvas);
    void DruckerTestZeichnen(TCanvas& canvas);
    QImage BildLaden(const QString& datei, const QString& wofuer);
    bool KopfFussRegel(int regel) const;

    int RahmenGrenze() const { return fHoehe - 180; }
    void meldung(const QString& text);

    TLayoutStil fStil;
    TTableForm& fTf;
    QVector<TLayoutFrage> fFragen;
    TLayoutTexte fTexte;
    TLayoutErgebnis* fErgebnis = nullptr;
    std::unique_ptr<TTextFrame> fFrame;
    TCanvas* fCanvas = nullptr;
    TPositionsliste* fPos = nullptr;

    int fBreite = 2100, fHoehe = 2970;
    TRect fBereich1, fBereich2;
    int fSpaltenbreite = 0;
    int fSeite = 1, fSpalte = 1;
    int fNaechsteFrage = 1;
    int fAktFrage = 0;
    bool fErsterDurchgang = true;
    int fScanTopExtra = 50;
    QString fKaestchen = QStringLiteral("   ");

    // metrics of the page and the question
    int fBoxDx = 0, fBoxDy = 0, fBoxH = 0;
    int fW = 0, fN = 0, fB = 0, fC = 0;

    // block state
    int fAktKoppel = 0, fAltKoppel = 0;
    bool fKoppelStart = false;
    QColor fKoppelBg = Qt::white;
    QList<int> fBlockTabs;
    bool fBlockNummeriert = true;
    int fRechteFrageGrenze = 0;

    // continuation of a split text before (kommentarAb) or after (anleitungAb) a question
    int fKommentarAb = 0, fAnleitungAb = 0;
    int fEinzeilig = 0;      // writing-line length of a one-line free question, 0 otherwise
    int fEinzeilerTop = 0;   // top of the line holding that writing line
    QString fBelegt;         // pre-assigned text of the current question

    // heights
    int fEndeLetzte = 0;     // y after the last finished question
    int fEndeSpalte = 0;     // y at which the last column ended
    int fSpaltenTop = 0;
    int fKopfHoehe = 0, fFussHoehe = 0;
    int fLogoBreite = 148, fLogoHoehe = 80, fLogoX = 1700, fLogoY = 70, fLogoTop = 0;
    bool fLogoSichtbar = false;
    QImage fLogo;
    bool fLogoGeprueft = false;

    // units left out
    QList<int> fEinmalGescheitert;
    bool fAnhangEinmalGescheitert = false;
    QStringList fBildFehler;
};
