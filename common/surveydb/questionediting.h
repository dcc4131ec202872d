// Changing the questions table: appending, inserting, deleting and renumbering questions together
// with their group numbers and answer columns, single field updates, jump markers, and the computed
// variables stored as question records after the questions.
#pragma once
#include <QString>
#include <QStringList>

class TSurveyFiles;
class TSurveyTables;
class TSurveyQuestions;
class TSurveyInfo;
class TSideLists;
class TSurveyAnswers;

class TQuestionEditing {
public:
    TQuestionEditing(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions,
                     TSurveyInfo& info, TSideLists& lists, TSurveyAnswers& answers);
    TQuestionEditing(const TQuestionEditing&) = delete;
    TQuestionEditing& operator=(const TQuestionEditing&) = delete;

    // Question editing. Numbers stay 1..n without gaps, computed variables after the questions, and
    // a question's Gruppe names the first question of its group (0: none). Numbers 9999 and 10000
    // are temporary numbers of a question being inserted and are never moved.
    struct FrageWerte {
        int nr = 0;
        QChar typ = QLatin1Char('f');
        int itemcount = 1;
        int minS = 1, maxS = 4;
        int Stellen = 0; // decimals, stored for type m only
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

    // The question builder's changes. A survey of one question accepts that question even when it
    // was never saved (Status -1 becomes 0).
    bool EinzigeFrageAnnehmen();
    // Every question of block `gruppe` leaves it.
    bool BlockAufloesen(int gruppe);
    // The answers (items, scale and number settings) of question refNr go to every other question
    // of block `gruppe`.
    bool BlockAntwortenUebernehmen(int refNr, int gruppe);
    // Number and block of one question; a caller changing several holds one transaction.
    bool NummerUndBlockSetzen(int refNr, int nr, int gruppe);
    // The texts and answers of question quelleRef go to question zielRef; block, heading and
    // neighbour mark of the target become those of a new question.
    bool FrageInhaltKopieren(int quelleRef, int zielRef);
    // Texts of several questions by number, in one transaction (items as stored, lines by CR LF).
    struct FrageTexte {
        int nr = 0;
        QString frage, kurztext, items, shortitems;
    };
    bool FragenTexteSchreiben(const QList<FrageTexte>& texte);
    // RefNrQ and number of every question (computed variables not) in the order they were stored.
    bool FragenNummernLesen(QList<int>& refs, QList<int>& nummern);
    // New numbers for the questions of FragenNummernLesen (alt: the numbers read) in one
    // transaction; the computed variables follow the last question.
    bool FragenNummernSetzen(const QList<int>& refs, const QList<int>& alt, const QList<int>& neu);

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

private:
    TSurveyFiles& files;
    TSurveyTables& tables;
    TSurveyQuestions& questions;
    TSurveyInfo& info;
    TSideLists& lists;
    TSurveyAnswers& answers;
};
