// Reading the questions: the question list with its flag lists and neighbour marks, positioning on
// a question, and the conversions between question numbers and answer fields.
#pragma once
#include <QString>
#include <QStringList>

class TSurveyFiles;
class TSurveyTables;

class TSurveyQuestions {
public:
    TSurveyQuestions(TSurveyFiles& files, TSurveyTables& tables);
    TSurveyQuestions(const TSurveyQuestions&) = delete;
    TSurveyQuestions& operator=(const TSurveyQuestions&) = delete;

    // Reads all questions and computed variables into the question list. Writes to the database
    // only when the neighbour marks (different) changed.
    bool FragenEinlesen(bool kurzTexte);

    // Refreshes the item texts of entry `nr` from the questions record of that number.
    void TFrageUpdate(int nr);

    // Positions TableF on question / feature `nr` (limited to the counts); returns the number
    // reached, 1 when not found.
    int GotoFrage(int nr);
    int GotoMerkmal(int nr);
    int GetFrageRefNr(int nr);
    int GetFrageNrFromRef(const QString& antFeld);
    QString FrageNrList2RefNrList(const QString& nummern);
    QString RefNrList2FrageNrList(const QString& felder);
    QString GetItemShort(int index, bool kurz);
    static QString ItemTextBereinigen(const QString& text);
    QString GetFrageText(int nr);
    QString GetFrageLangText(int nr);
    QStringList GetShortItems(int nr);
    QString GetAntwortItems(int nr);
    int filterZuFragenHinzu(const QString& filterliste);
    bool GibtsKopplungen() const;

    // Flag lists of the last reading: "x;" or "-;" per entry 1..count-1.
    QString ZwangListe, DropdownListe, NurlesenListe, HiddenListe, SliderListe, SliderWertListe,
        SliderLabelListe;
    int fFelderZahl = 0; // records counted by the last reading
    int GroupOfFollower = 0;
    int GroupOfPredecessor = 0;
    QString Vorbelegungsnummern;
    QString Vorbelegungen;

private:
    TSurveyFiles& files;
    TSurveyTables& tables;
};
