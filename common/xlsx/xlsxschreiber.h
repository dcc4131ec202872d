// A workbook with one sheet ("Tabelle1") written row by row: libxlsxwriter in its constant-memory
// mode keeps only the current row, so a million rows never sit in memory. Every cell is written as
// text in Arial 10 (the header row bold). The workbook is built in a private temporary folder and
// takes its name only when it is complete, so a failure leaves an older file of that name whole.
#pragma once
#include "common/xlsx/csvzeilen.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TXlsxSchreiber {
public:
    // Longest text a cell holds; longer texts are cut.
    static constexpr int MaxZellText = 32767;
    // Rows and columns a sheet holds.
    static constexpr int MaxZeilen = 1048576;
    static constexpr int MaxSpalten = 16384;

    TXlsxSchreiber();
    ~TXlsxSchreiber(); // gives an unfinished workbook up
    TXlsxSchreiber(const TXlsxSchreiber&) = delete;
    TXlsxSchreiber& operator=(const TXlsxSchreiber&) = delete;

    // Starts the workbook that will be written to `pfad`. False with Fehler() when it cannot.
    bool Oeffnen(const QString& pfad);
    // Width of sheet column `spalte` (from 0) in characters; call before the first row.
    void SpaltenBreite(int spalte, double zeichen);
    // Appends a row; the first row written is the header (bold). Cells beyond the sheet's columns
    // are dropped. False with Fehler() when the row cannot be written (the sheet is full).
    bool Zeile(const QStringList& zellen);
    // The same for cells given as UTF-8 bytes (fields of a separated-values file, say): the writer
    // prepares them in place (see ZellBytesVorbereiten), so no text is copied.
    bool Zeile(const TCsvFeld* zellen, int anzahl);
    // Rows written so far (the header included).
    int Zeilen() const { return zeile_; }
    // Finishes the workbook and puts it under its name. False with Fehler() when that fails.
    bool Schliessen();

    QString Fehler() const { return fehler_; }

private:
    struct Daten;
    bool fehler(const QString& text);
    bool zeileBeginnen();
    bool zelle(int spalte, const char* utf8);
    std::unique_ptr<Daten> d_;
    QString pfad_;
    int zeile_ = 0;
    QString fehler_;
};

// The text a grid cell becomes in a sheet cell: "<br>" as a line break, cut to the longest text a
// cell holds.
QString ZellTextFuerTabelle(const QString& text);
// The same in place on `laenge` bytes of UTF-8 ("<br>" and CR LF become LF, the text is cut to
// MaxZellText characters as UTF-16 counts them, never inside a character); returns the new length.
qsizetype ZellBytesVorbereiten(char* text, qsizetype laenge);
