// Writes a complete survey of N questions of mixed types and M answer records, quickly (one
// transaction per database, prepared inserts). For tests, benchmarks and the example surveys.
#pragma once
#include <QString>

class TSurveyGenerator {
public:
    // Type letters cycled over the questions, e.g. "awsmf" (a single choice, w multiple choice,
    // s scale, m number, f free text; A, F, M answered from a list). Choices of a and w are stored
    // as bit masks, an A answer as the 1-based number of its entry in the list.
    QString typen = QStringLiteral("awsmf");
    int fragen = 10;
    qint64 antworten = 0;
    quint32 seed = 1;
    // Share (0..100) of free-text answers that carry a text in openanswers.
    int freitextProzent = 10;
    // Share (0..100) of answer fields left empty.
    int leerProzent = 5;

    // Writes <name>.qdf and <name>.qda at `qdfPath`, replacing existing files without asking.
    // False with `error` set on failure. The survey is left closed.
    bool Generate(const QString& qdfPath, QString* error = nullptr) const;

    // Item count the generator gives question `nr` (1-based) of type `typ`.
    static int ItemsFor(QChar typ, int nr);
};
