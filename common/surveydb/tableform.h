// TTableForm, the survey database module used by every program: it owns the connections to the
// questions database (<name>.qdf) and the answers database (<name>.qda) of one survey, creates,
// opens, upgrades and closes them, reads the questions into the question list, describes the
// questionnaire in structure and type strings, reads and writes the info record, and exchanges the
// side lists (saved evaluations, filters, form options) between memo fields and files.
//
// A survey that one module has connected is locked for the others (a lock file beside the
// questions database), so a second program gets "Diese Befragung ist bereits geöffnet!" instead
// of writing into the same files. Messages to the user go through AskUser(); failures are also
// kept as an error text (LastError()).
#pragma once
#include "common/surveydb/frage.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqltable.h"

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

class TTableForm {
protected:
    SqlDatabase fFragenDB;    // the questions database <name>.qdf
    SqlDatabase fAntwortenDB; // the answers database <name>.qda

public:
    TTableForm();
    virtual ~TTableForm();
    TTableForm(const TTableForm&) = delete;
    TTableForm& operator=(const TTableForm&) = delete;

    // ---------------------------------------------------------------- connections and file names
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
    void SetAntDateiName(const QString& qdaPath) { AntwortenDBDisconnect(); fAntDateiName = qdaPath; }

    QString GetFragebogenDateiName() const { return fFragebogenDateiName; }
    QString GetFrageDateiName() const { return fFragebogenDateiName; }
    QString GetAntDateiName() const;         // survey path with extension qda
    QString GetAntwortenDateiName() const { return GetAntDateiName(); }
    QString GetConfigName() const;           // extension cfg
    QString GetFilterListName() const;       // extension flt
    QString TanDateiName() const;            // extension tan
    QString FreieName() const;               // file name only, extension fre
    QString GetFragebogenOrdner() const;     // folder with a trailing "/"
    QString GetFragebogenName() const;       // file name without folder
    QString GetfbgName() const;              // file name without folder and extension, lower case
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

    // ---------------------------------------------------------------- tables of the open survey
    // Cursor tables for callers that walk or edit single records. Bulk work uses SQL.
    SqlTable TableF;   // questions
    SqlTable tblInfo;  // info
    SqlTable tblProps; // props
    SqlTable TableA;   // answers
    SqlTable TableOA;  // openanswers
    SqlTable tblEva;   // evalists
    SqlTable TableSks; // skalenstarts
    SqlTable tblSig;   // signatur

    // ---------------------------------------------------------------- opening and closing
    // Complete open of the survey named by `path` (any extension): questions database, field
    // upgrade, answers database (created when missing, checked and repaired). True when the survey
    // opened and holds at least one answer record.
    bool BefragungOeffnen(const QString& path);
    // Opened state after BefragungOeffnen / FragenDBOeffnen (the questions database connected).
    bool BefragungGeoeffnet() const { return fFragenDB.isOpen(); }
    // Closes both databases and forgets the file names.
    void BefragungSchliessen();
    // Binds and connects the questions database only and opens TableF and tblInfo; false when the
    // file does not exist (the bindings stay) or cannot be connected.
    bool FragenDBOeffnen(const QString& qdfPath);
    void FragenDBSchliessen() { FragenDBDisconnect(); }
    void AntwortenDBSchliessen() { AntwortenDBDisconnect(); }
    // Connects the answers database beside the questions database; true when it holds at least
    // two records (then TableA and TableOA are open).
    bool AntwortenDBOeffnen();
    // Opens or closes the tables questions, info, props (and answers, openanswers) together with
    // the side files .cfg (and .flt): written out on opening, read back and deleted on closing.
    void SetFragenActive(bool open);
    void SetAllActive(bool open);
    // Closes all tables and points the questions database at another file.
    void BefragungBenennen(const QString& qdfPath);

    // Temporary copies for undo: file + ".tmp".
    static void TemporaerKopie(const QString& fileName);
    static void RueckgaengigVonKopie(const QString& fileName);
    void LoescheTempDateien();

    // True when `table` (in either database) has the field, names compared without regard to case.
    bool isField(const QString& table, const QString& field);
    // True when the questions database can be written.
    bool TestwriteTableF();

    // ---------------------------------------------------------------- creation and upgrade
    // Creates a new survey (questions database, .edq); asks before replacing an existing one.
    bool FragebogenNeu(const QString& qdfPath, bool plusErsteFrage);
    bool CreateTableF();
    bool CreateTableInfo(const QString& fileName);
    bool CreateTableProps();
    bool CreateTablePictures();
    bool CreateTablePictureList();
    // New answers database at `qdaPath` for the first `felder` question records (file replaced).
    bool AntwortenNeu(const QString& qdaPath, int felder);
    bool CreateTableA(int felder);
    bool CreateTableOA();
    bool CreateTableEva();
    bool CreateTableSignatur(const QString& suiteVersion);
    // "version;orvantover;neudatum" of signatur; empty without the table.
    QString CheckSignatur();
    bool CreateSkalenStartTable();
    bool FillSkalenStartTable();
    bool DeleteSkalenStartTable();
    // Adds free-text fields: entries "kind;R<ref>;length" (kind m memo, s/t/z text).
    bool FreiAntwortFelderAnlegen(const QStringList& entries);
    bool FreiAntwortFeldAnlegen(int refNrQ, int laenge, QChar art);

    // Adds every newer field an older questions database lacks; `settingsFile` names an old form
    // options file to convert (may be empty). Changes nothing on an up-to-date survey.
    void CheckNeueFelder(const QString& settingsFile = {});
    // Field adders on a table of either database. Size 0 memo, 1 text(254), 2..254 text(size).
    bool AddStringField(const QString& table, const QString& name, int size);
    bool AddBoolField(const QString& table, const QString& name);
    // Add the field and store `value` in the first record (none is created in an empty table).
    bool AddIntField(const QString& table, const QString& name, int value);
    bool AddFloatField(const QString& table, const QString& name, double value);

    // ---------------------------------------------------------------- question list
    TFragenliste& Fragenliste() { return fFragenliste; }
    const TFragenliste& Fragenliste() const { return fFragenliste; }
    // Reads all questions and computed variables into the question list. Writes to the database
    // only when the neighbour marks (different) changed.
    bool FragenEinlesen(bool kurzTexte);
    void FragenLoeschen() { fFragenliste.clear(); }
    // Refreshes the item texts of entry `nr` from the questions record of that number.
    void TFrageUpdate(int nr);
    // Recounts questions and computed variables; with `neuIndex` makes sure of the number index.
    bool UpdateFrageanzahl(bool neuIndex = true);
    void SetFragenIndex(bool setzen);
    int HoleVariablenAnzahl();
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

    // ---------------------------------------------------------------- answers database
    void MakeAntFeldListe();
    const QStringList& AntFelder() const { return fAntFelder; }
    QString markFeld() const { return fmarkFeld; }
    // Creates or re-creates the answers database for `felder` question records; asks before
    // answers are lost; a refusal restores both databases from their temporary copies.
    void MakeAntDatei(const QString& path, int felder);
    void ForceAntDatei(const QString& path, int felder);
    void DeleteAntDatei(const QString& path);
    // Opens the answers database of the survey, creating it when missing and repairing a
    // mismatching one (kept as error<k>-<name>.qda); numbers records without data set number.
    void OpenAntDatei(const QString& qdfPath, int felder);
    void ErweitereAntDatei(int) {}
    void EinfuegenInAntDatei(int) {}
    void EinfuegenFreiAntworten(int) {}
    void UpdateAnswerField(int refNr, bool offeneAnt);
    bool ErweitereAntwortenUmEins(int refNrQ);
    bool LoescheAntwortfeld(int refNrQ);
    bool LoescheFreiAntwortFeld(int refNrQ);
    void LoescheSkalenstartfeld(int refNrQ);
    bool LoescheFreiAntworten(int refNrQ);
    bool LoescheAusAntDatei(int frageNr);
    int FindMaxDatasetNr(int start);
    void ApplyDatasetNrs();
    bool CompactAntwortenDB();
    int GetAntwortAnzahl();
    // At least `minimum` answer records (the main program asks for 1, the satellites for 2).
    bool AntwortenDa(int minimum = 1) { return GetAntwortAnzahl() >= minimum; }
    bool GetAntVarAuswertDa();
    int NurAuswertungDa(const QString& path);
    int AuswertungDa(const QString& path);
    void UpdateInfos();
    int FragebogenValid();
    int CheckValid();
    int holeDatenquellen();
    int GetLastBogenNr();
    void SetLastBogenNr(int n);
    void SetLastScanNr(int n);
    bool zurueckgenommen() const { return fZurueckgenommen; }

    // ---------------------------------------------------------------- structure and type strings
    QString GetStrukturString() const;
    QString StrukturString() const { return GetStrukturString(); }
    QString HoleStrukturString(const QString& path);
    QString TypenString() const;
    QString GetItemcounterString() const;
    QString GetMaxWerteString();
    QString GetMinSkalenString();
    QString MaxSkalenString();
    QString ItemCountString();
    QString SkalenUmkehrString();
    QString OhneNullString();
    QString GetExtTypenString();
    QString MacheTypString(bool mitVariablen);
    QString MacheZusatzTypString();
    void SetKoppelTypen(const QString& letters);
    QString KoppelTypen() const { return fKoppelTypen; }

    // Question field readers by feature number.
    int LiesIntWert(int nr, const QString& field);
    void LiesItems(int nr, QStringList& list, bool append);
    int LiesItemcount(int nr) { return LiesIntWert(nr, QStringLiteral("Itemcount")); }
    int LiesSkalenMinimum(int nr) { return LiesIntWert(nr, QStringLiteral("Minskala")); }
    int LiesSkalenMaximum(int nr) { return LiesIntWert(nr, QStringLiteral("Maxskala")); }

    // Drop-down lists of the current question (TableF's record) or of question `nr`.
    int GetDropdownListenPos(const QString& text, const QString& frageNr);
    QString GetDropdownWert(int pos);
    static QString GetDropListe(const QStringList& lines);

    // Info record.
    int GetInfoInt(const QString& name);
    QString GetInfoMemo(const QString& name);
    QString GetInfo(const QString& name);
    bool SetInfoInt(const QString& name, int value);
    bool SetInfoMemo(const QString& name, const QString& text);
    bool SetInfo(const QString& name, const QString& text);
    int GetFormularStatus();
    bool WebZeitStempelExists();

    // Group descriptions ("GruppenText|GruppenWahl|0/1").
    bool GetGruppierungsFeld();
    void SetGruppierungsFeld(bool flag);
    QString GetGruppenBeschreibung();            // of TableF's current record
    void SetGruppenBeschreibung(const QString& text);
    QString GruppenTextLesen(int nr);
    void GruppenTextSpeichern(int nr, const QString& text);
    void GruppenStateChange(int nr, QChar typ, const QString& state);

    // ---------------------------------------------------------------- side lists
    // Writes memo "fm_"+kind of `table` to the side file (nothing for an empty memo).
    void ExtractList(const QString& table, const QString& kind);
    void ExtractEvaLists();
    void ExtractPropsLists() { ExtractList(QStringLiteral("props"), QStringLiteral("cfg")); }
    // Stores the side file into the memo; deletes the file when `loeschen` and the store worked.
    void ImportList(const QString& table, const QString& kind, bool loeschen);
    void ImportEvaLists(bool loeschen);
    void ImportPropsLists(bool loeschen) { ImportList(QStringLiteral("props"), QStringLiteral("cfg"), loeschen); }
    void ListenDateiLoeschen(const QString& kind);
    void DeleteListFile(const QString& kind) { ListenDateiLoeschen(kind); }
    void DeleteEvaLists();
    void DeleteAuswertlist();
    bool AuswertungenDa();
    void AuswertungenLoeschen();
    void AuswertungenAnpassen(const QString& feldliste);
    void FilterListImport() { ImportList(QStringLiteral("evalists"), QStringLiteral("flt"), false); }
    bool CreateAuswertDB();
    void CloseAuswertDB() {}
    QString AddAwtMerkmale(const QString& ds);
    bool AddAwtItems(const QString& ds);

    // ---------------------------------------------------------------- module state
    int fFrageAnzahl = 0;    // questions without computed variables
    int fMerkmalAnzahl = 0;  // questions and computed variables
    int fVariablenAnzahl = 0;
    int fFelderZahl = 0;     // records counted by the last reading
    int FrageAnzahl() const { return fFrageAnzahl; }
    int MerkmalAnzahl() const { return fMerkmalAnzahl; }
    bool wichtAbbruch = false;
    int GroupOfFollower = 0;
    int GroupOfPredecessor = 0;
    QString Vorbelegungsnummern;
    QString Vorbelegungen;
    QString fVorbelegungszeile;
    bool SkalenNullFehler = false;

    // ---- data operations (begin) ----
    // ---- data operations (end) ----

protected:
    bool fail(const QString& text);
    // The database holding `table` (answers tables in the answers database, the rest in the
    // questions database); connects the answers database when needed.
    SqlDatabase* dbFor(const QString& table);
    // Re-reads the field definitions of open cursor tables after a schema change.
    void refreshOpenTables();
    bool ensureAntwortenDB();

    std::unique_ptr<QLockFile> fLock;
    QString fFragebogenDateiName;
    QString fAntDateiName;
    QString fFreiAntDateiName;
    QString fLastError;
    QString fmarkFeld = QStringLiteral("MX");
    QStringList fAntFelder;
    QString fKoppelTypen;
    bool fZurueckgenommen = false;
    TFragenliste fFragenliste;
};

// The module of the program (one per program; the main program replaces it when it opens or closes
// a survey). Not owned here.
extern TTableForm* TableForm;
