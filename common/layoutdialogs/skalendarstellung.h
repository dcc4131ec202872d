// The scale display of the paper form without a window: the value labels a scale prints with its
// "absteigend" and "ohne Null" switches, the scale questions of a survey, and storing changed
// switches (reversing the item lines and short texts of a scale whose order changes) in one
// transaction.
#pragma once
#include <QList>
#include <QString>

class TTableForm;

// One value label: " +n", " -n", "  0"; with `ohneNull` the zero gives nothing.
QString SkalenwertText(int wert, bool ohneNull);
// The labels of a scale from `min` with `anzahl` values, falling when `absteigend`, joined.
QString SkalenwerteText(int min, int anzahl, bool absteigend, bool ohneNull);
// The item text of a scale of `anzahl` steps in reverse order, one line per step (a missing line is
// an empty text) and each followed by CR LF, so that every text stays at its value.
QString ZeilenUmkehren(const QString& items, int anzahl);

struct TSkalenFrage {
    int nr = 0;
    QString frage;
    QString kurztext;
    QString items;
    int itemcount = 0;
    int minSkala = 0;
    int gruppe = 0;
    bool descending = false;
    bool noCenter = false;
};

// The scale questions (type "s") in question order; empty when no survey is open.
QList<TSkalenFrage> SkalenFragenLesen(TTableForm& tf);

// New switch values by question number.
struct TSkalenSchalter {
    int nr = 0;
    bool an = false;
};
// Stores the switches that differ from the stored ones: "descending" (and the reversed items and
// short texts) and "noCenter". All or nothing in one transaction; false with the database's message.
bool SkalenDarstellungSpeichern(TTableForm& tf, const QList<TSkalenSchalter>& absteigend,
                                const QList<TSkalenSchalter>& ohneNull, QString* fehler = nullptr);
