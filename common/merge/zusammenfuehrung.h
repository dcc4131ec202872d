// Joining two surveys A and B into a new survey beside A: its questionnaire holds A's questions
// followed by B's, its answer records pair the records of A and B by their order or by up to three
// key questions. A and B are only read (attached read-only, never copied or changed). B's question
// references move above the highest reference of both, its numbers and group references follow
// A's questions, computed variables stay out, and in the key mode B's key questions are left out
// while A's key questions carry the key of every record. Answers and free texts are copied as
// stored, free texts with their own record, through the one record copy (recordcopy.h). A damaged
// A or B is refused with the words opening shows for the damaged file. The new survey is built in
// a private folder inside A's folder and takes its place only when complete; a survey of that name
// is moved to the trash only then. A cancel or any failure leaves no new survey, and each run
// removes the private folders that runs killed midway left in A's folder.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

struct TJoinSchluessel {
    int nrA = 0; // question number in A
    int nrB = 0; // question number in B
};

struct TJoinPlan {
    QString qdfA;
    QString qdfB;
    QString neuerName; // file name of the new survey, without folder and extension
    bool nachSchluesseln = false;
    QList<TJoinSchluessel> schluessel; // 1 to 3 pairs in the key mode
    bool ersetzen = false;             // a survey of the new name may go to the trash unasked
};

struct TJoinResult {
    bool ok = false;
    bool abgebrochen = false; // cancelled or refused by the user: nothing changed
    qint64 saetze = 0;        // records of the new survey
    qint64 verbunden = 0;     // records of A joined to a record of B
    qint64 nurA = 0;          // records of A without a record of B
    qint64 nurB = 0;          // records of B carried over without a record of A
    qint64 mehrfachB = 0;     // records of B joined to more than one record of A
    QString neueDatei;        // the new questions database
    QStringList meldungen;    // remarks for the status box (companion files copied)
    QString fehler;           // why not, in German
};

// Why `name` cannot be the new survey's name for A and B; empty when it can.
QString JoinNameFehler(const TJoinPlan& plan);

// The whole join. Asks through AskUser before replacing an existing survey of the new name and
// reports progress and cancel through TProgressScope.
TJoinResult SurveysJoin(const TJoinPlan& plan);

// A question a key can be chosen from: its number and its text on one line.
struct TSchluesselFrage {
    int nr = 0;
    QString text;
};
// The questions of the survey `qdf` (computed variables not) in number order, read without
// changing it; empty when it cannot be read.
QList<TSchluesselFrage> SchluesselFragenLesen(const QString& qdf);
