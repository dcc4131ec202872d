// A reader of dBase tables (levels III, IV and 7): the header with its fields, the records one at a
// time (streamed, never the whole table in memory), memo texts from the .dbt file (dBase III blocks
// of 512 bytes ending in 0x1A, dBase IV/7 blocks with their own length), the deleted flag, the
// code page from the language byte, and the validity checks a level-7 table keeps per field. Damage
// is named, never read as data: a table that ends before the records its header counts, a memo
// reference past the end of the memo file or not a number, a memo text cut off by the end of the
// memo file, a memo reference without a memo file.
#pragma once
#include <QDate>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QVariant>

#include <memory>

struct TDbfFeld {
    QString name;
    char typ = 'C';  // C, N, F, D, L, I, M (others are read as text)
    int laenge = 0;
    int dezimalen = 0;
    int offset = 0;  // in the record, after the deleted flag
    // Level-7 validity checks (null when the table has none).
    bool pflicht = false;
    QVariant minimum, maximum, vorgabe;
};

class TDbfLeser {
public:
    TDbfLeser();
    ~TDbfLeser();
    TDbfLeser(const TDbfLeser&) = delete;
    TDbfLeser& operator=(const TDbfLeser&) = delete;

    // Opens `dbfPfad` and reads its header; the memo file is the same name with .dbt (any letter
    // case). False with a German message in Fehler().
    bool Oeffnen(const QString& dbfPfad);
    QString Fehler() const { return fehler_; }

    int Stufe() const { return stufe_; }          // 3, 4 or 7
    int Codepage() const { return codepage_; }    // 1252, 437 or 850
    qint64 Anzahl() const { return anzahl_; }     // records in the header (deleted ones included)
    const QList<TDbfFeld>& Felder() const { return felder_; }
    int FeldIndex(const QString& name) const;     // without regard to case; -1 when missing
    bool HatIndexdatei() const { return mdx_; }   // a production index (.mdx) belongs to the table

    // The next record (true) or the end / damage (false; Fehler() then tells which). Once a value
    // of the record was found damaged (see Wert), there is no further record.
    bool Naechster();
    bool Geloescht() const;
    // The value of field i of the current record: QString for C (right blanks removed) and M,
    // double for N and F (null when blank), QDate for D (null when blank), bool for L (null for
    // "?" or blank), int for I. A damaged memo gives an empty text and sets Fehler().
    QVariant Wert(int i) const;
    // Numeric fields without a detour through QVariant: false when blank, `ok` false when the text
    // is no number.
    bool Zahl(int i, double& wert, bool& ok) const;
    // The raw text of field i (decoded, blanks at both ends removed).
    QString Text(int i) const;

private:
    bool memoLesen(quint32 block, const TDbfFeld& feld, QString& text) const;
    void schaden(const QString& text) const;
    bool eigenschaftenLesen(qint64 ende);

    QFile datei_;
    mutable QFile memo_;
    bool memoOffen_ = false;
    int memoBlock_ = 512;
    int stufe_ = 3;
    int codepage_ = 1252;
    qint64 anzahl_ = 0;
    qint64 gelesen_ = 0;
    int kopfLaenge_ = 0;
    int satzLaenge_ = 0;
    bool mdx_ = false;
    QList<TDbfFeld> felder_;
    QByteArray puffer_;   // a block of records
    qint64 pufferPos_ = 0;
    qint64 pufferSaetze_ = 0;
    bool teilSatz_ = false; // the file ends inside a record
    const char* satz_ = nullptr;
    mutable std::unique_ptr<QStringDecoder> decoder_;
    mutable QString fehler_; // the first damage found, also while reading a value
};
