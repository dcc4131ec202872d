// The questionnaire preparation tool's work without windows: the questionnaires below the data
// folder of orvanto4.ini, and the pre-assignments of a questionnaire: fixed texts for its leading
// free-text questions, kept as named sets in the side file <questionnaire>.vblg (line 1 the
// current set "aktuell;nr:text;...", from line 2 the stored sets "vbl001;nr:text;...").
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The data folder by orvanto4.ini of `programmOrdner` (GetDatenPfad: without the key the user's
// data folder "[user]orvanto4/", as the rest of the suite takes it). Ends with "/".
QString ManagerDatenordner(const QString& programmOrdner);
// Why the list of `datenordner` is empty (the folder missing, or no questionnaire in it); empty
// when it is not.
QString LeereListeHinweis(const QString& datenordner, const QStringList& eintraege);
// The list entries "[n] ./relative/path.qdf" of every questionnaire below `datenordner` (depth 5,
// sorted, each once).
QStringList FragebogenEintraege(const QString& datenordner);
// The questionnaire's path of an entry; empty for a text that is no entry.
QString FragebogenAusEintrag(const QString& datenordner, const QString& eintrag);

struct TVorbelegFrage {
    int nr = 0;
    QString typ;
    QString text;
};

struct TVorbelegZeile {
    int nr = 0;
    QString frage;
    QString text;
    bool markiert = false;
};

class TVorbelegSaetze {
public:
    // Reads the questionnaire's leading free-text questions and its .vblg file. False with a German
    // message when the questions database cannot be read.
    bool Laden(const QString& befragungsname, QString* fehler);

    QString befragungsname;
    QString vorbelegungsfile;       // empty while the file does not exist
    QList<TVorbelegFrage> fragenliste; // the leading questions of type "f", in number order
    QStringList vorbelegungsliste;  // the lines of the .vblg file
    QList<TVorbelegZeile> zeilen;   // the edit grid
    bool aufbaumodus = false;       // no .vblg file yet: the skeleton of the set is put together

    // Question text of number `nr` among the leading free questions (empty when not there).
    QString FrageText(int nr) const;
    // The current set from line 1 into the rows.
    void LoadAssignmentSet(const QString& vorbelegung);
    // Every row has a text.
    bool Vollstaendig() const;
    // A text that can be stored: no ";" and no line break. The German message otherwise.
    static bool TextErlaubt(const QString& text, QString* meldung = nullptr);
    // The pairs "nr:text" of the rows joined by ";".
    QString Paare() const;
    // Stores the current set as line 1 and, unless a stored line holds the same pairs, as a new
    // numbered line; writes the file. False with a German message when a text cannot be stored or
    // the file cannot be written (the file is left as it was then).
    bool SaveAssignments(QString* fehler);
    // "+" in skeleton mode: the question `nr` as a row at its number's position.
    bool ZeileEinfuegen(int nr);
    bool HatZeile(int nr) const;
    // "-": deletes the marked rows; false when none is marked.
    bool MarkierteLoeschen();
    // The overview: one row per line of the file: its name and the texts of the questions.
    QList<QStringList> Uebersicht() const;
    // Texts of a set (its overview row) into the rows.
    void SatzUebernehmen(const QStringList& uebersichtsZeile);
};
