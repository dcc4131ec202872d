// Reads a separated-values file record by record without holding it: fields split at one
// separator character, a field enclosed in double quotes may hold the separator, doubled quotes and
// line breaks (RFC 4180). Each field is read as UTF-8 when its bytes are valid UTF-8, else as
// Windows-1252; a byte-order mark at the start is skipped. Lines end with CR LF or LF.
//
// The file is read in large blocks and split in place, byte by byte: NaechsteFelder hands out the
// fields as UTF-8 bytes inside the reader's buffer without making a string of any of them.
#pragma once
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

// One field of a record: `laenge` bytes of UTF-8 from `daten`, quotes removed. The byte after them
// (daten[laenge]) belongs to the field too and may be overwritten (by a terminating zero, say).
// Valid until the reader reads the next record.
struct TCsvFeld {
    char* daten = nullptr;
    qsizetype laenge = 0;
};

class TCsvZeilenLeser {
public:
    explicit TCsvZeilenLeser(QChar trenner = QLatin1Char(';')) : trenner_(char(trenner.toLatin1())) {}

    // Opens the file. False with Fehler() when it cannot be read.
    bool Oeffnen(const QString& pfad);
    // The next record; false at the end of the file (or on a read error, see Fehler()).
    bool Naechste(QStringList& felder);
    // The same as UTF-8 bytes in the reader's buffer (see TCsvFeld).
    bool NaechsteFelder(std::vector<TCsvFeld>& felder);
    // Bytes read so far and the file's size, for progress.
    qint64 Gelesen() const { return gelesen_; }
    qint64 Groesse() const { return groesse_; }
    QString Fehler() const { return fehler_; }

    // Splits one record's bytes (without its line end) into fields.
    static QStringList Felder(const QByteArray& satz, char trenner);

private:
    bool nachfuellen();

    QFile datei_;
    char trenner_;
    qint64 gelesen_ = 0;
    qint64 groesse_ = 0;
    bool erste_ = true;
    bool dateiEnde_ = false;
    QString fehler_;
    std::vector<char> puffer_;
    size_t anfang_ = 0; // first byte not yet handed out
    size_t ende_ = 0;   // end of the bytes read into the buffer
    // Fields that were not valid UTF-8, converted; kept until the next record.
    std::vector<QByteArray> umgewandelt_;
};
