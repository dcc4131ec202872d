// The questions and questionnaire texts as the paper layout reads them, taken from the open survey
// in one pass. A read-only survey operation of the layout, over the survey database module.
#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

class TTableForm;

struct TLayoutFrage {
    int Nr = 0;
    QChar Typ = QLatin1Char('f');
    QStringList Frage, Kurztext, Items, Shortitems, Kommentar, Anleitung, Ueberschrift;
    int Itemcount = 0;
    int MinSkala = 1;
    int MaxWert = 0;
    int Gruppe = 0;
    bool descending = false, noCenter = false, Sonstiges = false;
    bool Spaltenumbruch = false;

    // Item text i (from 0): the short text when asked for and neither empty nor a single blank; a
    // trailing "##" and jump marks ("->", "-->" and what follows) removed.
    QString Item(int i, bool kurz) const;
};

struct TLayoutTexte {
    QString Anrede;     // info "response"
    QString Anhang;     // info "appendix" (the part before the first "|" is printed)
    QString KopfZeile, FussZeile; // info "headerline", "footerline"
    int KopfSeiten = 0, FussSeiten = 0; // 0 all pages, 1 first only, 2 all but the first
    QString Ordner;     // the survey's folder with a trailing "/"
    QString DateiName;  // the survey's file name without folder
    QString Pfad;       // the survey's full path
};

// Reads questions 1..question count (computed variables not) and the texts. False with `error`
// when no survey is open or the questions cannot be read. `spaltenstarts` lists the questions
// that begin a new column.
bool LayoutFragenLesen(TTableForm& tf, const QString& spaltenstarts, QVector<TLayoutFrage>& fragen,
                       TLayoutTexte& texte, QString* error);
