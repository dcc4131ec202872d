// Survey texts and read-outs: the other texts with the TAN repetition question, the scan counter,
// sections (question headings) and jump proposals, the question grid and question lists for other
// programs, pre-assignments, and the small question read-outs of the status checks.
#pragma once
#include <QString>
#include <QStringList>

// Letters of the answers in jump proposals and the jump table: the first answer "a", the second "b", ...
extern const QString SprungBuchstaben;

// The answers column of a scale of `anzahl` steps in the question grid, from its "|"-joined items:
// each text after its scale value (the value alone for an empty or blank text), lowest value first,
// one entry per step. A descending scale keeps its items highest value first; they are turned round
// before they are numbered.
QString SkalaItemsMitWerten(const QString& items, int minSkala, int anzahl, bool absteigend);

class TSurveyFiles;
class TSurveyTables;
class TSurveyQuestions;
class TStructureStrings;
class TSurveyInfo;
class TSurveyAnswers;
class TQuestionEditing;

class TSurveyTexts {
public:
    TSurveyTexts(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions,
                 TStructureStrings& strings, TSurveyInfo& info, TSurveyAnswers& answers,
                 TQuestionEditing& editing);
    TSurveyTexts(const TSurveyTexts&) = delete;
    TSurveyTexts& operator=(const TSurveyTexts&) = delete;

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

private:
    TSurveyFiles& files;
    TSurveyTables& tables;
    TSurveyQuestions& questions;
    TStructureStrings& strings;
    TSurveyInfo& info;
    TSurveyAnswers& answers;
    TQuestionEditing& editing;
};
