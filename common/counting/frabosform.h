// TfrabosForm, the questionnaire files module of the satellite programs: a light module over a
// survey's questions and answers databases that reads the question list, counts the answers of one
// question into one item string that other programs parse, counts one question per category of
// another (cross count), narrows the records with value, free-text and date filters written into
// the mark field, and reads out the question grid, the values of a number question and free texts.
//
// It works through a survey database module (its own unless one is handed in) and counts on the
// same counting core as the main program's counting form: the needed columns are read in one pass
// and counted in memory; marks are computed in memory and only the changed ones written.
#pragma once
#include "common/counting/countcore.h"
#include "common/surveydb/frage.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class AnswerColumns;
class TTableForm;

class TfrabosForm {
public:
    inline static const QString Caption = QStringLiteral("Fragebogendateien");

    // Works through `modul` (not owned) or, when null, through a module of its own.
    explicit TfrabosForm(TTableForm* modul = nullptr);
    ~TfrabosForm();
    TfrabosForm(const TfrabosForm&) = delete;
    TfrabosForm& operator=(const TfrabosForm&) = delete;

    // --- fields
    QString fBefragungsname;
    int fFrageAnzahl = 0;
    int fMerkmalAnzahl = 0;
    QString fMarkfeld = QStringLiteral("mx");
    QStringList fAntFelder;
    int fVariablenAnzahl = 0;
    QString fDatumsDaten;
    bool fDatumfiltern = false;
    QDate fStartDatum, fEndeDatum;
    qint32 stichprobe = 0;
    qint32 ohneAntwort = 0;
    double summe = 0;
    std::vector<qint32> countArray = std::vector<qint32>(10000, 0);
    int GroupOfFollower = 0, GroupOfPredecessor = 0;
    int fFelderzahl = 0;
    QString Vorbelegungsnummern;
    QString Vorbelegungen;

    // --- properties
    QString Befragungsname() const { return fBefragungsname; }
    void SetBefragungsname(const QString& v);
    int Frageanzahl() const { return fFrageAnzahl; }
    int MerkmalAnzahl() const { return fMerkmalAnzahl; }
    int VariablenAnzahl() const { return fVariablenAnzahl; }
    QString DatumsDaten() const { return fDatumsDaten; }
    QString markFeld() const { return fMarkfeld; }
    const QStringList& AntFelder() const { return fAntFelder; }
    QString FragebogenDateiName() const;
    QString AntwortenDateiName() const;
    QString FilterListName() const;
    bool GruppierungsFeld();
    void SetGruppierungsFeld(bool v);
    // The group description of the current question: group names (one line each), "|", the members
    // of each group (one line each), "|", "1" or "0" (grouping in use); names and members are paired
    // from the front when their numbers differ. "||0" when the questions table has no group field.
    QString GruppenBeschreibung();
    void SetGruppenBeschreibung(const QString& text);
    // A group description with as many names as member lines (extra lines of either side dropped).
    static QString GruppenPaare(const QString& text);
    // The counted values as sort keys (ascending, duplicates kept).
    QStringList werteliste() const;
    // The 17-character sort key of a value ("00000003,00000000" for 3 with a decimal comma).
    static QString WertSortKey(double v);

    // --- questionnaire files (opening, navigation, question list)
    bool FragenDBOeffnen(const QString& dbname);
    void FragenDBSchliessen();
    bool AntwortenDBOeffnen();
    void AntwortenDBSchliessen();
    int GotoMerkmal(int nr);
    int GotoFrage(int nr);
    int GetFrageRefNr(int frageNr);
    int GetFrageNrFromRef(const QString& refNr);
    void MakeAntFeldListe();
    // Reads the question list; a question shown as a drop-down list with entries switches the
    // form's drop-downs on (SetDropdownsOption).
    void FragenEinlesen(bool fragekurztext);
    // Recounts the questions; a question record numbered 0 takes the number of records.
    bool UpdateFrageanzahl();
    // Sets every line of the form options that holds "dropdowns=" to "dropdowns=1".
    void SetDropdownsOption();
    int HoleFragenAnzahl();
    QString HoleDatumsbereich();
    TFragenliste& Fragenliste();

    // --- counting
    // Marks all answer records by the filter "field|codes". False with LastError() when a code is
    // not a whole number (no mark changed then) or the answers cannot be read or written.
    bool FilterSetzen(const QString& filterung, bool einfachfilter, bool masszahl, bool skala, bool freitext);
    bool DatumsFilterSetzen(const QDate& start, const QDate& ende);
    bool NachDatumFiltern(const QDate& start, const QDate& ende);
    // The count of one question as the item string "z=..|n=..|k=..|s=..|min=..|max=..|mw1=..|mw2=..|
    // sa=..|q1=..|q2=..|q3=..|" followed by the counts of items 1..N.
    QString auszaehlen(int frageNr, const QString& refNr, const QString& aktTyp, const QString& aktItems,
                       bool mitOhneAntwort, int minSkala);
    // The same count over columns already held, for the records whose entry in `marks` is 0 (a
    // selection kept in memory; the marks of the survey are neither read nor written).
    QString auszaehlen(const AnswerColumns& daten, const std::vector<double>& marks, const QString& refNr,
                       const QString& aktTyp, const QString& aktItems, bool mitOhneAntwort, int minSkala);
    QString kreuzauszaehlen(int frage1, const QString& refNr1, const QString& aktTyp1, const QString& aktItems1,
                            int frage2, const QString& refNr2, const QString& aktTyp2, const QString& aktItems2,
                            bool mitOhneAntwort, bool mittelwerte, const QString& aktfilter, QChar aktFilterFrageTyp,
                            int minSkala1, int minSkala2);

    // --- read-outs
    // With `zahlenWerte` false a number question's items stay empty (the caller fills them from
    // columns it holds, instead of one scan of the answers per number question).
    void FragebogenAuslesen(QStringList& tl, bool zahlenWerte = true);
    QString ItemsFromAnswers(const QString& refNrQ);
    QString HoleFreieAntworten(int fnr, bool nummeriert, bool gefiltert);
    QString HoleAntwortenliste(int fnr, QChar fratyp);

    QString LastError() const { return fLastError; }
    TTableForm& Modul() { return *fModul; }

private:
    struct Filter {
        QString feld;
        QStringList codes;
        bool freitext = false, wertliste = false, einfach = false;
        std::uint32_t maske = 0;
    };
    bool filterLesen(const QString& filterung, bool einfach, bool masszahl, bool skala, bool freitext, Filter& f);
    // New marks of a filter over the held records (marks changed in place).
    void filterAnwenden(const Filter& f, const AnswerColumns& daten, const QHash<qint64, QString>& texte,
                        std::vector<double>& marks) const;
    void datumsFilterAnwenden(const std::vector<std::int64_t>& rowIds, std::vector<double>& marks);
    bool markenSchreiben(const AnswerColumns& daten, const std::vector<double>& marks);
    QHash<qint64, QString> freieTexte(const QString& feld);
    bool ladeSpalten(const QStringList& felder, AnswerColumns& daten);
    // Counting of one held column over the records whose mark is 0.
    QString zaehlen(const AnswerColumns& daten, const QString& feld, const std::vector<double>& marks,
                    const QString& aktTyp, const QString& aktItems, bool mitOhneAntwort, int minSkala);
    bool fail(const QString& text);

    TTableForm* fModul = nullptr;
    std::unique_ptr<TTableForm> fEigenesModul;
    CountCore::OrderedValues fWerte;
    QString fLastError;
};

// The program's questionnaire files module.
extern TfrabosForm* frabosForm;
