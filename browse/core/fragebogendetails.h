// What the questionnaire browser reads of one questionnaire, without changing any of its files:
// the seventeen detail rows (questionnaire and answers databases, scans, data collection point
// settings, web forms, TANs), the question list, the TAN view, the first scan picture, and the
// filter rule of the details table.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The rows of the details grid, numbered as shown (1-based).
enum TDetailZeilenNr {
    dzFragebogen = 1, dzDatei, dzFragen, dzDatum, dzAntworten, dzScans, dzDSP, dzNameAufDSP, dzURL, dzAnmelder,
    dzAngemeldet, dzClassic, dzMobile, dzClaMob, dzTAN, dzUsePin, dzPINtext
};

struct TDetailZeile {
    QString item;
    QString wert;
    QString aktion;
};

struct TFragebogenDetails {
    QString pfad;
    QList<TDetailZeile> zeilen; // zeilen[0] is row 1; rows 7 to 17 only with a .edq
    // The "Wert" of row `nr` (empty for a row that does not exist).
    QString wert(int nr) const { return nr >= 1 && nr <= zeilen.size() ? zeilen[nr - 1].wert : QString(); }
    // The seventeen values in row order, as a row of the details table.
    QStringList werte() const;
};

// True when the file is a database of the survey files (SQLite's file header).
bool IsSurveyDatabaseFile(const QString& pfad);

// The details of the questionnaire `qdfPfad` (ReadQuestionnaireInfo and ReadPublishInfo). Reads
// only; a file that cannot be read shows as its error row.
TFragebogenDetails ReadQuestionnaireDetails(const QString& qdfPfad);

// The question list: per question of number 1 to the count "Nr) Text", type and values. False with
// the German reason when the questionnaire cannot be read.
bool FragenListe(const QString& qdfPfad, QList<QStringList>& zeilen, QString* fehler = nullptr);

// The TAN view: each issued TAN with "ja" when it is used, "nein" when not; without an issued list
// the working list's TANs alone (one column). False when the survey has no working list.
bool TanAnsicht(const QString& qdfPfad, QList<QStringList>& zeilen);

// The first "*.tif" of the survey folder's scan/OK/ in name order; empty when there is none.
QString ErsteScanDatei(const QString& qdfPfad);

// The filters of the details table.
enum class TDetailFilter { AlleFehlerhaften, Aus, Angemeldet, Scan, TANs, PIN };

// True when the text counts as a number: not empty, only "0123456789+-.,".
bool IstZahlText(const QString& text);

// Whether a questionnaire with these seventeen values enters the details table under `filter`.
// The address of the data collection point is asked for under "angemeldet" only.
bool DetailZeileZulassen(const QStringList& werte, TDetailFilter filter);
