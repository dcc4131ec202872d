// Sections, jumps and segments of the web forms without windows: where each question lies, the
// strings the section, jump and segment dialogs exchange with the designers, and the jump table
// with its notes ("nein -> F12 bis F20 dann F31"). Sections begin at every question with a
// heading; the section list has one line "<n>;<heading>;<first question>" per section.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// Per question 1 .. frageAnzahl the number of sections that begin at or before it ("0" before the
// first heading), ";"-joined. `anfaenge`: the first question of every section.
QString FrageInAbschnittStr(const QStringList& anfaenge, int frageAnzahl);
// Per question 1 .. frageAnzahl the first question of its section ("0" before the first heading),
// ";"-joined. `startStr`: "0;" followed by the first question of every section.
QString FragePosStr(const QString& startStr, int frageAnzahl);

// The section strings of the section dialog: `modus` ("s", "p" or "f") followed by the section
// numbers, and "0" followed by the first question of every section.
struct TAbschnittStrings {
    QString Abschnitte;
    QString Starts;
};
TAbschnittStrings AbschnittStringsBilden(const QString& modus, const QStringList& abschnittListe);
// The salutation mode the section dialog selects: the first character of the stored section
// string when it is "s", "p" or "f", else "s"; always "p" for a salutation of at most two
// characters (there is none to place).
QString AnredeModus(const QString& gespeichert, const QString& anrede);

// --- Segments of the mobile form ---

// Per row the segment start marker: "1" for row 1 and for a row that does not continue the
// coupled block of the row above, else "0". `bloecke`: the block numbers ("" or "0" = none).
QStringList SegmentMarker(const QStringList& bloecke);
// The "Abschnitte" cells from a segment string: the listed rows (from 1) get their segment number,
// all others stay empty; an empty string counts as "1;".
QStringList SegmentZellen(const QString& segmentStr, int zeilen);
// The segment string from the cells: the rows with a non-empty cell, "1" always first, no trailing
// separator.
QString SegmentStrAusZellen(const QStringList& zellen);
// A click into the cell of `row` (from 0): on a start row it toggles between empty and a mark, on a
// row inside a block it only empties; then the marks are numbered 1, 2, 3 ... from the top.
void SegmentKlick(QStringList& zellen, const QStringList& marker, int row);

// --- The jump table ---

// The columns of the jump table.
enum TSprungSpalte { spX = 0, spNr, spFrage, spBuchstabe, spAntwort, spZiel1, spAbsprung, spZiel2, spAnzahl };

// What a jump table needs of the survey.
struct TSprungQuelle {
    std::function<QString(int)> FrageText;        // the question text shown in the table
    std::function<QStringList(int)> AntwortTexte; // the answer texts shown (short ones when there are)
};

class TSprungTabelle {
public:
    static const QStringList Titel;          // "X", "Nr", "Frage", "", "Antwort", "Ziel1", "Absprung", "Ziel2"
    static const QString KeinAbschnitt;      // "[- Ziel ist kein Abschnitt]"
    static const QString LetzterAbschnittText; // refusal of the last section as jump-off

    TSprungTabelle();

    // The section list (lines "<n>;<heading>;<first question>"); `frageAnzahl` first.
    void SetAbschnitte(const QStringList& liste, int frageAnzahl);
    int AbschnittAnzahl() const { return int(starts_.size()); }
    int FrageAnzahl() const { return frageAnzahl_; }
    // Per question the number of its section, ";"-joined.
    QString FrageInAbschnitt() const;
    // The section holding the question (0 before the first heading or outside the survey).
    int AbschnittVonFrage(int frage) const;
    int AbschnittStart(int abschnitt) const; // first question of section 1 .. n, 0 for others
    // "[<n>] <heading>"; with `innen` "[<n>]- <heading>" (the jump lands inside the section).
    QString Marke(int abschnitt, bool innen = false) const;
    // The section a target cell names, 0 for "[X]", empty, "[- ...]" or an unknown number.
    int ZellAbschnitt(const QString& zelle) const;

    // The data rows, each of spAnzahl cells; there is always at least one.
    QVector<QStringList> Zeilen;
    int Zeilenzahl() const { return int(Zeilen.size()); }
    QString Zelle(int row, int col) const { return Zeilen.value(row).value(col); }
    bool IstLeer() const; // one data row, all of its cells empty or blank
    void Leeren();
    // The controlling questions in table order.
    QVector<int> SteuerFragen() const;
    // The row of the controlling question a row belongs to (the nearest at or above it with a
    // number), -1 when none; and the last row of that question's answers.
    int SteuerZeile(int row) const;
    int LetzteZeileDerFrage(int row) const;

    // The jump string, groups "|", items ";": "5;a/3--;b/X--;c/4-5-6|9;a/7--".
    QString SteuerString() const;
    // Rebuilds the rows from a jump string (appended after a first row that is not empty).
    void SetSteuerString(const QString& s, const TSprungQuelle& quelle);
    // Adds a controlling question before the first question with a higher number.
    void FrageHinzufuegen(int nr, const QString& text, const QStringList& antworten);
    // Removes the rows of the controlling question of `row`; one blank row stays at least.
    void EintragEntfernen(int row);

    // What the section chooser offers for a row: "[X]" and every section after the section of its
    // controlling question.
    QStringList ZielAuswahl(int row) const;
    // A choice of the chooser into the target cell; false (nothing changed) when the last section
    // is chosen as jump-off.
    bool ZielSetzen(int row, int col, const QString& eintrag);
    // The chooser's note on the answer and its current targets ("^f" bold).
    QString ZielNotiz(int row, int col) const;
    // Copies the target cell of `von` in `col` to the rows after it up to `bis`, stopping before
    // the next controlling question; returns the last row copied (von when none).
    int ZielKopieren(int von, int bis, int col);
    // Rebuilds the jump note of the row's Antwort text after the target of `col` changed.
    void NotizNeu(int row, int col);
    // Sets the targets of every row from the note of its Antwort text; "auch" hands them on to
    // further answers of the same question. The texts stay.
    void SpruengeAusAntworten();

    // The answer texts of the question whose rows begin at `row` with their jump notes put onto
    // `items` (the question's own item texts): each item keeps its text up to its arrow and gets
    // the row's note; items without a row stay as they are.
    QStringList ItemsMitNotizen(int row, const QStringList& items) const;

    // All rows, title first, as the export writes them (cells unchanged).
    QVector<QStringList> TabelleMitTitel() const;

private:
    QStringList leereZeile() const;
    QString notizZiel(int col, const QString& zelle) const;
    QString wortZiel(const QString& wort, int col) const;

    QStringList starts_, texte_;
    int frageAnzahl_ = 0;
};

// Splits an Antwort text at its jump arrow ("-->", else "->"): the answer (right-trimmed) and the
// rest from the arrow on; without an arrow all is answer.
struct TNotizTeile {
    QString Antwort;
    QString AbPfeil;
};
TNotizTeile NotizTeilen(const QString& text);
// The note text of an Antwort text: from three characters after the arrow on, left-trimmed.
QString SprungNotiz(const QString& text);
