// Reading the questions: the question list with its flag lists and neighbour marks, positioning on
// a question, and the conversions between question numbers and answer fields.
#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class SqlDatabase;
class SqlQuery;
class TSurveyFiles;
class TSurveyTables;

// The values of one questions record as TSurveyQuestions::FelderLesen hands them on: the fields
// asked for, by their position in the list asked for, converted as the SQL layer converts them; a
// field the survey lacks reads as null.
class TFragenFelder {
public:
    explicit TFragenFelder(const SqlQuery& q) : q_(q) {}
    QString s(int feld) const;
    qint64 i(int feld) const;
    double d(int feld) const;
    bool isNull(int feld) const;

private:
    const SqlQuery& q_;
};

class TSurveyQuestions {
public:
    TSurveyQuestions(TSurveyFiles& files, TSurveyTables& tables);
    TSurveyQuestions(const TSurveyQuestions&) = delete;
    TSurveyQuestions& operator=(const TSurveyQuestions&) = delete;

    // The one reader of question records beside the question list: the fields `felder` of the
    // questions numbered 1..bis in the order of their numbers, each record handed to `satz`. With
    // bis = AlleFragen, every record that is not a computed variable. False with the SQL layer's
    // error text when the table cannot be read.
    static constexpr int AlleFragen = -1;
    using FelderSatz = std::function<void(const TFragenFelder&)>;
    static bool FelderLesen(SqlDatabase& db, const QStringList& felder, int bis, const FelderSatz& satz,
                            QString* fehler = nullptr);
    bool FelderLesen(const QStringList& felder, int bis, const FelderSatz& satz, QString* fehler = nullptr);
    // True when a question numbered 1..bis of one of the types `typen` (letters) belongs to a block.
    bool HatBloecke(const QString& typen, int bis);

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
