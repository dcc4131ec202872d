// TTableForm, the survey database module every program calls: one facade over the units that do the
// work, each in its own header. The facade keeps the module's given names; every member below
// forwards to the unit named in its section heading (and in its body), so a member's unit is found
// from its name here. New code may also call a unit directly through its accessor.
//
// The units share one TSurveyFiles (connections, file names, lock, counts, question list); each
// unit reaches the others it needs through references given at construction. In the order below
// a unit calls only those above it, with one exception: the schema unit hands the form options
// file of a new or converted survey to the side lists.
//
// Messages to the user go through AskUser(); failures are also kept as an error text (LastError()).
#pragma once
#include "common/surveydb/answermarks.h"
#include "common/surveydb/openanswers.h"
#include "common/surveydb/questionediting.h"
#include "common/surveydb/sidelists.h"
#include "common/surveydb/structurestrings.h"
#include "common/surveydb/surveyanswers.h"
#include "common/surveydb/surveycleanup.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyinfo.h"
#include "common/surveydb/surveyopening.h"
#include "common/surveydb/surveyquestions.h"
#include "common/surveydb/surveytables.h"
#include "common/surveydb/surveytexts.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// Holds the units by value and passes each call on with its arguments unchanged, so the facade
// adds no state of its own: what a member reads or changes lives in a unit. Some members are not
// functions but references into a unit, and writing to one changes that unit at once. Each later
// unit is handed fSurveyFiles at construction, which is how a change made through one unit becomes
// visible to the others. The declaration order of the units is therefore part of the design and
// must not be sorted or regrouped.
class TTableForm {
    // The units, in the order they are built.
    TSurveyFiles fSurveyFiles;
    // The one unit that refers forward: it keeps its place near the top because the units below
    // need the tables, yet it is handed fSideLists, which is built four places later. At
    // destruction fSideLists is gone before this unit, so the TSurveyTables destructor must not
    // reach for it either.
    TSurveyTables fSurveyTables;
    TSurveyQuestions fSurveyQuestions;
    TStructureStrings fStructureStrings;
    TSurveyInfo fSurveyInfo;
    // Stands after fStructureStrings because its constructor takes that unit. Moving it up beside
    // fSurveyTables would remove one forward reference and create another.
    TSideLists fSideLists;
    TSurveyAnswers fSurveyAnswers;
    // Takes fSurveyAnswers, so editing a question can reach the stored answers as well. The
    // reverse path does not exist: the answers unit is not given this one.
    TQuestionEditing fQuestionEditing;
    TOpenAnswers fOpenAnswers;
    TAnswerMarks fAnswerMarks;
    TSurveyCleanup fSurveyCleanup;
    TSurveyTexts fSurveyTexts;
    // Built last because it is handed fOpenAnswers and fSurveyCleanup, which in turn rest on most
    // of the units above. No unit is given a reference to this one, so none of them can open a
    // survey by calling back into it.
    TSurveyOpening fSurveyOpening;

public:
    TTableForm();
    // Virtual, so that a program may derive its own module from this class and still delete it
    // correctly through a TTableForm pointer such as TableForm.
    virtual ~TTableForm();
    // The units hold references to their siblings, and the facade holds references into its own
    // units. A memberwise copy would keep pointing into the source object and dangle once that is
    // destroyed, so copying is ruled out at compile time.
    TTableForm(const TTableForm&) = delete;
    TTableForm& operator=(const TTableForm&) = delete;

    // The units themselves.
    TSurveyFiles& Files() { return fSurveyFiles; }
    // The accessors return the live unit, not a copy. Calls through the facade and calls through
    // the unit can be mixed freely, since both work on the same object; the reference is valid as
    // long as this TTableForm exists, so it must not be kept when the main program replaces
    // TableForm.
    TSurveyTables& Tables() { return fSurveyTables; }
    TSurveyQuestions& Questions() { return fSurveyQuestions; }
    TStructureStrings& Strings() { return fStructureStrings; }
    TSurveyInfo& Info() { return fSurveyInfo; }
    TSideLists& Lists() { return fSideLists; }
    TSurveyAnswers& Answers() { return fSurveyAnswers; }
    TQuestionEditing& Editing() { return fQuestionEditing; }
    TOpenAnswers& OpenAnswers() { return fOpenAnswers; }
    TAnswerMarks& Marks() { return fAnswerMarks; }
    TSurveyCleanup& Cleanup() { return fSurveyCleanup; }
    TSurveyTexts& Texts() { return fSurveyTexts; }
    TSurveyOpening& Opening() { return fSurveyOpening; }

    // ---------------------------------------------------------------- TSurveyFiles (surveyfiles.h)
    SqlDatabase& FragenDB() { return fSurveyFiles.FragenDB(); }
    SqlDatabase& AntwortenDB() { return fSurveyFiles.AntwortenDB(); }
    void SetFragebogenDateiName(const QString& qdfPath) { fSurveyFiles.SetFragebogenDateiName(qdfPath); }
    // The default for quiet is fixed here: a call without an argument passes false explicitly, so
    // a different default in TSurveyFiles would not reach callers of the facade. The same holds
    // for the other default arguments in this class.
    bool FragenDBConnect(bool quiet = false) { return fSurveyFiles.FragenDBConnect(quiet); }
    void FragenDBDisconnect() { fSurveyFiles.FragenDBDisconnect(); }
    // A const member can call only const methods of a unit, because the units are held by value
    // and become const together with the facade. Where a member below is not const, a caller with
    // a const TTableForm cannot use it, even if its name sounds like a plain query.
    bool FragenDBConnected() const { return fSurveyFiles.FragenDBConnected(); }
    bool AntwortenDBConnect() { return fSurveyFiles.AntwortenDBConnect(); }
    void AntwortenDBDisconnect() { fSurveyFiles.AntwortenDBDisconnect(); }
    bool AntwortenDBConnected() const { return fSurveyFiles.AntwortenDBConnected(); }
    void SetAntDateiName(const QString& qdaPath) { fSurveyFiles.SetAntDateiName(qdaPath); }
    QString GetFragebogenDateiName() const { return fSurveyFiles.GetFragebogenDateiName(); }
    QString GetFrageDateiName() const { return fSurveyFiles.GetFrageDateiName(); }
    QString GetAntDateiName() const { return fSurveyFiles.GetAntDateiName(); }
    QString GetAntwortenDateiName() const { return fSurveyFiles.GetAntwortenDateiName(); }
    QString GetConfigName() const { return fSurveyFiles.GetConfigName(); }
    QString GetFilterListName() const { return fSurveyFiles.GetFilterListName(); }
    QString TanDateiName() const { return fSurveyFiles.TanDateiName(); }
    QString FreieName() const { return fSurveyFiles.FreieName(); }
    QString GetFragebogenOrdner() const { return fSurveyFiles.GetFragebogenOrdner(); }
    QString GetFragebogenName() const { return fSurveyFiles.GetFragebogenName(); }
    QString GetfbgName() const { return fSurveyFiles.GetfbgName(); }
    bool GetFragenTableBenannt() const { return fSurveyFiles.GetFragenTableBenannt(); }
    QString SurveyFile(const QString& ext) const { return fSurveyFiles.SurveyFile(ext); }
    void SetPfad(const QString& folder) { fSurveyFiles.SetPfad(folder); }
    void SetTabelle(const QString& fileName) { fSurveyFiles.SetTabelle(fileName); }
    QString FreiAntDateiName() const { return fSurveyFiles.FreiAntDateiName(); }
    QString LastError() const { return fSurveyFiles.LastError(); }
    // The tables are aliases of the objects in fSurveyFiles, bound once when the facade is built,
    // after the units they point into. A cursor moved or a record changed through one of them is
    // moved or changed for the units too. Constness does not protect them: through a const
    // TTableForm they can still be modified, because a reference member does not pass const on to
    // its target.
    SqlTable& TableF{fSurveyFiles.TableF};
    SqlTable& tblInfo{fSurveyFiles.tblInfo};
    SqlTable& tblProps{fSurveyFiles.tblProps};
    SqlTable& TableA{fSurveyFiles.TableA};
    SqlTable& TableOA{fSurveyFiles.TableOA};
    SqlTable& tblEva{fSurveyFiles.tblEva};
    SqlTable& TableSks{fSurveyFiles.TableSks};
    SqlTable& tblSig{fSurveyFiles.tblSig};
    bool BefragungGeoeffnet() const { return fSurveyFiles.BefragungGeoeffnet(); }
    // Closing belongs to the files unit, while opening sits in TSurveyOpening at the end of the
    // class. Opening a survey draws on the answers, side lists and cleanup units, which must be
    // built first; closing is carried out by the unit that owns the connections.
    void BefragungSchliessen() { fSurveyFiles.BefragungSchliessen(); }
    void FragenDBSchliessen() { fSurveyFiles.FragenDBSchliessen(); }
    void AntwortenDBSchliessen() { fSurveyFiles.AntwortenDBSchliessen(); }
    // Static, so it can be called with no module in existence, for instance while TableForm is
    // still null. The file is named by the argument and not taken from an open survey. The error
    // pointer is optional; a caller that passes nothing gets just the bool.
    static bool TemporaerKopie(const QString& fileName, QString* error = nullptr) {
        return TSurveyFiles::TemporaerKopie(fileName, error);
    }
    static bool RueckgaengigVonKopie(const QString& fileName, QString* error = nullptr) {
        return TSurveyFiles::RueckgaengigVonKopie(fileName, error);
    }
    void LoescheTempDateien() { fSurveyFiles.LoescheTempDateien(); }
    bool isField(const QString& table, const QString& field) { return fSurveyFiles.isField(table, field); }
    bool TestwriteTableF() { return fSurveyFiles.TestwriteTableF(); }
    // Gives write access to the one question list all units share. Changes are seen by them
    // immediately, without any call to announce the change; the const overload below serves
    // callers that just read.
    TFragenliste& Fragenliste() { return fSurveyFiles.Fragenliste(); }
    const TFragenliste& Fragenliste() const { return fSurveyFiles.Fragenliste(); }
    void FragenLoeschen() { fSurveyFiles.FragenLoeschen(); }
    bool UpdateFrageanzahl(bool neuIndex = true) { return fSurveyFiles.UpdateFrageanzahl(neuIndex); }
    void SetFragenIndex(bool setzen) { fSurveyFiles.SetFragenIndex(setzen); }
    int HoleVariablenAnzahl() { return fSurveyFiles.HoleVariablenAnzahl(); }
    void MakeAntFeldListe() { fSurveyFiles.MakeAntFeldListe(); }
    // Returns a reference, so a caller that needs the field names as they are now has to copy the
    // list before calling anything that rebuilds it.
    const QStringList& AntFelder() const { return fSurveyFiles.AntFelder(); }
    QString markFeld() const { return fSurveyFiles.markFeld(); }
    bool zurueckgenommen() const { return fSurveyFiles.zurueckgenommen(); }
    void SetZurueckgenommen(bool value) { fSurveyFiles.SetZurueckgenommen(value); }
    // The counts are writable aliases as well. An assignment here reaches the shared count
    // directly and runs no code of the unit, so the caller is responsible for keeping the number
    // in step with the question list.
    int& fFrageAnzahl{fSurveyFiles.fFrageAnzahl};
    int& fMerkmalAnzahl{fSurveyFiles.fMerkmalAnzahl};
    int& fVariablenAnzahl{fSurveyFiles.fVariablenAnzahl};
    int FrageAnzahl() const { return fSurveyFiles.FrageAnzahl(); }
    int MerkmalAnzahl() const { return fSurveyFiles.MerkmalAnzahl(); }

    // ---------------------------------------------------------------- TSurveyTables (surveytables.h)
    bool FragebogenNeu(const QString& qdfPath, bool plusErsteFrage) {
        return fSurveyTables.FragebogenNeu(qdfPath, plusErsteFrage);
    }
    bool CreateTableF() { return fSurveyTables.CreateTableF(); }
    bool CreateTableInfo(const QString& fileName) { return fSurveyTables.CreateTableInfo(fileName); }
    bool CreateTableProps() { return fSurveyTables.CreateTableProps(); }
    bool CreateTablePictures() { return fSurveyTables.CreateTablePictures(); }
    bool CreateTablePictureList() { return fSurveyTables.CreateTablePictureList(); }
    bool AntwortenNeu(const QString& qdaPath, int felder) {
        return fSurveyTables.AntwortenNeu(qdaPath, felder);
    }
    bool CreateTableA(int felder) { return fSurveyTables.CreateTableA(felder); }
    bool CreateTableOA() { return fSurveyTables.CreateTableOA(); }
    bool CreateTableEva() { return fSurveyTables.CreateTableEva(); }
    bool CreateTableSignatur(const QString& suiteVersion) {
        return fSurveyTables.CreateTableSignatur(suiteVersion);
    }
    QString CheckSignatur() { return fSurveyTables.CheckSignatur(); }
    bool CreateSkalenStartTable() { return fSurveyTables.CreateSkalenStartTable(); }
    bool FillSkalenStartTable() { return fSurveyTables.FillSkalenStartTable(); }
    bool DeleteSkalenStartTable() { return fSurveyTables.DeleteSkalenStartTable(); }
    bool FreiAntwortFelderAnlegen(const QStringList& entries) {
        return fSurveyTables.FreiAntwortFelderAnlegen(entries);
    }
    // refNrQ and laenge are both int and stand side by side, so swapped arguments compile without
    // a warning.
    bool FreiAntwortFeldAnlegen(int refNrQ, int laenge, QChar art) {
        return fSurveyTables.FreiAntwortFeldAnlegen(refNrQ, laenge, art);
    }
    // Without an argument the unit receives an empty file name. It is the unit that interprets
    // this; the facade does not put in a name of its own.
    void CheckNeueFelder(const QString& settingsFile = {}) { fSurveyTables.CheckNeueFelder(settingsFile); }
    bool AddStringField(const QString& table, const QString& name, int size) {
        return fSurveyTables.AddStringField(table, name, size);
    }
    bool AddBoolField(const QString& table, const QString& name) {
        return fSurveyTables.AddBoolField(table, name);
    }
    // The third argument is a value here and in AddFloatField(), but a size in AddStringField().
    // AddIntField(t, n, 20) therefore hands over the value 20, while AddStringField(t, n, 20)
    // hands over the size 20.
    bool AddIntField(const QString& table, const QString& name, int value) {
        return fSurveyTables.AddIntField(table, name, value);
    }
    bool AddFloatField(const QString& table, const QString& name, double value) {
        return fSurveyTables.AddFloatField(table, name, value);
    }

    // ---------------------------------------------------------------- TSurveyQuestions (surveyquestions.h)
    bool FragenEinlesen(bool kurzTexte) { return fSurveyQuestions.FragenEinlesen(kurzTexte); }
    void TFrageUpdate(int nr) { fSurveyQuestions.TFrageUpdate(nr); }
    int GotoFrage(int nr) { return fSurveyQuestions.GotoFrage(nr); }
    int GotoMerkmal(int nr) { return fSurveyQuestions.GotoMerkmal(nr); }
    // A question has two integers that must be kept apart: its number, which renumbering changes,
    // and its reference number, by which RenumberQuestion() still finds it. A question moved from
    // number 3 to number 5 may keep reference number 12 throughout. Both are plain int, so the
    // compiler does not notice when one is passed for the other; the parameter names nr and refNr
    // are the guide.
    int GetFrageRefNr(int nr) { return fSurveyQuestions.GetFrageRefNr(nr); }
    // Not the exact mirror of GetFrageRefNr(): that one returns an int, this one takes text, so
    // the result of the first cannot be fed straight back.
    int GetFrageNrFromRef(const QString& antFeld) { return fSurveyQuestions.GetFrageNrFromRef(antFeld); }
    QString FrageNrList2RefNrList(const QString& nummern) {
        return fSurveyQuestions.FrageNrList2RefNrList(nummern);
    }
    QString RefNrList2FrageNrList(const QString& felder) {
        return fSurveyQuestions.RefNrList2FrageNrList(felder);
    }
    QString GetItemShort(int index, bool kurz) { return fSurveyQuestions.GetItemShort(index, kurz); }
    static QString ItemTextBereinigen(const QString& text) {
        return TSurveyQuestions::ItemTextBereinigen(text);
    }
    QString GetFrageText(int nr) { return fSurveyQuestions.GetFrageText(nr); }
    QString GetFrageLangText(int nr) { return fSurveyQuestions.GetFrageLangText(nr); }
    QStringList GetShortItems(int nr) { return fSurveyQuestions.GetShortItems(nr); }
    QString GetAntwortItems(int nr) { return fSurveyQuestions.GetAntwortItems(nr); }
    int filterZuFragenHinzu(const QString& filterliste) {
        return fSurveyQuestions.filterZuFragenHinzu(filterliste);
    }
    bool GibtsKopplungen() const { return fSurveyQuestions.GibtsKopplungen(); }
    // The name differs from the unit's own: the call goes to TSurveyQuestions::FelderLesen(), so a
    // search for FragenFelderLesen in the unit's header does not lead to it. The callback type
    // comes from the unit, and fehler may be left out when the bool is enough.
    bool FragenFelderLesen(const QStringList& felder, int bis, const TSurveyQuestions::FelderSatz& satz,
                           QString* fehler = nullptr) {
        return fSurveyQuestions.FelderLesen(felder, bis, satz, fehler);
    }
    bool HatBloecke(const QString& typen, int bis) { return fSurveyQuestions.HatBloecke(typen, bis); }
    // These lists and the settings after them are open to callers as references into
    // fSurveyQuestions. Assigning to one replaces the text that unit holds, so a caller wanting to
    // work on a changed version should copy the string first.
    QString& ZwangListe{fSurveyQuestions.ZwangListe};
    QString& DropdownListe{fSurveyQuestions.DropdownListe};
    QString& NurlesenListe{fSurveyQuestions.NurlesenListe};
    QString& HiddenListe{fSurveyQuestions.HiddenListe};
    QString& SliderListe{fSurveyQuestions.SliderListe};
    QString& SliderWertListe{fSurveyQuestions.SliderWertListe};
    QString& SliderLabelListe{fSurveyQuestions.SliderLabelListe};
    int& fFelderZahl{fSurveyQuestions.fFelderZahl};
    int& GroupOfFollower{fSurveyQuestions.GroupOfFollower};
    int& GroupOfPredecessor{fSurveyQuestions.GroupOfPredecessor};
    QString& Vorbelegungsnummern{fSurveyQuestions.Vorbelegungsnummern};
    QString& Vorbelegungen{fSurveyQuestions.Vorbelegungen};

    // ---------------------------------------------------------------- TStructureStrings (structurestrings.h)
    QString GetStrukturString() const { return fStructureStrings.GetStrukturString(); }
    // Despite the similar names, this and GetStrukturString() call two different methods of the
    // unit, and HoleStrukturString() is a third that takes a path. They should not be exchanged
    // for one another without comparing them in the unit.
    QString StrukturString() const { return fStructureStrings.StrukturString(); }
    QString HoleStrukturString(const QString& path) { return fStructureStrings.HoleStrukturString(path); }
    QString TypenString() const { return fStructureStrings.TypenString(); }
    QString GetItemcounterString() const { return fStructureStrings.GetItemcounterString(); }
    QString GetMaxWerteString() { return fStructureStrings.GetMaxWerteString(); }
    QString GetMinSkalenString() { return fStructureStrings.GetMinSkalenString(); }
    QString MaxSkalenString() { return fStructureStrings.MaxSkalenString(); }
    QString ItemCountString() { return fStructureStrings.ItemCountString(); }
    QString SkalenUmkehrString() { return fStructureStrings.SkalenUmkehrString(); }
    QString OhneNullString() { return fStructureStrings.OhneNullString(); }
    QString GetExtTypenString() { return fStructureStrings.GetExtTypenString(); }
    QString MacheTypString(bool mitVariablen) { return fStructureStrings.MacheTypString(mitVariablen); }
    QString MacheZusatzTypString() { return fStructureStrings.MacheZusatzTypString(); }
    void SetKoppelTypen(const QString& letters) { fStructureStrings.SetKoppelTypen(letters); }
    QString KoppelTypen() const { return fStructureStrings.KoppelTypen(); }
    int LiesIntWert(int nr, const QString& field) { return fStructureStrings.LiesIntWert(nr, field); }
    // The items come back in the caller's own list, which the unit changes in place. The append
    // flag is passed on as given, so a list used for several questions depends on it being set
    // correctly.
    void LiesItems(int nr, QStringList& list, bool append) { fStructureStrings.LiesItems(nr, list, append); }
    int LiesItemcount(int nr) { return fStructureStrings.LiesItemcount(nr); }
    int LiesSkalenMinimum(int nr) { return fStructureStrings.LiesSkalenMinimum(nr); }
    int LiesSkalenMaximum(int nr) { return fStructureStrings.LiesSkalenMaximum(nr); }
    // The question number is passed as text here, unlike the int used by the Lies members above,
    // so a caller holding a number has to convert it first.
    int GetDropdownListenPos(const QString& text, const QString& frageNr) {
        return fStructureStrings.GetDropdownListenPos(text, frageNr);
    }
    QString GetDropdownWert(int pos) { return fStructureStrings.GetDropdownWert(pos); }
    static QString GetDropListe(const QStringList& lines) { return TStructureStrings::GetDropListe(lines); }
    bool GetGruppierungsFeld() { return fStructureStrings.GetGruppierungsFeld(); }
    void SetGruppierungsFeld(bool flag) { fStructureStrings.SetGruppierungsFeld(flag); }
    QString GetGruppenBeschreibung() { return fStructureStrings.GetGruppenBeschreibung(); }
    // Works on its argument without an instance, in contrast to GetGruppenBeschreibung() and
    // SetGruppenBeschreibung(), which go through the unit.
    static QString GruppenPaare(const QString& text) { return TStructureStrings::GruppenPaare(text); }
    void SetGruppenBeschreibung(const QString& text) { fStructureStrings.SetGruppenBeschreibung(text); }
    QString GruppenTextLesen(int nr) { return fStructureStrings.GruppenTextLesen(nr); }
    void GruppenTextSpeichern(int nr, const QString& text) {
        fStructureStrings.GruppenTextSpeichern(nr, text);
    }
    void GruppenStateChange(int nr, QChar typ, const QString& state) {
        fStructureStrings.GruppenStateChange(nr, typ, state);
    }

    // ---------------------------------------------------------------- TSurveyInfo (surveyinfo.h)
    int GetInfoInt(const QString& name) { return fSurveyInfo.GetInfoInt(name); }
    QString GetInfoMemo(const QString& name) { return fSurveyInfo.GetInfoMemo(name); }
    QString GetInfo(const QString& name) { return fSurveyInfo.GetInfo(name); }
    // The setters report failure through their bool, but GetInfoInt() has just its int to return.
    // A caller cannot tell from a returned number alone whether the entry was there, so a value
    // that matters should not be judged by its result without knowing what the unit returns for a
    // missing name.
    bool SetInfoInt(const QString& name, int value) { return fSurveyInfo.SetInfoInt(name, value); }
    bool SetInfoMemo(const QString& name, const QString& text) { return fSurveyInfo.SetInfoMemo(name, text); }
    bool SetInfo(const QString& name, const QString& text) { return fSurveyInfo.SetInfo(name, text); }
    // The name of the data collection point the survey is registered on (info "wwwserver").
    bool setWWWServer(const QString& name) { return fSurveyInfo.SetInfo(QStringLiteral("wwwserver"), name); }
    int GetFormularStatus() { return fSurveyInfo.GetFormularStatus(); }
    bool WebZeitStempelExists() { return fSurveyInfo.WebZeitStempelExists(); }
    bool GetInfoBool(const QString& name) { return fSurveyInfo.GetInfoBool(name); }
    bool SetInfoBool(const QString& name, bool value) { return fSurveyInfo.SetInfoBool(name, value); }
    QString GetAppendix() { return fSurveyInfo.GetAppendix(); }
    bool SetAppendix(const QString& s) { return fSurveyInfo.SetAppendix(s); }
    bool SetFormularStatus(int status) { return fSurveyInfo.SetFormularStatus(status); }
    QString wwwServer() { return fSurveyInfo.wwwServer(); }
    // Differs from setWWWServer() in more than its spelling: this one calls the unit's own setter,
    // the other writes the entry "wwwserver" through the general SetInfo(). If that key is ever
    // renamed, the literal in setWWWServer() has to change along with the unit.
    bool SetwwwServer(const QString& s) { return fSurveyInfo.SetwwwServer(s); }

    // ---------------------------------------------------------------- TSideLists (sidelists.h)
    bool ExtractList(const QString& table, const QString& kind) {
        return fSideLists.ExtractList(table, kind);
    }
    void ExtractEvaLists() { fSideLists.ExtractEvaLists(); }
    void ExtractPropsLists() { fSideLists.ExtractPropsLists(); }
    bool ImportList(const QString& table, const QString& kind, bool loeschen) {
        return fSideLists.ImportList(table, kind, loeschen);
    }
    void ImportEvaLists(bool loeschen) { fSideLists.ImportEvaLists(loeschen); }
    // Reports whether the import worked, whereas ImportEvaLists() returns nothing. A caller of the
    // latter has to look at LastError() or at the data to learn of a failure.
    bool ImportPropsLists(bool loeschen) { return fSideLists.ImportPropsLists(loeschen); }
    void ListenDateiLoeschen(const QString& kind) { fSideLists.ListenDateiLoeschen(kind); }
    void DeleteListFile(const QString& kind) { fSideLists.DeleteListFile(kind); }
    void DeleteEvaLists() { fSideLists.DeleteEvaLists(); }
    // A second name for DeleteEvaLists(): both run the same method of the side lists unit, so a
    // change to that method reaches the callers of either name.
    void DeleteEvaListFiles() { fSideLists.DeleteEvaLists(); }
    void DeleteAuswertlist() { fSideLists.DeleteAuswertlist(); }
    bool AuswertungenDa() { return fSideLists.AuswertungenDa(); }
    void AuswertungenLoeschen() { fSideLists.AuswertungenLoeschen(); }
    void AuswertungenAnpassen(const QString& feldliste) { fSideLists.AuswertungenAnpassen(feldliste); }
    void FilterListImport() { fSideLists.FilterListImport(); }
    bool CreateAuswertDB() { return fSideLists.CreateAuswertDB(); }
    void CloseAuswertDB() { fSideLists.CloseAuswertDB(); }
    QString AddAwtMerkmale(const QString& ds) { return fSideLists.AddAwtMerkmale(ds); }
    bool AddAwtItems(const QString& ds) { return fSideLists.AddAwtItems(ds); }

    // ---------------------------------------------------------------- TSurveyAnswers (surveyanswers.h)
    void MakeAntDatei(const QString& path, int felder) { fSurveyAnswers.MakeAntDatei(path, felder); }
    void ForceAntDatei(const QString& path, int felder) { fSurveyAnswers.ForceAntDatei(path, felder); }
    void DeleteAntDatei(const QString& path) { fSurveyAnswers.DeleteAntDatei(path); }
    bool OpenAntDatei(const QString& qdfPath, int felder) {
        return fSurveyAnswers.OpenAntDatei(qdfPath, felder);
    }
    void ErweitereAntDatei(int a0) { fSurveyAnswers.ErweitereAntDatei(a0); }
    void EinfuegenInAntDatei(int a0) { fSurveyAnswers.EinfuegenInAntDatei(a0); }
    void EinfuegenFreiAntworten(int a0) { fSurveyAnswers.EinfuegenFreiAntworten(a0); }
    void UpdateAnswerField(int refNr, bool offeneAnt) { fSurveyAnswers.UpdateAnswerField(refNr, offeneAnt); }
    bool ErweitereAntwortenUmEins(int refNrQ) { return fSurveyAnswers.ErweitereAntwortenUmEins(refNrQ); }
    // Takes the reference number, as do the two members after it, while LoescheAusAntDatei()
    // further down takes the question number. If question 3 has reference number 12, this call
    // needs 12 and that one needs 3; the wrong one of the two still compiles and addresses another
    // question.
    bool LoescheAntwortfeld(int refNrQ) { return fSurveyAnswers.LoescheAntwortfeld(refNrQ); }
    bool LoescheFreiAntwortFeld(int refNrQ) { return fSurveyAnswers.LoescheFreiAntwortFeld(refNrQ); }
    void LoescheSkalenstartfeld(int refNrQ) { fSurveyAnswers.LoescheSkalenstartfeld(refNrQ); }
    bool LoescheFreiAntworten(int refNrQ) { return fSurveyAnswers.LoescheFreiAntworten(refNrQ); }
    bool LoescheAusAntDatei(int frageNr) { return fSurveyAnswers.LoescheAusAntDatei(frageNr); }
    int FindMaxDatasetNr(int start) { return fSurveyAnswers.FindMaxDatasetNr(start); }
    void ApplyDatasetNrs() { fSurveyAnswers.ApplyDatasetNrs(); }
    bool CompactAntwortenDB() { return fSurveyAnswers.CompactAntwortenDB(); }
    int GetAntwortAnzahl() { return fSurveyAnswers.GetAntwortAnzahl(); }
    // The default makes a bare call ask with a minimum of 1. A caller that needs more records, say
    // 30 for an evaluation, passes that number instead of counting separately.
    bool AntwortenDa(int minimum = 1) { return fSurveyAnswers.AntwortenDa(minimum); }
    bool GetAntVarAuswertDa() { return fSurveyAnswers.GetAntVarAuswertDa(); }
    int NurAuswertungDa(const QString& path) { return fSurveyAnswers.NurAuswertungDa(path); }
    // Returns an int like NurAuswertungDa(), CheckValid() and FragebogenValid(), not a bool as the
    // names suggest. Used directly in a condition, every nonzero result counts as true and any
    // difference between the codes is lost.
    int AuswertungDa(const QString& path) { return fSurveyAnswers.AuswertungDa(path); }
    void UpdateInfos() { fSurveyAnswers.UpdateInfos(); }
    int FragebogenValid() { return fSurveyAnswers.FragebogenValid(); }
    int CheckValid() { return fSurveyAnswers.CheckValid(); }
    int holeDatenquellen() { return fSurveyAnswers.holeDatenquellen(); }
    int GetLastBogenNr() { return fSurveyAnswers.GetLastBogenNr(); }
    void SetLastBogenNr(int n) { fSurveyAnswers.SetLastBogenNr(n); }
    // Writes through the answers unit, but the matching reader LastScanNr() belongs to
    // TSurveyTexts. A change to how this number is kept has to cover both units.
    void SetLastScanNr(int n) { fSurveyAnswers.SetLastScanNr(n); }

    // ---------------------------------------------------------------- TQuestionEditing (questionediting.h)
    using FrageWerte = TQuestionEditing::FrageWerte;
    int FrageAnhaengen(const FrageWerte& w) { return fQuestionEditing.FrageAnhaengen(w); }
    int AppendNewQuestion(int nr, int status) { return fQuestionEditing.AppendNewQuestion(nr, status); }
    int InsertNewQuestionAfter(int nr, int status) {
        return fQuestionEditing.InsertNewQuestionAfter(nr, status);
    }
    void FragenVerschieben_abNr(int nr) { fQuestionEditing.FragenVerschieben_abNr(nr); }
    // One letter separates this from RenumberQuestion(), and both take two ints. Here they are a
    // starting number and an amount; there they are the reference number of one question and its
    // new number.
    bool RenumberQuestions(int start, int betrag) {
        return fQuestionEditing.RenumberQuestions(start, betrag);
    }
    // Four ints in a row, passed on in the same order. Nothing in the types guards against a swap,
    // so compare a call with the parameter list of the unit.
    void GruppenAnpassen(int a, int g, int sm, int d) { fQuestionEditing.GruppenAnpassen(a, g, sm, d); }
    // Has no parameter, so the question it deletes is determined by the state of the units at the
    // time of the call. Where the question is known, FrageLoeschen() names it by reference number
    // and does not depend on what was done before.
    bool AktFrageLoeschen() { return fQuestionEditing.AktFrageLoeschen(); }
    bool FrageLoeschen(int refNr) { return fQuestionEditing.FrageLoeschen(refNr); }
    void RenumberQuestion(int refNr, int neu) { fQuestionEditing.RenumberQuestion(refNr, neu); }
    void AfterRenumQuests() { fQuestionEditing.AfterRenumQuests(); }
    void SetNrOfInserted(int neunr) { fQuestionEditing.SetNrOfInserted(neunr); }
    void renumberSegments(int start, int betrag) { fQuestionEditing.renumberSegments(start, betrag); }
    // The value travels as a QVariant, so neither the field name nor the type of the value is
    // checked at compile time. A misspelt field shows up at run time at the earliest, which makes
    // the returned bool worth testing.
    bool updateFrage(int nr, const QString& feld, const QVariant& wert) {
        return fQuestionEditing.updateFrage(nr, feld, wert);
    }
    bool updateShortItems(int nr, const QStringList& text) {
        return fQuestionEditing.updateShortItems(nr, text);
    }
    bool updateShortItemsAsstring(int nr, const QString& s) {
        return fQuestionEditing.updateShortItemsAsstring(nr, s);
    }
    bool KommentarErgaenzen(int nr, const QString& komment) {
        return fQuestionEditing.KommentarErgaenzen(nr, komment);
    }
    void DecNrsAfter(int pos) { fQuestionEditing.DecNrsAfter(pos); }
    bool EinzigeFrageAnnehmen() { return fQuestionEditing.EinzigeFrageAnnehmen(); }
    bool BlockAufloesen(int gruppe) { return fQuestionEditing.BlockAufloesen(gruppe); }
    bool BlockAntwortenUebernehmen(int refNr, int gruppe) {
        return fQuestionEditing.BlockAntwortenUebernehmen(refNr, gruppe);
    }
    // Number and block are set in one call. The arguments run reference number, new number, group;
    // BlockAntwortenUebernehmen() has the group in second place, so its argument list cannot be
    // extended by simply adding a number at the end.
    bool NummerUndBlockSetzen(int refNr, int nr, int gruppe) {
        return fQuestionEditing.NummerUndBlockSetzen(refNr, nr, gruppe);
    }
    // Source first, then target, both as reference numbers. Reversed arguments compile and would
    // overwrite the question meant to be copied.
    bool FrageInhaltKopieren(int quelleRef, int zielRef) { return fQuestionEditing.FrageInhaltKopieren(quelleRef, zielRef); }
    using FrageTexte = TQuestionEditing::FrageTexte;
    bool FragenTexteSchreiben(const QList<FrageTexte>& texte) { return fQuestionEditing.FragenTexteSchreiben(texte); }
    // Both results come back through the caller's lists; the bool says whether they can be used.
    // The order is references, then numbers, the same order in which FragenNummernSetzen() expects
    // its first two lists.
    bool FragenNummernLesen(QList<int>& refs, QList<int>& nummern) {
        return fQuestionEditing.FragenNummernLesen(refs, nummern);
    }
    // Wants the old numbers as well as the new ones. Since alt and neu have the same type,
    // exchanging them compiles and asks for the opposite renumbering.
    bool FragenNummernSetzen(const QList<int>& refs, const QList<int>& alt, const QList<int>& neu) {
        return fQuestionEditing.FragenNummernSetzen(refs, alt, neu);
    }
    static QString SprungpfeilAbschneiden(const QString& text) {
        return TQuestionEditing::SprungpfeilAbschneiden(text);
    }
    void SprungpfeileEntfernen() { fQuestionEditing.SprungpfeileEntfernen(); }
    void SprungInfosZuruecksetzen() { fQuestionEditing.SprungInfosZuruecksetzen(); }
    // itemcount, min and max are three adjacent ints. For five items on a scale from 1 to 7 the
    // call reads 5, 1, 7. The last three texts correspond to the three that VariableHolen()
    // returns through its reference parameters.
    int VariableAnlegen(int nr, QChar typ, int itemcount, int min, int max, const QStringList& items,
                        const QString& aName, const QString& mitglieder, const QString& vorschrift) {
        return fQuestionEditing.VariableAnlegen(nr, typ, itemcount, min, max, items, aName, mitglieder,
                                                vorschrift);
    }
    bool VariableHolen(int k, QString& aName, QString& mitglieder, QString& vorschrift) {
        return fQuestionEditing.VariableHolen(k, aName, mitglieder, vorschrift);
    }
    // The count can also be set by assigning to fVariablenAnzahl, but that changes just the shared
    // number and bypasses whatever the editing unit does here.
    void setVariablenAnzahl(int n) { fQuestionEditing.setVariablenAnzahl(n); }
    int ZaehleVariablen() { return fQuestionEditing.ZaehleVariablen(); }
    bool VariablenLoeschen() { return fQuestionEditing.VariablenLoeschen(); }
    bool AlleVariablenEntfernen(const QString& fName) {
        return fQuestionEditing.AlleVariablenEntfernen(fName);
    }
    bool UnberechneteVariablen() { return fQuestionEditing.UnberechneteVariablen(); }

    // ---------------------------------------------------------------- TOpenAnswers (openanswers.h)
    QString& fVorbelegungszeile{fOpenAnswers.fVorbelegungszeile};
    void LiesSatzFreiantworten(int antRef, QStringList& tl) {
        fOpenAnswers.LiesSatzFreiantworten(antRef, tl);
    }
    // The list is taken by non-const reference, so a temporary cannot be passed and the unit is
    // free to change the caller's list. Keep a copy if the lines are needed unchanged afterwards.
    bool SchreibSatzFreiantworten(int antRef, QStringList& lines) {
        return fOpenAnswers.SchreibSatzFreiantworten(antRef, lines);
    }
    QString LiesFreiantwort(int frageNr) { return fOpenAnswers.LiesFreiantwort(frageNr); }
    // Reading and writing are addressed differently: LiesFreiantwort() takes a question number,
    // this takes a field name.
    bool SchreibFreiAntwort(const QString& feld, const QString& s) {
        return fOpenAnswers.SchreibFreiAntwort(feld, s);
    }
    bool LoescheFreiAntwortDatensatz(int antRef) { return fOpenAnswers.LoescheFreiAntwortDatensatz(antRef); }
    void SetOACleared(bool value) { fOpenAnswers.SetOACleared(value); }
    bool isOACleared() { return fOpenAnswers.isOACleared(); }
    void FreieBereinigen() { fOpenAnswers.FreieBereinigen(); }
    QString SaveFreie2Fre(bool sichern, bool ohneNr, bool filtern, bool* geschrieben = nullptr) {
        return fOpenAnswers.SaveFreie2Fre(sichern, ohneNr, filtern, geschrieben);
    }
    // The flags do not match those of SaveFreie2Fre(): there the second means without numbers and
    // the third filters, here the second filters and the third means with numbers. To save with
    // numbers and with the filter, the first needs true, false, true and this one true, true,
    // true. HoleFreieAntworten() has yet another order, numbers before filter. Copying a flag list
    // from one call to another therefore changes its meaning silently.
    QString SaveFreie2FreSorted(bool sichern, bool filtern, bool nummeriert, bool* geschrieben = nullptr) {
        return fOpenAnswers.SaveFreie2FreSorted(sichern, filtern, nummeriert, geschrieben);
    }
    QString HoleFreieAntworten(int fnr, bool nummeriert, bool gefiltert) {
        return fOpenAnswers.HoleFreieAntworten(fnr, nummeriert, gefiltert);
    }
    QString HoleAntwortenliste(int fnr) { return fOpenAnswers.HoleAntwortenliste(fnr); }
    QString HoleAlleIntegerAntworten(int fnr, int stellen) {
        return fOpenAnswers.HoleAlleIntegerAntworten(fnr, stellen);
    }
    bool FreiAntwortfeldfuellen(const QString& feld, const QString& inhalt) {
        return fOpenAnswers.FreiAntwortfeldfuellen(feld, inhalt);
    }
    QString HoleAntwortbogen(int bogenNr) { return fOpenAnswers.HoleAntwortbogen(bogenNr); }
    QString AntwortbogenDateiName() const { return fOpenAnswers.AntwortbogenDateiName(); }
    bool erweiterePosListUmAntworten(int bogenNr) {
        return fOpenAnswers.erweiterePosListUmAntworten(bogenNr);
    }

    // ---------------------------------------------------------------- TAnswerMarks (answermarks.h)
    bool& wichtAbbruch{fAnswerMarks.wichtAbbruch};
    bool ResetMarkierung() { return fAnswerMarks.ResetMarkierung(); }
    // The vector is borrowed for the call: it stays the caller's and is taken as const. Its type
    // fits the list that randomrausZellen() can fill through gezogenAus, so a drawn list can be
    // handed over directly. A call without arguments passes 0, 0 and no list.
    bool DeleteMarkierteDaten(int ohneAntwort1 = 0, int ohneAntwort2 = 0,
                              const std::vector<qint64>* gezogen = nullptr) {
        return fAnswerMarks.DeleteMarkierteDaten(ohneAntwort1, ohneAntwort2, gezogen);
    }
    bool MarkiereOhneAntwort(int nr1, int nr2) { return fAnswerMarks.MarkiereOhneAntwort(nr1, nr2); }
    bool MarkiereAntwortByRef(int refNrA) { return fAnswerMarks.MarkiereAntwortByRef(refNrA); }
    bool MarkiereAntwortSatz(int nr) { return fAnswerMarks.MarkiereAntwortSatz(nr); }
    bool MarkiereNachFreiantList(int franr, const QStringList& markliste) {
        return fAnswerMarks.MarkiereNachFreiantList(franr, markliste);
    }
    bool SelektivAntwortenLoeschen(bool erhalteVariablen, int quellen) {
        return fAnswerMarks.SelektivAntwortenLoeschen(erhalteVariablen, quellen);
    }
    bool AlleAntwortenLoeschen(bool erhalteVariablen) {
        return fAnswerMarks.AlleAntwortenLoeschen(erhalteVariablen);
    }
    bool TanListeWiederherstellen() { return fAnswerMarks.TanListeWiederherstellen(); }
    double HoleAntwortWert(const QString& feld) { return fAnswerMarks.HoleAntwortWert(feld); }
    QString& SQLEdit{fAnswerMarks.SQLEdit};
    // Aliases of the owning pointers in fAnswerMarks. Either may be null, so test before use, and
    // resetting or reassigning one destroys the query it held, including for anyone who kept a raw
    // pointer to it.
    std::unique_ptr<SqlQuery>& Query1{fAnswerMarks.Query1};
    std::unique_ptr<SqlQuery>& Query2{fAnswerMarks.Query2};
    // Takes the owning pointer itself by reference, so the unit can replace the query while
    // ownership stays where the pointer lives. Query1, Query2 or a caller's own pointer will do.
    bool StartSQL(std::unique_ptr<SqlQuery>& query) { return fAnswerMarks.StartSQL(query); }
    bool macheSQLTabelle(const QString& liste) { return fAnswerMarks.macheSQLTabelle(liste); }
    bool SQLAbfrage(int nr1, int nr2, int bedingung) { return fAnswerMarks.SQLAbfrage(nr1, nr2, bedingung); }
    bool SQLMediansortierung(int nr1, int nr2) { return fAnswerMarks.SQLMediansortierung(nr1, nr2); }
    // The separator is a semicolon unless the caller names another, so lines split by tabs or
    // commas need the third argument.
    bool Antwortenimportieren(const QStringList& tl, const QString& struktur,
                              QChar separator = QLatin1Char(';')) {
        return fAnswerMarks.Antwortenimportieren(tl, struktur, separator);
    }
    int randomraus(int nr1, int nr2, int wertA, int wertB, int weg) {
        return fAnswerMarks.randomraus(nr1, nr2, wertA, wertB, weg);
    }
    // Both trailing arguments are optional. An omitted vorZelle arrives as an empty std::function,
    // which throws std::bad_function_call when invoked, so the unit has to test it before each
    // use; gezogenAus may likewise be null. The vector behind it belongs to the caller and must
    // outlive the call.
    int randomrausZellen(int nr1, int nr2, const std::vector<TAnswerMarks::TZiehZelle>& zellen,
                         const std::function<void(size_t)>& vorZelle = {},
                         std::vector<qint64>* gezogenAus = nullptr) {
        return fAnswerMarks.randomrausZellen(nr1, nr2, zellen, vorZelle, gezogenAus);
    }

    // ---------------------------------------------------------------- TSurveyCleanup (surveycleanup.h)
    bool& SkalenNullFehler{fSurveyCleanup.SkalenNullFehler};
    bool DatenbankenBereinigen(bool stumm) { return fSurveyCleanup.DatenbankenBereinigen(stumm); }
    void VersionsAnpassungen() { fSurveyCleanup.VersionsAnpassungen(); }
    void SpruengeInAntwortenUebertragen() { fSurveyCleanup.SpruengeInAntwortenUebertragen(); }
    void SpruengeAusAntwortenUebertragen() { fSurveyCleanup.SpruengeAusAntwortenUebertragen(); }
    // Both ends are QDate, start first. Swapped dates compile and give a range that runs
    // backwards.
    bool DatumsFilterSetzen(const QDate& von, const QDate& bis) {
        return fSurveyCleanup.DatumsFilterSetzen(von, bis);
    }
    QString DatumsLesen() { return fSurveyCleanup.DatumsLesen(); }
    // The outcome has two parts, the bool and the text placed in the caller's fehlerliste. The
    // public flag SkalenNullFehler of the same unit is a separate value that callers can also
    // overwrite.
    bool CheckSkalenNullFehler(QString& fehlerliste) {
        return fSurveyCleanup.CheckSkalenNullFehler(fehlerliste);
    }
    bool AlleFilterLoeschen() { return fSurveyCleanup.AlleFilterLoeschen(); }
    bool PCNamenAlsFrageHinzu() { return fSurveyCleanup.PCNamenAlsFrageHinzu(); }
    bool AntwortenDateiAnlegen(const QString& fname) { return fSurveyCleanup.AntwortenDateiAnlegen(fname); }
    void GrafikDBGenerieren(const QString& a0, const QString& a1) {
        fSurveyCleanup.GrafikDBGenerieren(a0, a1);
    }
    void GrafikDBzuordnen(const QString& a0, const QString& a1) { fSurveyCleanup.GrafikDBzuordnen(a0, a1); }
    bool GrafikDBfuellen() { return fSurveyCleanup.GrafikDBfuellen(); }
    // a1 is a non-const reference: the call needs an int variable, not a literal, and its value
    // may be different afterwards.
    bool GrafikDBSaveDS(const QString& a0, int& a1, const QString& a2, const QString& a3, bool a4) {
        return fSurveyCleanup.GrafikDBSaveDS(a0, a1, a2, a3, a4);
    }
    void GrafikinDBuebernehmen(int a0, const QString& a1, bool a2) {
        fSurveyCleanup.GrafikinDBuebernehmen(a0, a1, a2);
    }

    // ---------------------------------------------------------------- TSurveyTexts (surveytexts.h)
    QString SonstigeTexte() { return fSurveyTexts.SonstigeTexte(); }
    bool SetSonstigeTexte(const QString& value) { return fSurveyTexts.SetSonstigeTexte(value); }
    int TanWdhRefNr() { return fSurveyTexts.TanWdhRefNr(); }
    bool TANWdhInfo(bool einsetzen) { return fSurveyTexts.TANWdhInfo(einsetzen); }
    int LastScanNr() { return fSurveyTexts.LastScanNr(); }
    bool mitFreiTexten() { return fSurveyTexts.mitFreiTexten(); }
    void AllesAbschnitteAus(const QString& wort) { fSurveyTexts.AllesAbschnitteAus(wort); }
    void AllesAbschnitteEin(const QString& wort) { fSurveyTexts.AllesAbschnitteEin(wort); }
    bool ZwangsAbschnittBeiFrage1(const QString& s) { return fSurveyTexts.ZwangsAbschnittBeiFrage1(s); }
    bool isAbschnittprofrage() { return fSurveyTexts.isAbschnittprofrage(); }
    int AbschnittAnzahl() { return fSurveyTexts.AbschnittAnzahl(); }
    QString AbschnittListe() { return fSurveyTexts.AbschnittListe(); }
    void Ueberschriftenauslesen(QStringList& tl, bool mitKurztext) {
        fSurveyTexts.Ueberschriftenauslesen(tl, mitKurztext);
    }
    void alleTexteAuslesen(QStringList& tl, int typwahl, bool mitKurztext) {
        fSurveyTexts.alleTexteAuslesen(tl, typwahl, mitKurztext);
    }
    QString getSprungvorschlaege() { return fSurveyTexts.getSprungvorschlaege(); }
    void SprungInfosEinsetzen(int franr, const QString& items) {
        fSurveyTexts.SprungInfosEinsetzen(franr, items);
    }
    void SprungInfosEntfernen(int franr) { fSurveyTexts.SprungInfosEntfernen(franr); }
    bool MitJavaDatumsfeld() { return fSurveyTexts.MitJavaDatumsfeld(); }
    void FragebogenAuslesen(QStringList& tl) { fSurveyTexts.FragebogenAuslesen(tl); }
    void MakeFragenliste(QStringList& tl, const QString& frTypen) {
        fSurveyTexts.MakeFragenliste(tl, frTypen);
    }
    QString GetVorbelegungsRefNrn(const QString& vorbelegungsfragen) {
        return fSurveyTexts.GetVorbelegungsRefNrn(vorbelegungsfragen);
    }
    // Static, while GetVorbelegungsRefNrn() is not: that one can draw on the open survey, this one
    // has nothing but its argument to work with.
    static QString GetVorbelegungsFraNrn(const QString& vorbelegungsfragen) {
        return TSurveyTexts::GetVorbelegungsFraNrn(vorbelegungsfragen);
    }
    int GetlastAntRef() { return fSurveyTexts.GetlastAntRef(); }
    // The counterpart for the answers, CompactAntwortenDB(), is in TSurveyAnswers, so compacting a
    // whole survey takes a call to each.
    bool CompactFragenDB() { return fSurveyTexts.CompactFragenDB(); }
    // Fills three lists of the same type, and their order in the call is the sole thing that tells
    // them apart. updateGruppen() takes its two lists as const, so it leaves the caller's copies
    // as they were.
    void GetKennListen(QStringList& l, QStringList& gl, QStringList& bl) {
        fSurveyTexts.GetKennListen(l, gl, bl);
    }
    void updateGruppen(const QStringList& gl, const QStringList& breitenliste) {
        fSurveyTexts.updateGruppen(gl, breitenliste);
    }
    QString GetlastItem(int nr) { return fSurveyTexts.GetlastItem(nr); }

    // ---------------------------------------------------------------- TSurveyOpening (surveyopening.h)
    bool BefragungOeffnen(const QString& path) { return fSurveyOpening.BefragungOeffnen(path); }
    bool BefragungZurArbeitOeffnen(const QString& qdfPath) {
        return fSurveyOpening.BefragungZurArbeitOeffnen(qdfPath);
    }
    // Goes through the opening unit, unlike FragenDBConnect(), which addresses the files unit
    // directly. The lower call cannot run any step that needs the cleanup or answers units,
    // because TSurveyFiles is built without references to them.
    bool FragenDBOeffnen(const QString& qdfPath) { return fSurveyOpening.FragenDBOeffnen(qdfPath); }
    bool AntwortenDBOeffnen() { return fSurveyOpening.AntwortenDBOeffnen(); }
    void SetFragenActive(bool open) { fSurveyOpening.SetFragenActive(open); }
    // One member for both directions: true opens, false closes. The bool is easy to misread at the
    // call, as there is no separate closing name, and nothing is returned to show whether opening
    // succeeded.
    void SetAllActive(bool open) { fSurveyOpening.SetAllActive(open); }
    void BefragungBenennen(const QString& qdfPath) { fSurveyOpening.BefragungBenennen(qdfPath); }
};

// The module of the program (one per program; the main program replaces it when it opens or closes
// a survey). Not owned here.
extern TTableForm* TableForm;
