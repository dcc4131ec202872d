// The report database beside a survey (<survey>.qdr, SQLite): table `Texte` with one record of the
// report's heading, foreword and summary as the user last typed them, and table `auswertungen`
// with one row per evaluated question (running number, title, text block, chart as PNG bytes),
// the data set "test1" of the report templates. The texts live as long as the survey; the rows are
// rebuilt for every report. A file that is no report database of this layout is never deleted: it
// is renamed aside and its texts are kept when they can be read.
#pragma once
#include "platform/sql/sqldatabase.h"

#include <QByteArray>
#include <QString>

struct TBerichtsTexte {
    QString Ueberschrift;
    QString Vorwort;
    QString Zusammenfassung;
    bool operator==(const TBerichtsTexte&) const = default;
};

class TBerichtsDB {
public:
    // The report database's file name for a survey: its folder and name with the extension ".qdr".
    static QString DateiName(const QString& surveyPath);

    // Opens the file or creates it with both tables and one empty `Texte` record. An unreadable
    // file or one of another layout is renamed aside (`beiseite` gets the new name) and replaced.
    bool OpenBerichtsDB(const QString& fileName, QString* error = nullptr, QString* beiseite = nullptr);
    void Schliessen();
    bool isOpen() const { return db_.isOpen(); }
    QString fileName() const { return db_.path(); }

    TBerichtsTexte TexteLaden();
    bool TexteSpeichern(const TBerichtsTexte& t, QString* error = nullptr);

    // Empties `auswertungen`.
    bool AuswertungenLeeren(QString* error = nullptr);
    bool AppendAuswertung(int nr, const QString& titel, const QString& items, QString* error = nullptr);
    bool AuswertungFeldSetzen(int nr, const QString& feld, const QString& text, QString* error = nullptr);
    bool StoreMiniGraph(int nr, const QByteArray& png, QString* error = nullptr);
    // The rows build faster inside one transaction (begun and committed by the caller's object).
    SqlDatabase& Datenbank() { return db_; }

    struct Zeile {
        int awRefNr = 0;
        QString Titel, Items;
        QByteArray Grafik;
    };
    QList<Zeile> Auswertungen();

private:
    bool anlegen(const QString& fileName, const TBerichtsTexte& texte, QString* error);
    SqlDatabase db_;
};
