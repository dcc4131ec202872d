// The grid of the question-block dialog without a window: one row per question with its block
// number, number, text, type code and width, the lists exchanged with the caller ("|"-separated,
// one item per question), block forming by clicks, and the caller's side: the four lists built from
// the survey and the blocks and widths stored back in one transaction.
//
// Block cells: empty or " " no block; a number the block's first question; "-" (or "/", as a caller
// wrote it) a question that may not be blocked, whose stored block comes back unchanged.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class TTableForm;

class TKoppelRaster {
public:
    enum Spalte { Block = 0, Nr = 1, Frage = 2, Typ = 3, Breite = 4, Band = 5 };

    // The letters of the types that may be blocked.
    void SetKoppelTypen(const QString& buchstaben) { koppelTypen_ = buchstaben; }
    QString KoppelTypen() const { return koppelTypen_; }

    // The lists; write in the order FragStr, TypStr, KoppelStr, spbrstr. The grid grows to the
    // longest list and never shrinks.
    void SetFragStr(const QString& liste);
    QString FragStr() const { return fragStr_; }
    void SetTypStr(const QString& liste);
    QString TypStr() const { return typStr_; }
    void SetKoppelStr(const QString& liste);
    QString KoppelStr() const;
    void SetSpbrstr(const QString& liste);
    QString spbrstr() const;

    int Zeilen() const { return int(zeilen_.size()); }
    // Cell of data row `row` (from 1).
    QString Zelle(int row, int spalte) const;
    // True for a row whose block cell is "-" or "/".
    bool Gesperrt(int row) const;
    // True for the first question of a block (its block cell equals its number).
    bool BlockAnfang(int row) const;

    // "Neuer Frageblock": the toggle button and the hint under it.
    bool NeuerBlock() const { return neuerBlock_; }
    void SetNeuerBlock(bool gedrueckt);
    QString Hinweis() const { return hinweis_; }
    int NeuKoppelNr() const { return neuKoppelNr_; }

    // A mouse button released over the block cell of data row `row`; `rechts` presses "Neuer
    // Frageblock" first. Starts a block, adds the row (and the rows between it and the block above
    // of the same type), or cuts the block off from this row down.
    void BlockKlick(int row, bool rechts = false);
    // A width typed into a width cell: a whole number from 0 to 2000 (or nothing). False, and the
    // cell unchanged, for any other text.
    bool BreiteSetzen(int row, const QString& text);
    static bool BreiteGueltig(const QString& text);

    // The block cell read as a number: 0 for nothing, " " or ">"; -1 when it does not start with a
    // digit; else the number.
    static int BlockNummer(const QString& zelle);

private:
    struct Zeile {
        QString zellen[6];
    };
    void spalteFuellen(int spalte, const QString& liste);
    void baenderSetzen();
    int blockDarueber(int row, int* gefunden) const;
    void abHierLoeschen(int row);
    void anBlockHaengen(int row);

    QList<Zeile> zeilen_;
    QString koppelTypen_ = QStringLiteral("s");
    QString fragStr_, typStr_, entryKoppelStr_;
    bool neuerBlock_ = false;
    QString hinweis_;
    int neuKoppelNr_ = -1;
};

// Which questions the caller offers for blocks and how it builds the type codes.
struct TBlockVariante {
    QString koppelTypen;          // the letters that may be blocked
    bool langeWahlAusnehmen;      // "s"/"a" with more than 7 items and a second item text: "x"
};
// The main program's paper layout: scale and single-choice questions, long labelled lists excepted.
inline const TBlockVariante HauptprogrammBloecke{QStringLiteral("sa"), true};
// The raw-data list's paper layout: scale questions.
inline const TBlockVariante RohdatenBloecke{QStringLiteral("s"), false};

struct TKoppelListen {
    QString fragen, typen, bloecke, breiten;
};
// The four lists over the questions of the open survey (read anew).
TKoppelListen FragenBlockenListen(TTableForm& tf, const TBlockVariante& variante);
// Stores the block list into "Gruppe" and, for the questions whose type may be blocked, the width
// list into "MinWert" (into "MinSkala" for the types in `minSkalaTypen`): all questions or none,
// in one transaction. A width that is no whole number from 0 to 2000 stores nothing. False with a
// German message.
bool FragenBlockenSpeichern(TTableForm& tf, const QString& bloecke, const QString& breiten, const QString& koppelTypen,
                            QString* fehler = nullptr, const QString& minSkalaTypen = {});
