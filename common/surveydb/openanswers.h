// Free-text answers: the record text of one answer record, single free texts, the removal of orphaned
// free texts, the listings <name>.fre (by record) and <name>.ans (by question), the answers given to
// one question, and the answer sheet of one record.
#pragma once
#include <QString>
#include <QStringList>

class TSurveyFiles;
class TSurveyTables;
class TSurveyQuestions;
class TSurveyAnswers;

class TOpenAnswers {
public:
    TOpenAnswers(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions,
                 TSurveyAnswers& answers);
    TOpenAnswers(const TOpenAnswers&) = delete;
    TOpenAnswers& operator=(const TOpenAnswers&) = delete;

    QString fVorbelegungszeile;

    // Free texts (openanswers, one record per answer record, keyed by AntRef).
    void LiesSatzFreiantworten(int antRef, QStringList& tl);
    bool SchreibSatzFreiantworten(int antRef, QStringList& lines);
    QString LiesFreiantwort(int frageNr);

    // Stores one free text of TableA's current record; false with LastError() when it failed.
    bool SchreibFreiAntwort(const QString& feld, const QString& s);
    bool LoescheFreiAntwortDatensatz(int antRef);
    void SetOACleared(bool value);
    bool isOACleared();
    void FreieBereinigen();

    // The free texts of all records (<name>.fre: UTF-8 with byte-order mark, CR LF). *geschrieben
    // tells whether the file was written when `sichern`.
    QString SaveFreie2Fre(bool sichern, bool ohneNr, bool filtern, bool* geschrieben = nullptr);

    // The free texts by question (<name>.ans, same form); writes <name>.fre on the way.
    QString SaveFreie2FreSorted(bool sichern, bool filtern, bool nummeriert, bool* geschrieben = nullptr);
    QString HoleFreieAntworten(int fnr, bool nummeriert, bool gefiltert);
    QString HoleAntwortenliste(int fnr);
    QString HoleAlleIntegerAntworten(int fnr, int stellen);
    bool FreiAntwortfeldfuellen(const QString& feld, const QString& inhalt);

    // The answer sheet of one record: per question "typ;items;Sonstiges;value;extra".
    QString HoleAntwortbogen(int bogenNr);

    // File the answer sheet of erweiterePosListUmAntworten is kept in (<name>.abg).
    QString AntwortbogenDateiName() const;
    bool erweiterePosListUmAntworten(int bogenNr);

private:
    TSurveyFiles& files;
    TSurveyTables& tables;
    TSurveyQuestions& questions;
    TSurveyAnswers& answers;
};
