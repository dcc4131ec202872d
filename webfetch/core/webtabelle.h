// The web submissions of one run of the web data wizard as rows: one row per submission with its
// time, its TAN and one cell per question holding the answer in its compact text form (letters for
// choices, the scale step, the number of a list's entry, the number, the free text; an "other" text
// behind '|"'). The cells of a
// row are kept packed in one text, so that 100,000 rows of 50 questions stay small.
#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

struct TWebZeile {
    qint64 stempel = 0;      // time of the submission, seconds since 1 January 1970 (UTC)
    QString tan;             // the TAN as sent, blanks removed; empty when the line carries none
    QChar tanMarke;          // set by the TAN check: '-' not in the working list, '+' used before
    bool fehlerhaft = false; // a field or a cell of the submission could not be read as sent

    // The cell of question `frage` (from 1); empty beyond the last question.
    QStringView zelle(int frage) const;
    QString zelleText(int frage) const { return zelle(frage).toString(); }
    int zellenZahl() const { return static_cast<int>(ende_.size()); }
    // Sets all cells at once (cells[0] is question 1).
    void setzeZellen(const std::vector<QString>& zellen, int anzahl);
    // Replaces the cell of question `frage`.
    void setzeZelle(int frage, const QString& text);

private:
    QString text_;
    std::vector<quint32> ende_; // end of the cell of question i + 1 within text_
};

// The term list of a free text offered as a list (type "F"), as the take-over reads it: both web
// forms send the value part of the chosen line, and that value is the answer, as list entry stores
// it. Only the prompt's value (line 0's own, "-1" or "--", unless an entry has it) is no answer.
class TBegriffsliste {
public:
    // From the lines of a question's list ("value;text", line 0 the prompt).
    static TBegriffsliste Aus(const QStringList& dropDownText);
    bool leer() const { return werte_.isEmpty() && aufforderung_.isEmpty(); }
    // True when the value is the prompt's (no entry has it).
    bool istAufforderung(QStringView wert) const;

private:
    QSet<QString> werte_;
    QStringList aufforderung_;
};

class TWebTabelle {
public:
    QString typListe;       // the type letter of each question (position 0 is question 1)
    std::vector<int> items; // the item count of each question, of a list answer the number of its
                            // entries (index 0 is question 1)
    bool tanSpalte = false; // the submissions carry TANs
    std::vector<TBegriffsliste> begriffe; // the term list of each free text offered as a list
                                          // (index 0 is question 1; empty for the others)
    std::vector<TWebZeile> zeilen;

    int frageAnzahl() const { return static_cast<int>(typListe.size()); }
    int zeilenZahl() const { return static_cast<int>(zeilen.size()); }
    // Type letter and item count of question `frage` (from 1); a blank and 0 outside.
    QChar typ(int frage) const;
    int itemZahl(int frage) const;
    // The term list of question `frage`, or nullptr when it offers none.
    const TBegriffsliste* begriffsliste(int frage) const;
    // Row `nr` counted from 1.
    const TWebZeile& zeile(int nr) const { return zeilen[static_cast<size_t>(nr - 1)]; }
    TWebZeile& zeile(int nr) { return zeilen[static_cast<size_t>(nr - 1)]; }
    // The heading of a question's column: the number, three blanks and the type letter ("1   f").
    QString spaltenKopf(int frage) const;
};

// The answered questions of a row: cells neither empty nor a single blank; a scale cell holding
// "1000" (no answer) and a term list's prompt value do not count.
int AntwortenZaehlen(const TWebTabelle& tabelle, const TWebZeile& zeile);
