// bench_convert [records] [questions] [folder]: writes an old survey (dBase III questionnaire and
// answers tables) of `records` x `questions` (default 1,000,000 x 50), converts it and then inserts
// the same rows into a plain SQLite table in one transaction followed by VACUUM. Prints both times,
// the medians of three runs, their ratio (goal: at most 2) and the peak memory before and after the conversion (flat: the
// records are streamed).
#include "bench/benchgoal.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"
#include "tools/OVDBKonverter/core/konverter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

namespace {

// Holds only a pointer to the name, so the text must live until the DbfSchreiber constructor has
// copied it into the field descriptor.
struct Feld {
    const char* name;
    char typ;
    int laenge;
};

// A dBase III table: header, field descriptors, records written by the caller, end marker.
class DbfSchreiber {
public:
    // Writes the complete header at once. The record count is never corrected later, so the caller
    // must write exactly `saetze` records after it.
    DbfSchreiber(const QString& pfad, const std::vector<Feld>& felder, quint32 saetze) : f_(pfad) {
        f_.open(QIODevice::WriteOnly);
        // Every record starts with a one-byte deletion flag ahead of its fields. The answers table
        // with 50 questions therefore has 1 + 3 + 50 * 4 = 204 bytes per record.
        satz_ = 1;
        for (const Feld& d : felder)
            satz_ += d.laenge;
        QByteArray kopf(32, '\0');
        kopf[0] = 0x03;
        kopf[1] = 99;
        kopf[2] = 1;
        kopf[3] = 1;
        qToLittleEndian<quint32>(saetze, kopf.data() + 4);
        // Header length: 32 fixed bytes, 32 per field and the closing 0x0D. Nine fields give 32 +
        // 288 + 1 = 321, the offset at which a reader finds the first record.
        qToLittleEndian<quint16>(quint16(32 + 32 * felder.size() + 1), kopf.data() + 8);
        qToLittleEndian<quint16>(quint16(satz_), kopf.data() + 10);
        kopf[29] = 0x03; // code page 1252
        for (const Feld& d : felder) {
            QByteArray fd(32, '\0');
            // Copies at most 10 characters and always ends them with a zero, so a long name cannot
            // run into the type letter at byte 11.
            qstrncpy(fd.data(), d.name, 11);
            fd[11] = d.typ;
            fd[16] = char(d.laenge);
            kopf += fd;
        }
        kopf += char(0x0D);
        f_.write(kopf);
    }
    // The end marker is only written on destruction, and f_ closes right after it. Both tables are
    // therefore written in a block of their own: the file must be complete before the converter or
    // the size query reads it.
    ~DbfSchreiber() {
        f_.write("\x1A", 1);
    }
    int satzLaenge() const { return satz_; }
    // The length is not checked: a record must have satzLaenge() bytes, flag included, or all
    // following records shift.
    void schreiben(const QByteArray& satz) { f_.write(satz); }

private:
    QFile f_;
    int satz_;
};

// Pads with blanks on the left: 7 in width 4 becomes three blanks and 7. A longer number keeps its
// last digits, 12345 in width 4 gives 2345. The terminating zero is not copied, so the next field
// stays intact. The width must stay below the 32 bytes of the buffer.
void rechtsbuendig(char* ziel, int laenge, long long wert) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%*lld", laenge, wert);
    memcpy(ziel, buf + (n - laenge), size_t(laenge));
}

// Cuts longer text at the width and fills shorter text with blanks; no terminating zero is
// written.
void linksbuendig(char* ziel, int laenge, const QByteArray& text) {
    memset(ziel, ' ', size_t(laenge));
    memcpy(ziel, text.constData(), size_t(qMin<qsizetype>(laenge, text.size())));
}

// A high-water mark in kilobytes (on Linux) that never falls, so a difference of two readings
// shows only growth beyond the earlier peak.
long spitzeKb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

// The answer of record r to question q: reproducible, 1..9.
int wert(qint64 r, int q) {
    // Record 0, question 1 gives 13 % 9 + 1 = 5; record 1, question 1 gives 20 % 9 + 1 = 3. The
    // old survey and the plain table both take their values from here, which keeps their rows
    // equal.
    return int((r * 7 + q * 13) % 9) + 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 saetze = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    const int fragen = argc > 2 ? QByteArray(argv[2]).toInt() : 50;
    QTemporaryDir tmp(argc > 3 ? QString::fromLocal8Bit(argv[3]) + QStringLiteral("/bench_convert-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/bench_convert-XXXXXX"));
    if (!tmp.isValid())
        return 1;
    const QString alt = tmp.filePath(QStringLiteral("alt"));
    QDir().mkpath(alt);

    {
        // The questionnaire: header row and one scale question per number.
        DbfSchreiber q(alt + QStringLiteral("/bench.dbf"),
                       {{"NR", 'N', 5}, {"GRUPPE", 'N', 5}, {"TYP", 'C', 1}, {"FRAGE", 'C', 40}, {"ITEMS", 'C', 60},
                        {"MINSKALA", 'N', 5}, {"MAXSKALA", 'N', 5}, {"MINWERT", 'N', 5}, {"ITEMCOUNT", 'N', 5}},
                       quint32(fragen + 1));
        // Row 0 is the header row with the title and a blank type, hence the count of fragen + 1
        // above.
        for (int nr = 0; nr <= fragen; ++nr) {
            QByteArray s(q.satzLaenge(), ' ');
            // Byte 0 stays blank, which marks the record as not deleted. The steps of p must match
            // the order and widths of the field list above: 131 bytes of fields.
            char* p = s.data() + 1;
            rechtsbuendig(p, 5, nr), p += 5;
            rechtsbuendig(p, 5, 0), p += 5;
            linksbuendig(p, 1, nr == 0 ? "" : "s"), p += 1;
            linksbuendig(p, 40, nr == 0 ? QByteArray("Bench") : "Frage " + QByteArray::number(nr)), p += 40;
            // Nine lines of three bytes take 27 of the 60 bytes; the items 1 to 9 cover the range
            // of wert().
            linksbuendig(p, 60, nr == 0 ? QByteArray() : QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n")), p += 60;
            rechtsbuendig(p, 5, 1), p += 5;
            rechtsbuendig(p, 5, 9), p += 5;
            rechtsbuendig(p, 5, 30), p += 5;
            rechtsbuendig(p, 5, 9);
            q.schreiben(s);
        }
    }
    QFile dbt(alt + QStringLiteral("/bench.dbt"));
    dbt.open(QIODevice::WriteOnly);
    dbt.write(QByteArray(512, '\0'));
    dbt.close();
    {
        std::vector<Feld> felder{{"MX", 'N', 3}};
        // Owns the names that the field list only points to, so it must outlive the construction
        // of the writer.
        std::vector<QByteArray> namen;
        for (int nr = 1; nr <= fragen; ++nr)
            namen.push_back("F" + QByteArray::number(nr));
        for (int nr = 1; nr <= fragen; ++nr)
            felder.push_back({namen[size_t(nr - 1)].constData(), 'N', 4});
        DbfSchreiber a(alt + QStringLiteral("/bencha.dbf"), felder, quint32(saetze));
        // One buffer serves all records: each round overwrites every field, and the deletion flag
        // stays blank.
        QByteArray s(a.satzLaenge(), ' ');
        for (qint64 r = 0; r < saetze; ++r) {
            char* p = s.data() + 1;
            rechtsbuendig(p, 3, 0), p += 3;
            for (int nr = 1; nr <= fragen; ++nr, p += 4)
                rechtsbuendig(p, 4, wert(r, nr));
            a.schreiben(s);
        }
    }
    std::printf("old survey: %lld records x %d questions, answers table %.1f MB\n", static_cast<long long>(saetze),
                fragen, double(QFile(alt + QStringLiteral("/bencha.dbf")).size()) / 1e6);

    // Taken after the old survey is written, so that work is already in the figure. The second
    // reading follows all three runs and thus covers the plain inserts as well.
    const long rssVorher = spitzeKb();
    std::vector<double> konvertieren;
    std::vector<double> plain;
    for (int lauf = 0; lauf < 3; ++lauf) {
        const QString neu = tmp.filePath(QStringLiteral("neu"));
        // Removes the result of the previous run, so that each conversion starts without a target
        // folder.
        QDir(neu).removeRecursively();
        TKonverter k;
        bool ok = true;
        konvertieren.push_back(BenchMs([&] { ok = k.ConvertSurvey(alt + QStringLiteral("/bench.dbt"), neu); }));
        if (!ok) {
            std::printf("conversion failed:\n%s\n", qPrintable(k.Log().join(QLatin1Char('\n'))));
            return 1;
        }
        // Baseline: the same rows in one transaction into a plain table, then VACUUM.
        const QString plainDatei = tmp.filePath(QStringLiteral("plain.sqlite"));
        // Without this, CREATE TABLE would meet the table of the previous run.
        QFile::remove(plainDatei);
        plain.push_back(BenchMs([&] {
            SqlDatabase db;
            db.open(plainDatei);
            QStringList cols{QStringLiteral("MX DOUBLE")};
            QStringList namen{QStringLiteral("MX")};
            for (int nr = 1; nr <= fragen; ++nr) {
                cols << QStringLiteral("R%1 DOUBLE").arg(nr);
                namen << QStringLiteral("R%1").arg(nr);
            }
            db.exec(QStringLiteral("CREATE TABLE answers (RefNrA INTEGER PRIMARY KEY, %1)").arg(cols.join(',')));
            SqlTransaction tr(db);
            SqlQuery ins(db);
            // The leading ? is for RefNrA, one more follows for MX and each question: two
            // questions give ?,?,?,?.
            ins.prepare(QStringLiteral("INSERT INTO answers (RefNrA, %1) VALUES (?%2)")
                            .arg(namen.join(','), QStringLiteral(",?").repeated(int(namen.size()))));
            for (qint64 r = 0; r < saetze; ++r) {
                int p = 1;
                ins.bindInt64(p++, r + 1);
                ins.bindDouble(p++, 0);
                for (int nr = 1; nr <= fragen; ++nr)
                    ins.bindDouble(p++, wert(r, nr));
                ins.exec();
            }
            // SQLite refuses VACUUM inside an open transaction, so the commit has to come first.
            tr.commit();
            db.vacuum();
        }));
        std::printf("run %d: conversion %.0f ms, plain insert + VACUUM %.0f ms\n", lauf + 1, konvertieren.back(),
                    plain.back());
    }
    const long rssNachher = spitzeKb();
    const double msKonvert = BenchMedian(konvertieren);
    const double msPlain = BenchMedian(plain);
    std::printf("median: conversion %.0f ms, plain insert + VACUUM %.0f ms\n", msKonvert, msPlain);
    // The divisor is at least 1 ms, which avoids a division by zero on tiny surveys. 3000 ms
    // against 2000 ms gives 1.5.
    BenchGoal("conversion / plain insert + VACUUM", msKonvert / qMax(1.0, msPlain), "x", 2.0);
    std::printf("peak memory: %ld KB before the conversions, %ld KB after them (+%ld KB)\n", rssVorher, rssNachher,
                rssNachher - rssVorher);
    return 0;
}
