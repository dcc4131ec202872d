// Collection files: answers gathered centrally in a text file beside a survey on the file server
// (<survey>.dti), one answer record per line, written by something outside the suite. A line is a
// sequence of items separated by "|": a value item (one letter, the RefNrQ of a question, ":", the
// value) or a free-text item ("S", the number of a question, ":", the free text, optionally "~"
// and a value item). In free texts line breaks are written as "<CR><LF>" and its spellings, square
// brackets as "{*" and "*}". This unit reads such a file for the preview and takes it over into a
// survey's answers.
#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class SqlDatabase;

// What the take-over needs of a survey's questions.
struct TSammlungFrage {
    int nr = 0;
    int ref = 0;
    QChar typ; // the type letter
    int items = 0;
};

class TSammlungFragen {
public:
    // Reads the questions (computed variables included) of a questions database.
    bool lesen(SqlDatabase& fragen);
    void add(const TSammlungFrage& f);
    const TSammlungFrage* nachNr(int nr) const;
    const TSammlungFrage* nachRef(int ref) const;
    QList<int> refsNachNr() const; // RefNrQ of questions 1, 2, ... in number order

private:
    QList<TSammlungFrage> fragen_;
    QHash<int, int> nr_;
    QHash<int, int> ref_;
};

// One stored item of a line: the question (by its reference), its value and free text as they
// stand in the file (value empty when none).
struct TSammlungsWert {
    int ref = 0;
    QString wert;
    QString text;
};

// The items of one line in the order the reader assigns them to questions (the pairing of a
// free-text item with the value item that follows it included). A reference that names no
// question is kept; the take-over passes it over.
QList<TSammlungsWert> SammlungsZeileLesen(const QString& zeile, const TSammlungFragen& fragen);

struct TSammlungErgebnis {
    bool ok = false;
    int saetze = 0; // records added
    QString fehler; // why not, in German (names the line)
};

// Appends one answer record per line of `zeilen` to the answers database (tables answers and
// openanswers), in one transaction: a value that cannot be read as a number names its line and
// adds nothing. Values are read with a decimal comma or point. Each
// record gets the next data set number, the time of the take-over and the mark 0.
TSammlungErgebnis SammlungUebernehmen(SqlDatabase& antworten, const TSammlungFragen& fragen,
                                      const QStringList& zeilen);

// The row of a listing reply whose second cell, compared without regard to case, is `erwartet`
// (a server-relative path); -1 when none.
int SammlungsZeileFinden(const QStringList& zeilen, const QString& erwartet);
