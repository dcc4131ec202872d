// Joining two surveys A and B into a new survey beside A: its questionnaire holds A's questions
// followed by B's, its answer records pair the records of A and B by their order or by up to three
// key questions. A and B are only read (attached read-only, never copied or changed). B's question
// references move above the highest reference of both, its numbers and group references follow
// A's questions, computed variables stay out, and in the key mode B's key questions are left out
// while A's key questions carry the key of every record. Answers and free texts are copied as
// stored, free texts with their own record, through the one record copy (recordcopy.h). A damaged
// A or B is refused with the words opening shows for the damaged file. The new survey is built in
// a private folder inside A's folder and takes its place only when complete; the files of a survey
// of that name are moved to the trash only then, and only its own files (JoinZielDateien). A cancel
// or any failure leaves no new survey, and each run removes the private folders that runs killed
// midway left in A's folder.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct TJoinSchluessel {
    int nrA = 0; // question number in A
    int nrB = 0; // question number in B
};

// The stages of a join in their order, as it reaches them.
enum class TJoinSchritt {
    FragebogenA,           // A's questionnaire is read
    FragebogenB,           // B's questionnaire is read
    FragebogenVereinen,    // the new questionnaire is built
    FragebogenGespeichert, // the new questionnaire is complete
    DatenA,                // A's records are read
    DatenB,                // B's records are read
    DatenVereinen,         // the records of A and B are paired
    DatenUebernehmen,      // the paired records go into the new survey
};

struct TJoinPlan {
    QString qdfA;
    QString qdfB;
    QString neuerName; // file name of the new survey, without folder and extension
    bool nachSchluesseln = false;
    QList<TJoinSchluessel> schluessel; // 1 to 3 pairs in the key mode
    bool ersetzen = false;             // the files of a survey of the new name may go to the trash
    // Told each stage as the run reaches it, on the run's thread.
    std::function<void(TJoinSchritt)> schritt;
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

// The new survey's questionnaire: <new name>.qdf in A's folder.
QString JoinZielQdf(const TJoinPlan& plan);

// Why `name` cannot be the new survey's name for A and B; empty when it can.
QString JoinNameFehler(const TJoinPlan& plan);

// The files of a survey of the new name in A's folder, which the join replaces: its databases with
// their journals, write-ahead logs and shared-memory files, and every side file the suite keeps
// under a survey's name (SurveyFileSet, surveyfileset.h): settings, styles and layout files, web
// data, web form files, free-text listings, TAN lists, pre-assignments, the report database, saved
// evaluations, shows and control lists. Other files of that name (a PDF, a picture, an export) are
// no part of it and stay. Empty when there is none.
QStringList JoinZielDateien(const TJoinPlan& plan);

// The whole join. It asks nothing, so it may run on a thread of its own: when JoinZielDateien finds
// files, the caller asks the user first and sets `ersetzen`, else the join is refused
// ("Abgebrochen", nothing changed). Reports progress and cancel through TProgressScope.
TJoinResult SurveysJoin(const TJoinPlan& plan);

// A question a key can be chosen from: its number and its text on one line.
struct TSchluesselFrage {
    int nr = 0;
    QString text;
};
// The questions of the survey `qdf` (computed variables not) in number order, read without
// changing it; empty when it cannot be read.
QList<TSchluesselFrage> SchluesselFragenLesen(const QString& qdf);
