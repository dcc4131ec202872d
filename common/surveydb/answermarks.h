// Answer marks (MX) and the operations over all answer records: resetting and setting marks,
// deleting the records selected for deletion, deleting by source or all answers, the small SELECT
// statements of the counting, importing answer lines and the random removal of the weighting.
#pragma once
#include "platform/sql/sqlquery.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TSurveyFiles;
class TSurveyTables;
class TSurveyAnswers;
class TQuestionEditing;

class TAnswerMarks {
public:
    TAnswerMarks(TSurveyFiles& files, TSurveyTables& tables, TSurveyAnswers& answers,
                 TQuestionEditing& editing);
    TAnswerMarks(const TAnswerMarks&) = delete;
    TAnswerMarks& operator=(const TAnswerMarks&) = delete;

    bool wichtAbbruch = false;

    // Answer marks (MX): 0 counted, 1 left out by a filter, -1 selected for deletion, -2 removed by
    // the random selection of the weighting. An empty mark counts as 0. Every operation over all
    // records runs as SQL in one transaction.
    bool ResetMarkierung();

    // Deletes the records selected for deletion (mark -1 or -2) with their free texts and compacts
    // the answers database; never records with mark 0, an empty mark or a filter mark.
    // With feature numbers above 0 it also deletes the records without an answer to one of them
    // (as MarkiereOhneAntwort would mark them), in the same pass. With `gezogen` the records with
    // these keys (sorted) go as if they were marked -2 (the weighting's draws).
    bool DeleteMarkierteDaten(int ohneAntwort1 = 0, int ohneAntwort2 = 0,
                              const std::vector<qint64>* gezogen = nullptr);
    bool MarkiereOhneAntwort(int nr1, int nr2);
    bool MarkiereAntwortByRef(int refNrA);
    bool MarkiereAntwortSatz(int nr);
    bool MarkiereNachFreiantList(int franr, const QStringList& markliste);

    // Deletes the records whose source shares a bit with `quellen` (15: all answers; 0: nothing);
    // restores the TAN list after web records and resets the scan counter after scanned ones.
    bool SelektivAntwortenLoeschen(bool erhalteVariablen, int quellen);
    bool AlleAntwortenLoeschen(bool erhalteVariablen);

    // Copies <name>.ta0 over <name>.tan when it exists.
    bool TanListeWiederherstellen();
    double HoleAntwortWert(const QString& feld);
    QString SQLEdit;
    std::unique_ptr<SqlQuery> Query1, Query2;
    bool StartSQL(std::unique_ptr<SqlQuery>& query);
    bool macheSQLTabelle(const QString& liste);
    bool SQLAbfrage(int nr1, int nr2, int bedingung);
    bool SQLMediansortierung(int nr1, int nr2);
    bool Antwortenimportieren(const QStringList& tl, const QString& struktur,
                              QChar separator = QLatin1Char(';'));

    // Marks `weg` records drawn at random among those whose answer to feature nr1 is wertA (and,
    // when nr2 > 0, whose answer to feature nr2 is wertB) with -2. 0 done, 1 cancelled
    // (wichtAbbruch), 2 not enough records (wichtAbbruch set).
    int randomraus(int nr1, int nr2, int wertA, int wertB, int weg);
    // The draw itself: moves `weg` entries of `auswahl`, drawn at random without putting any back
    // (each equally likely), to its front, reporting progress. 0 done, 1 cancelled (`abbruch` set
    // before or through the progress), 2 fewer entries than `weg` (all drawn, `abbruch` set).
    // `gezogen` takes the number drawn.
    static int Zufallsauswahl(std::vector<qint64>& auswahl, size_t weg, bool& abbruch, size_t* gezogen = nullptr);
    // The draws of several cells from one pass over the answers: each cell in turn drawn as
    // randomraus draws it (`vorZelle` told the cell's index first), all marks written in one
    // statement at the end. Stops at the first cell that gives 1 or 2 and returns that; the marks
    // of the draws made so far are written then too. With `gezogenAus` the keys of the drawn
    // records go there, sorted, and no mark is written.
    struct TZiehZelle {
        int wertA = 0;
        int wertB = 0;
        int weg = 0;
    };
    int randomrausZellen(int nr1, int nr2, const std::vector<TZiehZelle>& zellen,
                         const std::function<void(size_t)>& vorZelle = {},
                         std::vector<qint64>* gezogenAus = nullptr);

private:
    // Marks the records with these keys -2 in one statement; false with LastError() set.
    bool alsGezogenMarkieren(const std::vector<qint64>& gezogen);
    // What a draw gives before it starts: 1 when cancelled, 2 (wichtAbbruch set) when a feature
    // is missing, else 0.
    int ziehenVorab(int nr1, int nr2);

    TSurveyFiles& files;
    TSurveyTables& tables;
    TSurveyAnswers& answers;
    TQuestionEditing& editing;
};
