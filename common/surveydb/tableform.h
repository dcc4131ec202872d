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
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltable.h"

#include <QDate>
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
    // New answers database at `qdaPath` (file replaced) with a field for every question and computed
    // variable (`felder` is the least number of fields).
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
    // A stored group description as it is read: when its texts and choices hold different numbers
    // of lines, only the leading pairs up to the first empty line on either side are kept.
    static QString GruppenPaare(const QString& text);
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
    // Question editing. Numbers stay 1..n without gaps, computed variables after the questions, and
    // a question's Gruppe names the first question of its group (0: none). Numbers 9999 and 10000
    // are temporary numbers of a question being inserted and are never moved.
    struct FrageWerte {
        int nr = 0;
        QChar typ = QLatin1Char('f');
        int itemcount = 1;
        int minS = 1, maxS = 4;
        int Stellen = 0;        // decimals, stored for type m only
        double minw = 0, maxW = 0;
        QString FrageText, Kurztext, items, shortitems, Ueberschrift, Anleitung, Kommentar;
        QString noSkalaCaption;
        int SpMass = 300;
        bool sonstiges = false, noCenter = false, descending = false, mandatory = false;
        QString dropdowntxt;
    };
    // Appends a question record numbered w.nr (moving an occupying question and those after it up
    // by one); returns its RefNrQ, 0 on failure (LastError()).
    int FrageAnhaengen(const FrageWerte& w);
    // A blank free-text question numbered nr with the given status; its answer columns are added
    // when the answers database exists. Returns the RefNrQ.
    int AppendNewQuestion(int nr, int status);
    // Inserts a blank question as number nr + 1; returns nr + 1, or 0 on failure.
    int InsertNewQuestionAfter(int nr, int status);
    void FragenVerschieben_abNr(int nr);
    bool RenumberQuestions(int start, int betrag);
    // Group numbers after an insert (delta +1) or delete (delta -1) at number a; g and sm: group and
    // column measure of a deleted question (0 after an insert).
    void GruppenAnpassen(int a, int g, int sm, int d);
    // Deletes the question TableF stands on, with its answer columns; TableF then stands on the
    // question that took its number (or the last one).
    bool AktFrageLoeschen();
    bool FrageLoeschen(int refNr);
    void RenumberQuestion(int refNr, int neu);
    void AfterRenumQuests();
    void SetNrOfInserted(int neunr);
    void renumberSegments(int start, int betrag);
    bool updateFrage(int nr, const QString& feld, const QVariant& wert);
    bool updateShortItems(int nr, const QStringList& text);
    bool updateShortItemsAsstring(int nr, const QString& s);
    bool KommentarErgaenzen(int nr, const QString& komment);
    void DecNrsAfter(int pos);
    // Jump markers ("->", "-->") behind item texts.
    static QString SprungpfeilAbschneiden(const QString& text);
    void SprungpfeileEntfernen();
    void SprungInfosZuruecksetzen();

    // Computed variables (question records after the questions, Variable = 1, 2, ...).
    int VariableAnlegen(int nr, QChar typ, int itemcount, int min, int max, const QStringList& items,
                        const QString& aName, const QString& mitglieder, const QString& vorschrift);
    bool VariableHolen(int k, QString& aName, QString& mitglieder, QString& vorschrift);
    void setVariablenAnzahl(int n);
    int ZaehleVariablen();
    bool VariablenLoeschen();
    bool AlleVariablenEntfernen(const QString& fName);
    bool UnberechneteVariablen();

    // Answer marks (MX): 0 counted, 1 left out by a filter, -1 selected for deletion, -2 removed by
    // the random selection of the weighting. An empty mark counts as 0. Every operation over all
    // records runs as SQL in one transaction.
    bool ResetMarkierung();
    // Deletes the records selected for deletion (mark -1 or -2) with their free texts and compacts
    // the answers database; never records with mark 0, an empty mark or a filter mark.
    bool DeleteMarkierteDaten();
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
    bool Antwortenimportieren(const QStringList& tl, const QString& struktur, QChar separator = QLatin1Char(';'));
    // Marks `weg` records drawn at random among those whose answer to feature nr1 is wertA (and,
    // when nr2 > 0, whose answer to feature nr2 is wertB) with -2. 0 done, 1 cancelled
    // (wichtAbbruch), 2 not enough records (wichtAbbruch set).
    int randomraus(int nr1, int nr2, int wertA, int wertB, int weg);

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

    // Clean-up, version adjustment, filters.
    bool DatenbankenBereinigen(bool stumm);
    void VersionsAnpassungen();
    void SpruengeInAntwortenUebertragen();
    void SpruengeAusAntwortenUebertragen();
    bool DatumsFilterSetzen(const QDate& von, const QDate& bis);
    QString DatumsLesen();
    bool CheckSkalenNullFehler(QString& fehlerliste);
    bool AlleFilterLoeschen();
    bool PCNamenAlsFrageHinzu();
    bool AntwortenDateiAnlegen(const QString& fname);
    // The graphics database is not used: these keep their callers working and do nothing.
    void GrafikDBGenerieren(const QString&, const QString&) {}
    void GrafikDBzuordnen(const QString&, const QString&) {}
    bool GrafikDBfuellen() { return false; }
    bool GrafikDBSaveDS(const QString&, int&, const QString&, const QString&, bool) { return false; }
    void GrafikinDBuebernehmen(int, const QString&, bool) {}

    // Info values, texts and numbers.
    bool GetInfoBool(const QString& name) { return GetInfoInt(name) != 0; }
    bool SetInfoBool(const QString& name, bool value) { return SetInfoInt(name, value ? 1 : 0); }
    QString GetAppendix() { return GetInfoMemo(QStringLiteral("appendix")); }
    bool SetAppendix(const QString& s) { return SetInfoMemo(QStringLiteral("appendix"), s); }
    bool SetFormularStatus(int status) { return SetInfoInt(QStringLiteral("status"), status); }
    QString wwwServer() { return GetInfo(QStringLiteral("wwwserver")); }
    bool SetwwwServer(const QString& s) { return SetInfo(QStringLiteral("wwwserver"), s); }
    QString SonstigeTexte();
    bool SetSonstigeTexte(const QString& value);
    int TanWdhRefNr();
    bool TANWdhInfo(bool einsetzen);
    // The last scan number; 50000 when none was given yet.
    int LastScanNr();
    bool mitFreiTexten();

    // Sections and jumps.
    void AllesAbschnitteAus(const QString& wort);
    void AllesAbschnitteEin(const QString& wort);
    bool ZwangsAbschnittBeiFrage1(const QString& s);
    bool isAbschnittprofrage();
    int AbschnittAnzahl();
    QString AbschnittListe();
    void Ueberschriftenauslesen(QStringList& tl, bool mitKurztext);
    void alleTexteAuslesen(QStringList& tl, int typwahl, bool mitKurztext);
    QString getSprungvorschlaege();
    void SprungInfosEinsetzen(int franr, const QString& items);
    void SprungInfosEntfernen(int franr);
    bool MitJavaDatumsfeld();

    // Read-outs.
    void FragebogenAuslesen(QStringList& tl);
    void MakeFragenliste(QStringList& tl, const QString& frTypen);
    QString GetVorbelegungsRefNrn(const QString& vorbelegungsfragen);
    static QString GetVorbelegungsFraNrn(const QString& vorbelegungsfragen);
    int GetlastAntRef();
    bool CompactFragenDB();
    void GetKennListen(QStringList& l, QStringList& gl, QStringList& bl);
    void updateGruppen(const QStringList& gl, const QStringList& breitenliste);
    QString GetlastItem(int nr);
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
