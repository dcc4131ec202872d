// Short descriptions of the questionnaire (structure signature, type, item-count and scale strings),
// the readers of single question fields, drop-down lists and the group descriptions of questions.
#pragma once
#include <QString>
#include <QStringList>

class TSurveyFiles;
class TSurveyTables;
class TSurveyQuestions;

class TStructureStrings {
public:
    TStructureStrings(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions);
    TStructureStrings(const TStructureStrings&) = delete;
    TStructureStrings& operator=(const TStructureStrings&) = delete;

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

    // Group descriptions ("GruppenText|GruppenWahl|0/1").
    bool GetGruppierungsFeld();
    void SetGruppierungsFeld(bool flag);
    QString GetGruppenBeschreibung(); // of TableF's current record

    // A stored group description as it is read: when its texts and choices hold different numbers
    // of lines, only the leading pairs up to the first empty line on either side are kept.
    static QString GruppenPaare(const QString& text);
    void SetGruppenBeschreibung(const QString& text);
    QString GruppenTextLesen(int nr);
    void GruppenTextSpeichern(int nr, const QString& text);
    void GruppenStateChange(int nr, QChar typ, const QString& state);
    QString fKoppelTypen;

private:
    TSurveyFiles& files;
    TSurveyTables& tables;
    TSurveyQuestions& questions;
};
