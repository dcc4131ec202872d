// The survey builder of the tests: small surveys in a test's folder, written through the survey
// database module, with answer records and free texts added straight into the answers table.
#pragma once
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"

#include <QList>
#include <QString>
#include <QVariant>

// One question written as it stands into the questions table.
struct TestFrage {
    QChar typ;
    int items = 0;
    QString itemsText; // lines separated by "\r\n"
    bool sonstiges = false;
    int minskala = 1;
    bool descending = false;
    QString shortItems;
    int status = 0;
    QString frage = QStringLiteral("Frage");
    QString kurztext;
    double minWert = 0;     // bounds and decimals of a number question
    double maxWert = 0;
    int stellen = 0;
    bool dropdown = false;  // answered from the list in dropdownText
    QString dropdownText;   // lines "stored;shown" separated by "\r\n", line 0 the prompt
    bool noCenter = false;
};

// A question answered from a list (types A, F, M): its list is the prompt "bitte wählen" and the
// entries "stored;shown" given, one per element.
TestFrage ListenFrage(QChar typ, const QStringList& eintraege, const QString& itemsText = {});

class SurveyBuilder {
public:
    explicit SurveyBuilder(TTableForm& tf) : tf_(tf) {}

    // A new survey `qdf` whose questions (numbers 1..n) are written straight into the questions
    // table; no answers database. The module stays connected.
    void create(const QString& qdf, const QList<TestFrage>& fragen);
    // The answers database of a survey made by create(), empty; the questions are read
    // (FragenEinlesen) afterwards.
    void createAnswers();
    // A new survey `qdf` with one question per letter of `typen`, appended as the question builder
    // does (items "Antwort 1".."Antwort n" for the choice types), and its answers database.
    void createTyped(const QString& qdf, const QString& typen, int items = 3);
    // Opens the survey `qdf` as counting and filtering need it: both databases connected, the
    // questions read and the answer fields listed.
    void open(const QString& qdf);
    // Generates the survey `qdf` with `g` (TSurveyGenerator) and opens it (open()).
    void generate(const QString& qdf, const TSurveyGenerator& g);

    // Appends an answer record: values by question number (null QVariant: empty), mark, source and
    // time. Returns its RefNrA.
    qint64 addRecord(const QList<QVariant>& werte, const QVariant& mark = 0, int quelle = 8, const QString& time = {});
    // Stores a free text of question `nr` for the record (its answer field set to 1 unless
    // `setAnswer` is false).
    void addText(qint64 refNrA, int nr, const QString& text, bool setAnswer = true);

    int ref(int nr);                                         // RefNrQ of question nr
    QString feld(int nr) { return QStringLiteral("R%1").arg(ref(nr)); } // its answer field

private:
    TTableForm& tf_;
};
