// The questions of a screen interview as its pages show them: every field a page reads, read in one
// pass from the questions table, and the coupled scale blocks. A block is a run of consecutive
// scale questions headed by the question whose "Gruppe" is its own number, each following question
// of the run carrying that number; a scale question whose "Gruppe" names no such head (a group
// whose head was moved or deleted) is shown alone, as every other question is.
#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

class SqlDatabase;

struct TInterviewFrage {
    int nr = 0;
    int refNrQ = 0;
    QChar typ = QLatin1Char(' ');
    QString frage;
    QString kommentar; // text before the question
    QString anleitung; // text after the question
    QStringList items; // the lines of Items
    int itemCount = 0;
    double minWert = 0;
    double maxWert = 0;
    int stellen = 0;
    int minSkala = 1;
    bool sonstiges = false;
    bool noCenter = false;
    bool descending = false;
    bool dropdown = false;
    QStringList dropdownText; // line 0 the prompt, then "stored;shown"
    int gruppe = 0;
    // Size factors (1 = normal); a stored 0 or less counts as 1.
    double bsiFrage = 1, bsiItem = 1, bsiItemHead = 1, bsiHead = 1, bsiHinweis = 1, bsiKommentar = 1,
           bsiUeberschrift = 1;

    // The entries of the drop-down list after its prompt: stored texts and shown texts.
    QStringList listenWerte() const;
    QStringList listenTexte() const;
    // The prompt line of the list (entry 0).
    QString listenKopf() const;
    // True for the types that store their answer as free text (f, F).
    bool istFreitext() const { return typ == QLatin1Char('f') || typ == QLatin1Char('F'); }
};

// The questions' first and last number of the block shown on the page of question `nr`; start 0
// when the question is shown alone.
struct TKoppelBlock {
    int start = 0;
    int ende = 0;
    bool einzeln() const { return start != 0 && start == ende; }
};

class TInterviewFragen {
public:
    // Reads questions 1..anzahl; false with an error text when the table cannot be read.
    bool Lesen(SqlDatabase& db, int anzahl, QString* fehler = nullptr);
    int Anzahl() const { return int(fragen_.size()); }
    // Question nr (1-based); nullptr outside.
    const TInterviewFrage* Frage(int nr) const;
    // The type string: one letter per question.
    QString TypString() const;
    TKoppelBlock Block(int nr) const;

private:
    QVector<TInterviewFrage> fragen_;
};
