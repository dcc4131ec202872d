// The question record TFrage and the question list Fragenliste. Every program reads the questions of
// the open survey once into this list and looks them up by question number: entry i holds the
// question (or computed variable) whose number is i, entry 0 is a blank record that stands for no
// question. The survey database module fills the list (TTableForm::FragenEinlesen).
#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Placeholder texts of new or incomplete questions.
inline const QString DefaultFragetext = QStringLiteral("-- Fragetext festlegen --");
inline const QString DefaultItemsText = QStringLiteral("- Antworten fehlen noch -");
inline const QString DefaultMasseinheitText = QStringLiteral("- Maßeinheit fehlt noch -");
inline const QString DefaultPlatzhalterText = QStringLiteral("-- fehlt noch, hier eintragen --");

// Type letters of the field Typ.
namespace FrageTyp {
inline constexpr QChar Einfachwahl = QLatin1Char('a');      // single choice
inline constexpr QChar Mehrfachwahl = QLatin1Char('w');     // multiple choice
inline constexpr QChar Skala = QLatin1Char('s');            // scale
inline constexpr QChar Masszahl = QLatin1Char('m');         // number
inline constexpr QChar Frei = QLatin1Char('f');             // free text
inline constexpr QChar EinfachwahlListe = QLatin1Char('A'); // single choice with more than 32 items
inline constexpr QChar FreiListe = QLatin1Char('F');        // free text answered from a list
inline constexpr QChar MasszahlListe = QLatin1Char('M');    // number answered from a list

// The letter a question is counted by; every letter but one is counted as itself. Deliberate: a
// number offered as a list ("M") stores, bounds and shows its answers as a number does, so wherever
// a feature is counted (tables, statistics, charts, cross tables, couplings, filters, saved
// evaluations, the report) it is counted as "m", never as a letter no counting knows.
inline constexpr QChar ZaehlTyp(QChar typ) { return typ == MasszahlListe ? Masszahl : typ; }
// A number question ("m", or "M" offered as a list).
inline constexpr bool IstZahl(QChar typ) { return ZaehlTyp(typ) == Masszahl; }
// A free question: plain free text ("f") or free text with a term list ("F"). Neither is counted.
inline constexpr bool IstFrei(QChar typ) { return typ == Frei || typ == FreiListe; }
} // namespace FrageTyp

// One question or computed variable as read from the questions table. Fields that the reading does
// not fill keep the initial values given here; other parts of the programs fill them.
class TFrage {
public:
    QString FrageText;   // one-line display text (short text when asked for and not empty)
    QString Kurztext;    // short text
    int Nummer = 0;      // Nr
    int RefNrQ = 0;      // RefNrQ (same as FrageRef)
    int items = 0;       // Itemcount
    QStringList itemText; // display items: Shortitems (padded to items) or Items; a scale's by value
    bool listenwahl = false;
    QStringList itemKurzText; // lines of Shortitems (padded), else empty; a scale's by value
    QStringList GruppenText;  // group description item 1 (types a, s, w)
    QStringList GruppenWahl;  // group description item 2 (types a, s, w)
    QStringList KlassenText;  // class labels of the evaluation
    int KlassenZahl = 0;
    int min = 0;              // Minskala
    int max = 0;              // min + items - 1
    double MinMass = 0;       // MinWert
    double MaxMass = 0;       // MaxWert
    int MinSkala = 0;         // Minskala for type s, else 0
    int MinFreiTextLen = 0;
    int MaxFreiTextLen = 0;
    int Stellen = 0;          // decimals of a number question
    int FrageStatus = 0;      // Status
    QChar Typ = QLatin1Char(' ');
    QString Filter;
    bool FilterAn = false;
    QChar FilterTyp = QLatin1Char(' '); // "o" for type w
    bool FilterPersists = false;
    bool FilterNichtSpeichern = false;  // the filter is not saved with an evaluation
    QString temp;
    bool gruppiert = false;   // group description item 3 is "1" (types a, s, w)
    QString Ueberschrift;
    QStringList userText;
    bool userKlassen = false;
    double usrKlUntergrenze = 0;
    int SkalenMin = 0;
    int SkalenMax = 0;
    double SkalenAbstand = 0;
    QString noSkalaCaption;   // noSkala
    bool noCenter = false;
    bool absteigend = false;  // descending
    QString KoppelText;
    int GruppenNr = 0;        // Gruppe
    bool Sonstiges = false;
    QStringList itemlangtexte; // lines of Items; a scale's by value, one per step, lowest value first
    QString Masseinheit;       // types m and M: Items without trailing line breaks
    bool Spaltenumbruch = false;
    int Columns = 0;          // columns
    int PictureListRef = 0;   // picturelistRef
    int LinkListRef = 0;
    bool Dropdown = false;
    bool nurlesen = false;
    bool versteckt = false;   // hidden
    bool Mandatory = false;
    int FrageRef = 0;         // RefNrQ
    int Variable = 0;         // computed-variable ordinal, 0 for a question
    bool different = true;
    QStringList DropDownText; // lines of Dropdowntext (line 0 is the prompt line)
    QString DropDownStr;
    QString userfoottext;
    double bsiUeberschriftSize = 0;
    double bsiHinweisSize = 0;
    double bsiKommentarSize = 0;
    double bsiAnredeSize = 0;
    double bsiFrageSize = 0;
    double bsiItemSize = 0;
    double bsiItemHeadSize = 0;
    double bsiHeadSize = 0;
    int Datumsfeld = 0;
    QString DatumsFormat;     // Datumsformat
    bool slider = false;
    bool sliderShowValue = false;
    bool sliderShowLabel = false;
    QString sliderLeftText;
    QString sliderRightText;
};

// The shown text of a line of a list: the text behind its first ";" up to the next one, or the whole
// line when it holds none.
inline QString ListenZeilenText(const QString& z) {
    return z.contains(QLatin1Char(';')) ? z.section(QLatin1Char(';'), 1, 1) : z;
}

// The shown text of entry k (from 1) of a list question: drop-down line k (line 0 is the prompt), as
// ListenZeilenText; empty when the list has no such entry. Entry k is the stored answer k of a
// single-choice list (type A).
inline QString ListenEintragText(const TFrage& f, qint64 k) {
    if (k < 1 || k >= f.DropDownText.size())
        return {};
    return ListenZeilenText(f.DropDownText.at(k));
}

// The shown texts of all entries of a list question, entry 1 first.
inline QStringList ListenEintragTexte(const TFrage& f) {
    QStringList texte;
    for (qsizetype k = 1; k < f.DropDownText.size(); ++k)
        texte << ListenEintragText(f, k);
    return texte;
}

// The entries a list answer (type A) offers to choose from in a web form, in order: the shown texts
// of its list's entries, or, for a question without a list, its answer texts (`items`, the lines of
// Items); empty entries at the end are not offered (one is kept). The form sends the entry at index
// i as the value i, which is stored as answer i + 1.
inline QStringList ListenAuswahl(const QStringList& dropDownText, const QStringList& items) {
    QStringList eintraege;
    if (dropDownText.size() < 2) {
        eintraege = items;
    } else {
        for (qsizetype k = 1; k < dropDownText.size(); ++k)
            eintraege << ListenZeilenText(dropDownText.at(k));
    }
    while (eintraege.size() > 1 && eintraege.last().trimmed().isEmpty())
        eintraege.removeLast();
    return eintraege;
}
inline QStringList ListenAuswahl(const TFrage& f) {
    return ListenAuswahl(f.DropDownText, f.itemlangtexte);
}

// The question list: entry 0 is a blank record, entries 1..count()-1 the questions and computed
// variables by number. Owns its records.
class TFragenliste {
public:
    int count() const { return static_cast<int>(records_.size()); }
    bool isEmpty() const { return records_.empty(); }
    // Entry i; i must lie in 0..count()-1.
    TFrage* operator[](int i) const { return records_[static_cast<size_t>(i)].get(); }
    TFrage* at(int i) const { return (*this)[i]; }
    // Entry i, or nullptr when i lies outside the list.
    TFrage* value(int i) const { return i >= 0 && i < count() ? (*this)[i] : nullptr; }
    TFrage* append() {
        records_.push_back(std::make_unique<TFrage>());
        return records_.back().get();
    }
    void clear() { records_.clear(); }

private:
    std::vector<std::unique_ptr<TFrage>> records_;
};
