// Reads a separated-values file record by record without holding it: fields split at one
// separator character, a field enclosed in double quotes may hold the separator, doubled quotes and
// line breaks (RFC 4180). Each field is read as UTF-8 when its bytes are valid UTF-8, else as
// Windows-1252; a byte-order mark at the start is skipped. Lines end with CR LF or LF.
#pragma once
#include <QFile>
#include <QString>
#include <QStringList>

class TCsvZeilenLeser {
public:
    explicit TCsvZeilenLeser(QChar trenner = QLatin1Char(';')) : trenner_(char(trenner.toLatin1())) {}

    // Opens the file. False with Fehler() when it cannot be read.
    bool Oeffnen(const QString& pfad);
    // The next record; false at the end of the file (or on a read error, see Fehler()).
    bool Naechste(QStringList& felder);
    // Bytes read so far and the file's size, for progress.
    qint64 Gelesen() const { return gelesen_; }
    qint64 Groesse() const { return groesse_; }
    QString Fehler() const { return fehler_; }

    // Splits one record's bytes (without its line end) into fields.
    static QStringList Felder(const QByteArray& satz, char trenner);

private:
    QFile datei_;
    char trenner_;
    qint64 gelesen_ = 0;
    qint64 groesse_ = 0;
    bool erste_ = true;
    QString fehler_;
};
