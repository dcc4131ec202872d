// The record filters of the raw-data list: the filters of the question records, the filter list
// with its file beside the questionnaire (<survey>.flt: a line "Logik=<digit>", then one line per
// question with a filter: "R<RefNrQ>;filter;w|f (on);type;w|f"), the overall logic, the range of
// record days, and the run that turns them into the mark field of every answer record (1 filtered
// out, 0 kept). The records are tested by the suite's one filter engine with the raw-data list's
// profile of rules; a run writes only the marks that change, all in one transaction, or none.
#pragma once
#include "common/counting/filterengine.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

class TTableForm;

class TUrlistFilter {
public:
    explicit TUrlistFilter(TTableForm* tf = nullptr) : tf_(tf) {}
    void setTableForm(TTableForm* tf) { tf_ = tf; }
    TTableForm* tableForm() const { return tf_; }

    // The engine's state: FilterZeilen is the filter list, FilterNeuAnwenden tells the next run to
    // test the records, FilterLogik is the overall logic (1 UND, 2 ODER, 3 XODER).
    TFilterState st;
    // The description of the active filters shown above the list.
    QString FilterText;
    // The range of record days; records with a day outside it are filtered out.
    bool DatumsFilterAn = false;
    QDate DatumsFilterStart, DatumsFilterEnde;
    QString DatumsFilterText;

    QStringList& FilterListe() { return st.FilterZeilen; }
    int FilterLogik() const { return st.FilterLogik; }
    void SetFilterLogik(int logik) { st.FilterLogik = logik; }
    bool FilterAuswerten() const { return st.FilterNeuAnwenden; }
    void SetFilterAuswerten(bool an) { st.FilterNeuAnwenden = an; }

    // Opens the survey's tables and answers, reads the questions and starts an empty list; when the
    // filter list file exists it is loaded and, with `anwenden`, applied. Returns the description
    // (empty when nothing was applied or no survey is open).
    QString FilterInitialisieren(bool anwenden = true);
    // Loads the file into the list (repeated lines once), takes its logic line and applies the
    // lines to the question records. A missing file changes nothing.
    void FilterlisteLaden(const QString& pfad);
    // Applies the filter list to the question records: filter, on/off, type and flag of every line.
    // A line that cannot be read is skipped, and the user is told once; a line whose question does
    // not exist is skipped silently.
    void FilterlisteUebernehmen();
    // Replaces the filter list by `text` and applies its lines to the question records (reader of
    // the overall filter form). True when the text had lines.
    bool FilterlisteEinlesen(const QString& text);
    // Rebuilds the filter list from the question records (every question with a filter text);
    // with `speichern` writes the file with its logic line. Returns the list's text. The file is
    // then stored into the survey's saved lists.
    QString FilterlisteAusFragen(bool speichern);
    // Writes the list with "Logik=" in front. False with `error` when the file cannot be written.
    bool FilterlisteSpeichern(const QString& pfad, QString* error = nullptr);
    // Reads the questions again: every filter field starts empty.
    void FragenNeuEinlesen();
    void FilterListenFreigeben();

    // The run. With FilterAuswerten set: the file is read again into the question records, the
    // active filters are described (returned in `beschreibung`), the file is written, and every
    // record gets mark 1 when it fails the filters, else 0; the record-day range then marks the
    // records outside it. Without FilterAuswerten only the day range marks records (none cleared).
    // False when no question list is loaded or the records cannot be read or written (`error`);
    // the marks are then as before.
    bool FilterAnwenden(QString* beschreibung = nullptr, QString* error = nullptr);

    // "FilterTyp: " and UND, ODER or EXCUSIV ODER, and a line break.
    static QString FilterLogikText(int logik);
    // The number of the first line when it is "Logik=<digit>" (removed from the list); else 1.
    // `lesbar` is false when the logic line holds no digit.
    static int LogikLesen(QStringList& liste, bool* lesbar = nullptr);
    // Each line once, in order, each followed by CR LF.
    static QString DoppelteZeilenEntfernen(const QStringList& liste);
    // The lines that are neither empty nor three blanks, each followed by CR LF.
    static QString LeereZeilenEntfernen(const QStringList& liste);

private:
    TTableForm* tf_;
    QSet<QString> gemeldet_; // unreadable lines already reported
    QString pfad() const;
};
