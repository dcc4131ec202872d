// The frame every unit of the survey database module stands on: the connections to the questions
// database (<name>.qdf) and the answers database (<name>.qda) with the survey's lock, the survey's
// file names, the cursor tables, the temporary copies for undo, and the state the units share (question
// counts, answer field list, question list, the text of the last failure).
//
// A survey that one module has connected is locked for the others (a lock file beside the questions
// database), so a second program gets "Diese Befragung ist bereits geöffnet!" instead of writing into
// the same files.
#pragma once
#include "common/surveydb/frage.h"
#include "common/base/surveylock.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqltable.h"

#include <QString>
#include <QStringList>

#include <limits>
#include <memory>

class TSurveyFiles {
public:
    TSurveyFiles();
    ~TSurveyFiles();
    TSurveyFiles(const TSurveyFiles&) = delete;
    TSurveyFiles& operator=(const TSurveyFiles&) = delete;

    SqlDatabase fFragenDB;    // the questions database <name>.qdf
    SqlDatabase fAntwortenDB; // the answers database <name>.qda

    SqlDatabase& FragenDB() { return fFragenDB; }
    SqlDatabase& AntwortenDB() { return fAntwortenDB; }

    // The survey path (the .qdf). Setting it disconnects both databases first; the answers file
    // name follows it (extension "qda").
    void SetFragebogenDateiName(const QString& qdfPath);

    // Connects the questions database (takes the survey's lock). False, with the message already
    // told through AskUser() unless `quiet`, when the survey is held by another program, the file
    // is missing, damaged or no survey.
    bool FragenDBConnect(bool quiet = false);
    void FragenDBDisconnect();
    bool FragenDBConnected() const { return fFragenDB.isOpen(); }

    // Connects the answers database file (the name set with the survey path, or another one given
    // through SetAntDateiName). Creates nothing: false when the file is missing.
    bool AntwortenDBConnect();
    void AntwortenDBDisconnect();
    bool AntwortenDBConnected() const { return fAntwortenDB.isOpen(); }
    void SetAntDateiName(const QString& qdaPath) {
        AntwortenDBDisconnect();
        fAntDateiName = qdaPath;
    }
    QString GetFragebogenDateiName() const { return fFragebogenDateiName; }
    QString GetFrageDateiName() const { return fFragebogenDateiName; }
    QString GetAntDateiName() const; // survey path with extension qda
    QString GetAntwortenDateiName() const { return GetAntDateiName(); }
    QString GetConfigName() const;       // extension cfg
    QString GetFilterListName() const;   // extension flt
    QString TanDateiName() const;        // extension tan
    QString FreieName() const;           // file name only, extension fre
    QString GetFragebogenOrdner() const; // folder with a trailing "/"
    QString GetFragebogenName() const;   // file name without folder
    QString GetfbgName() const;          // file name without folder and extension, lower case
    bool GetFragenTableBenannt() const { return !fFragebogenDateiName.isEmpty(); }

    // The survey path with another extension (without dot).
    QString SurveyFile(const QString& ext) const;

    // Moves the survey to another folder / another file name in the same folder.
    void SetPfad(const QString& folder);
    void SetTabelle(const QString& fileName);

    // The free-text file bound by OpenAntDatei (survey path with extension fre); empty when unbound.
    QString FreiAntDateiName() const { return fFreiAntDateiName; }

    // Text of the last failure of an operation of this module.
    QString LastError() const { return fLastError; }

    // Cursor tables for callers that walk or edit single records. Bulk work uses SQL.
    SqlTable TableF;   // questions
    SqlTable tblInfo;  // info
    SqlTable tblProps; // props
    SqlTable TableA;   // answers
    SqlTable TableOA;  // openanswers
    SqlTable tblEva;   // evalists
    SqlTable TableSks; // skalenstarts
    SqlTable tblSig;   // signatur

    // Opened state after BefragungOeffnen / FragenDBOeffnen (the questions database connected).
    bool BefragungGeoeffnet() const { return fFragenDB.isOpen(); }

    // Closes both databases and forgets the file names.
    void BefragungSchliessen();
    void FragenDBSchliessen() { FragenDBDisconnect(); }
    void AntwortenDBSchliessen() { AntwortenDBDisconnect(); }

    // Temporary copies for undo: file + ".tmp". TemporaerKopie does nothing for a missing file;
    // false, with the reason in `error`, when the copy could not be made whole.
    static bool TemporaerKopie(const QString& fileName, QString* error = nullptr);
    // Puts the copy back in place of the file and then removes it; nothing when there is no copy.
    // The restored file takes the name only when whole: on a failure (a full disk) the file and its
    // copy both stay, and the result is false with the reason in `error`.
    static bool RueckgaengigVonKopie(const QString& fileName, QString* error = nullptr);
    void LoescheTempDateien();

    // Why the database file `path` is damaged, in German; empty when it looks whole. Every file is
    // checked by its header, its length against the length the header states, and its schema; a
    // file of at most `pageCheckBytes` also page by page. The default checks every page at any size
    // (GanzPruefen); 0 gives the quick look alone.
    static constexpr qint64 GanzPruefen = std::numeric_limits<qint64>::max();
    static QString DatenbankSchaden(const QString& path, qint64 pageCheckBytes = GanzPruefen);
    // The check of an answers file before it is used: the quick look every time, and every page
    // unless the file is known whole in its present state (AntwortenGeprueft). A file found whole is
    // noted as checked. Why it is damaged, in German; empty when whole.
    QString AntwortenSchaden(const QString& path);
    // True when the answers file at `path` is known whole in its present state: checked page by
    // page, or closed cleanly by the program that held it, and not changed since (TPruefstand).
    bool AntwortenGeprueft(const QString& path) const;
    // Notes the answers file at `path` as checked whole in its present state.
    void AntwortenAlsGeprueftMerken(const QString& path);

    // True when `table` (in either database) has the field, names compared without regard to case.
    bool isField(const QString& table, const QString& field);

    // True when the questions database can be written.
    bool TestwriteTableF();

    // The question list filled by TSurveyQuestions::FragenEinlesen.
    TFragenliste& Fragenliste() { return fFragenliste; }
    const TFragenliste& Fragenliste() const { return fFragenliste; }
    void FragenLoeschen() { fFragenliste.clear(); }

    // Recounts questions and computed variables; with `neuIndex` makes sure of the number index.
    bool UpdateFrageanzahl(bool neuIndex = true);
    void SetFragenIndex(bool setzen);
    int HoleVariablenAnzahl();
    // Rebuilds the answer field list: entry 0 the mark field, entry i "R" + RefNrQ of feature i.
    void MakeAntFeldListe();
    const QStringList& AntFelder() const { return fAntFelder; }
    QString markFeld() const { return fmarkFeld; }
    bool zurueckgenommen() const { return fZurueckgenommen; }
    void SetZurueckgenommen(bool value) { fZurueckgenommen = value; }
    int fFrageAnzahl = 0;   // questions without computed variables
    int fMerkmalAnzahl = 0; // questions and computed variables
    int fVariablenAnzahl = 0;
    int FrageAnzahl() const { return fFrageAnzahl; }
    int MerkmalAnzahl() const { return fMerkmalAnzahl; }

    // ---- for the units of the module
    // Keeps `text` as the last failure; false.
    bool fail(const QString& text);

    // The database holding `table` (answers tables in the answers database, the rest in the
    // questions database); connects the answers database when needed.
    SqlDatabase* dbFor(const QString& table);

    // Re-reads the field definitions of open cursor tables after a schema change.
    void refreshOpenTables();
    // Connects the answers database when it is not connected yet.
    bool ensureAntwortenDB();


    std::unique_ptr<TSurveyLock> fLock; // held while the questions database is connected
    QString fFragebogenDateiName;
    QString fAntDateiName;
    QString fFreiAntDateiName;
    QString fLastError;
    QString fmarkFeld = QStringLiteral("MX");
    QStringList fAntFelder;
    QString fGeprueft;            // the state of the answers file last known whole (TPruefstand::Stand)
    bool fAntwortenHeil = false;  // the connected answers file was whole when it was connected
    bool fZurueckgenommen = false;
    TFragenliste fFragenliste;
};
