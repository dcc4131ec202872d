// The team presenter's saved-evaluation list: the header (structure signature "~" version), then one
// line per saved evaluation with a leading origin field (this computer's address for lines of the
// file, "sender|address" for received ones). The origin never reaches the list file.
#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

class TTeamListe {
public:
    // Loads the list file: its signature must fit the open survey's structure string, as the
    // evaluation window's lists do (AuswertSignaturPasst). Writes the lines as loaded to
    // <survey>.qa1. False with a German message (the list empty) otherwise.
    bool Laden(const QString& listenPfad, const QString& strukturString, const QString& eigeneAdresse,
               QString* fehler = nullptr);
    void Leeren();

    const QStringList& Zeilen() const { return zeilen_; }
    int Anzahl() const { return int(zeilen_.size()) - (zeilen_.isEmpty() ? 0 : 1); }
    // The line of entry i (0-based) with its origin, and without it.
    QString Zeile(int i) const { return zeilen_.value(i + 1); }
    QString ZeileOhneHerkunft(int i) const;
    // The evaluation's name of entry i, and what the list shows: the sender's "name|" before it
    // for received lines.
    QString Name(int i) const;
    QString Eintrag(int i) const;
    QStringList Eintraege() const;

    // Appends each line (with its origin) unless the same text is already there; the number added.
    int Zusammenfuegen(const QStringList& empfangen);
    // Removes the entries (0-based indices, any order).
    void Loeschen(QList<int> eintraege);

    // Writes the header and the lines without their origins; the header alone when no line is left.
    bool ListeSchreiben(const QString& pfad, QString* fehler = nullptr) const;
    // The copy of the list as opened.
    QString KopiePfad() const;
    const QString& ListenPfad() const { return listenPfad_; }
    // Copies <survey>.qa1 back over the list file.
    bool KopieZurueck(QString* fehler = nullptr) const;

    bool gesichert = true;

private:
    QStringList zeilen_;
    QSet<QString> vorhanden_;
    QString listenPfad_;
};
