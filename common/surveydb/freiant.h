// TFreiAnt: the free texts of one answer record while it is entered or shown, held as the lines of
// a hidden memo in the record-text form (a header line "[n]" for question n, then that question's
// text on one line, its line breaks written "{*CR*}{*LF*}"). It owns the list of the survey's
// free-text listing (TFreiTexte) and stores and loads records through the survey database module
// of the program (TableForm). One instance per program: GlobalFreiAnt().
#pragma once
#include "common/surveydb/freitexte.h"

#include <QString>
#include <QStringList>

class TFreiAnt {
public:
    QStringList Lines;     // the memo's lines
    bool Visible = false;  // the memo is never shown by the core; callers may show it

    QString Filename() const { return fAntTexte.Filename(); }
    void SetFilename(const QString& name) { fAntTexte.SetFilename(name); }
    TFreiTexte& AntTexte() { return fAntTexte; }

    // Puts the text as the text of question nr into the memo; true when the text is not empty.
    bool UebernehmeAntwort(int nr, QStringList zeilen);
    // The text of question nr from the memo, line breaks restored (empty without header).
    void EinzelAntwort(int nr, QStringList& temp) const;
    // Stores the memo's blocks as the free texts of answer record nr, then empties and hides the
    // memo; false (the memo kept) when storing failed.
    bool AntwortenAnhaengen(int nr);
    bool AntwortsatzHolen(int nr);
    bool AntwortsatzHolenAusFre(int nr);
    bool AntwortSatzeinsetzen(int nr);
    bool AntwortSatzEinschieben(int nr);
    bool AntwortsatzLoeschen(int nr) { return fAntTexte.loeschen(nr); }
    void NeuNummerieren(int, int) {}
    void MakeAntNrListe(QStringList& nrListe) {
        folgeBefragung();
        fAntTexte.MakeAntNrListe(nrListe);
    }
    void sichern() { fAntTexte.sichern(); }
    int Antwortzeilen() {
        folgeBefragung();
        return static_cast<int>(fAntTexte.size());
    }
    // The memo's texts as lines "question number:text" with inner line breaks as "<CRLF>".
    QString GetAntwortenFuerZDE() const;
    // The first answer record from start on (RefNrA values, forward or backward up to ende) whose
    // text of question frageNr contains s; -1 when none.
    int TextSuchen(const QString& s, int frageNr, int start, int ende, bool vorwaerts, bool casesensitive,
                   bool ganzeswort);

private:
    // Binds the listing of the survey the module has opened, when it is not bound yet.
    void folgeBefragung();
    TFreiTexte fAntTexte;
};

// The program's one free-text memo (created on first use).
TFreiAnt* GlobalFreiAnt();
