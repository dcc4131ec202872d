// Groups and classes of the evaluation: the regrouping of the items of a single-choice, scale or
// multiple-choice question into named groups (the rows of the new-groups grid and how an edit of
// one row changes the others), the group text the questions table stores, the default grouping of
// a scale without a centre, taking over an earlier question's grouping, and the class grid of a
// number question.
//
// Members are written in display characters: "a", "b", ... for single choice, "1", "2", ... for a
// scale (character 48 + item number, so the 11th position is ";"), "A", "B", ... for multiple
// choice; the question record stores every member as the character 64 + item number.
#pragma once
#include "common/counting/tmm.h"
#include "common/surveydb/frage.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TGruppenZeile {
    QString name;
    QString mitglieder; // display characters
    bool operator==(const TGruppenZeile&) const = default;
};

// Display characters <-> stored characters of the members of a question of type `typ`.
QString MitgliederAnzeige(QChar typ, const QString& gespeichert);
QString MitgliederGespeichert(QChar typ, const QString& anzeige);
// The display character of item i (from 1).
QChar MitgliedZeichen(QChar typ, int i);

// A group name as it can be stored: ";", "|" and line breaks, which separate the stored group
// text, are dropped.
QString GruppenNameBereinigen(const QString& name);
// The edit text of one group, "name;members", and back (split at the first ";": a member may be ";").
QString GruppenTempText(const QString& name, const QString& mitglieder);
void GruppenTempLesen(const QString& temp, QString& name, QString& mitglieder);

// The rows of the new-groups grid of a question (one per item, at least as many as it has groups).
QList<TGruppenZeile> GruppenZeilen(const TFrage& f);
bool HatMitglieder(const QList<TGruppenZeile>& zeilen);
// The row (from 1) a click on row `geklickt` edits: when the rows above it have no members, the
// first row after the last filled one (never above row 1).
int GruppenZielzeile(const QList<TGruppenZeile>& zeilen, int geklickt);
// Row `zeile` (from 1) takes the edited name and members: a row without members loses its name,
// the new members leave every other row (an item belongs to one group), rows left without members
// lose their name, and filled rows move up over empty ones, keeping their order.
void GruppeSetzen(QList<TGruppenZeile>& zeilen, int zeile, const QString& name, const QString& mitglieder);
// The rows written back into the question record: the names of all rows and their members; both
// empty when no row has members.
void GruppenZurueckschreiben(TFrage& f, const QList<TGruppenZeile>& zeilen);
// The groups applied: names and members of the rows that have members, a row without a name
// named "Wahl " and its row number (in the rows too). False when no group results.
bool GruppenAusZeilenBilden(TFrage& f, QList<TGruppenZeile>& zeilen);
// The stored group text: names, "|", members (stored characters), "|", the state.
QString GruppenTextBilden(const TFrage& f, const QString& zustand);

// The default grouping of a scale question without a centre (noCenter) whose first group name is
// empty: every item but the middle one (items / 2 + 1) is a group of its own, named with its text.
// True when it was made.
bool MittenloseGruppierung(TFrage& f);
// The number of the nearest earlier question of the same type and item count that has group
// names; 0 when there is none.
int LetzteGruppierungFinden(const TFragenliste& liste, int nr);

// --- classes of a number question ---

struct TKlassenGrid {
    QList<QStringList> zeilen;    // heading row and one row per class: number, computed label, upper limit
    QStringList beschriftungen;   // the class label list of the feature
};
// The class grid of a pre-counted number feature; `grenzen` holds the upper limits shown so far
// (column 2, index = row). Without a limit in the last row every row gets its computed upper end.
TKlassenGrid KlassenGridBerechnen(const TMM& mm, const QStringList& grenzen, bool manuell);
// The question record takes the class settings: count, manual flag, lower bound, and the upper
// limits one per line followed by one empty line.
void KlassenSpeichern(TFrage& f, int anzahl, bool manuell, double untergrenze, const QStringList& grenzen);
