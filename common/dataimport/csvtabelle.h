// The rows and fields of a separated-values file as the answer import reads it: RFC 4180 quoting
// (separators, doubled quotes and line breaks inside a quoted field), UTF-16 with its byte-order mark
// (either order), UTF-8 with or without byte-order mark or else Windows-1252, ";" or "," as separator (the one found more often in the
// first line outside quotes). A "|" in an unquoted field stands for ";". Line breaks inside a field
// are kept as CR LF; empty lines are no rows. The fields are held in one text, so a file of a
// million fields costs a few bytes per field beside its text.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

// Where and why a file could not be read. Line and column count from 1; the column is the number
// of the field within its row.
struct TCsvFehler {
    int zeile = 0;
    int spalte = 0;
    QString text; // the German message, naming line and column where there is one
};

class TCsvTabelle {
public:
    // Reads the bytes of a file. False with `fehler` filled when they are no readable text (binary
    // data, a quote that is never closed); the table is then empty.
    bool Lesen(const QByteArray& bytes, TCsvFehler* fehler = nullptr);
    // Reads the file at `path` (see Lesen); a file that cannot be opened is an error too.
    bool DateiLesen(const QString& path, TCsvFehler* fehler = nullptr);
    void Leeren();

    int Zeilen() const { return static_cast<int>(zeileNr_.size()); }
    int Felder(int zeile) const;
    // The most fields of any row.
    int MaxFelder() const { return maxFelder_; }
    // Field `feld` (0-based) of row `zeile` (0-based); empty for a field the row does not have.
    QStringView Feld(int zeile, int feld) const;
    // The line of the file (from 1) on which the row begins.
    int ZeilenNr(int zeile) const { return zeileNr_.at(static_cast<size_t>(zeile)); }

    QChar Trenner() const { return trenner_; }
    // Read as Unicode (UTF-8 or UTF-16), not as Windows-1252.
    bool Utf8() const { return utf8_; }

    // The separator the bytes' first line suggests (";" when it holds neither).
    static QChar TrennerFinden(QStringView text);

private:
    bool parse(QStringView in, TCsvFehler* fehler);

    QString text_;                   // the field texts one after another
    std::vector<quint32> feldStart_; // where each field begins in text_, plus the end of the last
    std::vector<quint32> zeileFeld_; // the first field of each row, plus the field count
    std::vector<int> zeileNr_;
    int maxFelder_ = 0;
    QChar trenner_ = QLatin1Char(';');
    bool utf8_ = true;
};
