// Copying chosen parts of a survey into a new folder under a new name: the candidate list of file
// patterns and subfolders, the six groups of the copy dialog, which candidates a survey's folder
// offers, and the copy itself. The survey's own files (same base name as its questions database)
// take the new name; every other file keeps its name. A file the copy replaces goes to the desktop
// trash first; every file is written beside its target and renamed into place when complete, so a
// failure leaves nothing half written and loses nothing. The source survey and the target survey
// are locked while the copy runs, and a copy of either that another program holds is refused; the
// databases are copied through SQLite's backup, so each copy holds one committed state of its
// source. The copy reports its progress in bytes.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The candidate list: file patterns of the survey folder ("*.ext") and subfolders copied whole
// ("[name]"), in the order the dialog lists them.
QStringList KopierKandidaten();
// The candidates of group 1 "Fragebogen", 2 "Antworten", 3 "Internet-Zugang", 4 "TANs",
// 5 "Teilnehmerverwaltung" and 6 "Scan-Dateien"; empty for any other number.
QStringList KopierGruppe(int gruppe);
// The candidates the folder offers, in list order: each pattern that at least one file of the
// folder matches (its extension compared without regard to case, subfolders not searched), then
// each subfolder in brackets that exists.
QStringList KopierAngebot(const QString& ordner);
// True for a candidate in square brackets (a subfolder copied whole).
bool IstOrdnerEintrag(const QString& eintrag);
// True when `name` can name a survey: not empty, only the letters A to Z and a to z, the digits,
// "-" and "_" (the characters a new survey may be given).
bool BefragungsnameGueltig(const QString& name);
// Block `nummer` of the copy dialog's hint file: the text after the marker line "_<nummer>_" up to
// the next "_" character, trimmed; empty when the text has no such block.
QString KopierHinweis(const QString& text, int nummer);
// The proposed target for the survey `datei`: the folder above the survey's folder (with a
// trailing "/") and the survey's name followed by "_neu".
void ZielVorschlagen(const QString& datei, QString& zielOrdner, QString& name);

// One file of a copy: from where to where, and its size.
struct TKopierSchritt {
    QString quelle;
    QString ziel;
    qint64 groesse = 0;
};

// What a copy did.
struct TKopierErgebnis {
    int kopiert = 0;                // files really copied
    QStringList fehler;             // one line per file that was not copied, with the reason
    bool fragebogenKopiert = false; // the survey's questions database was copied
    bool abgebrochen = false;       // the user cancelled; files copied before stay
    QString verweigert;             // why nothing was copied (the source or the target in use)
};

class TBefragungsKopie {
public:
    // Copies from the survey `quelle` (path of its questions database) into the folder
    // `zielOrdner` + `name` + "/" under the survey name `name`.
    TBefragungsKopie(const QString& quelle, const QString& zielOrdner, const QString& name);

    // The target folder with a trailing "/".
    QString Ziel() const;
    // The questions database of the copy.
    QString ZielDatei() const;

    // Why copying `eintraege` cannot start, as a German text for the user; empty when it can. Refused:
    // nothing chosen, a missing source, an empty target folder, an invalid name, a target that is
    // the source's folder or lies inside a subfolder that is copied, and a target survey that a
    // program holds open.
    QString Pruefen(const QStringList& eintraege) const;

    // The files the candidate `eintrag` copies, in name order.
    QList<TKopierSchritt> Planen(const QString& eintrag) const;
    // The files of a pattern: every file of the source folder that matches it.
    QList<TKopierSchritt> MusterPlanen(const QString& muster) const;
    // The files of a subfolder in brackets: every file below it, to the same place below the target.
    QList<TKopierSchritt> OrdnerPlanen(const QString& eintrag) const;

    // Copies the files of `eintraege` (after Pruefen found nothing) and says what happened. While
    // another program holds the source or the target survey nothing is copied (`verweigert`).
    TKopierErgebnis Kopieren(const QStringList& eintraege) const;
    // Copies the files of one pattern or one subfolder; the number of files really copied.
    int MusterKopieren(const QString& muster, TKopierErgebnis& ergebnis) const;
    int OrdnerKopieren(const QString& eintrag, TKopierErgebnis& ergebnis) const;
    // Copies the planned files with progress; adds to the result; the number really copied.
    int SchritteKopieren(const QList<TKopierSchritt>& schritte, TKopierErgebnis& ergebnis) const;

private:
    QString quelle_;
    QString quellOrdner_;
    QString quellName_;
    QString zielOrdner_;
    QString name_;
};
