// Speed of the exports and the basic count on a generated survey (100 questions of mixed types, five
// of them free texts, 1,000,000 answer records by default), each beside an anchor from the same run,
// medians of three runs:
//   - the CSV export (letters, free answers embedded, quoted, heading) against one plain SQLite
//     scan of the same columns and free texts plus writing a file of the same size (goal: 2x);
//   - the basic count of every question, report included, against a plain scan of the counted
//     columns (goal: 2x);
//   - the workbook (.xlsx) made from the ";"-separated file of the first 100,000 rows, as the raw
//     list's "Excel (direkt)" makes it, against its floor: a bare libxlsxwriter loop (constant-memory
//     mode, the same formats) writing the same text cells, read from the same file beforehand
//     (goal: 1.3x); its peak memory for a fifth of the rows and for all of them, each export in a
//     process of its own (goal: no growth beyond 4 MiB); as information, the CSV export of the same
//     rows and LibreOffice headless converting the same file (skipped when soffice is missing).
//
//   bench_export [records] [questions] [data folder] [csv|count|xlsx: only that part]
//   bench_export --xlsx-peak <file> <workbook>: one workbook export, prints its peak memory in KiB
#include "../benchgoal.h"
#include "../benchsurvey.h"
#include "platform/file/atomicfile.h"
#include "common/counting/answercolumns.h"
#include "common/xlsx/csvzeilen.h"
#include "common/xlsx/excelexport.h"
#include "common/xlsx/xlsxschreiber.h"
#include "rawlist/export/datensichern.h"
#include "rawlist/export/grundauswertung.h"
#include "rawlist/export/grundzaehlung.h"
#include "rawlist/urlistdaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int Laeufe = 3;

void report(const char* what, double ms, double anker) {
    std::printf("%-60s %9.0f ms   anchor %9.0f ms   ratio %5.2f\n", what, ms, anker, ms / anker);
}

// The free texts read as one plain pass.
double textScanMs(SqlDatabase& db, const QStringList& felder) {
    if (felder.isEmpty())
        return 0;
    QString sql = QStringLiteral("SELECT AntRef");
    for (const QString& f : felder)
        sql += QStringLiteral(", ") + SqlDatabase::quoteIdentifier(f);
    sql += QStringLiteral(" FROM openanswers ORDER BY AntRef");
    QElapsedTimer t;
    t.start();
    SqlQuery q(db);
    q.prepare(sql);
    sqlite3_stmt* st = q.handle();
    qint64 sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 1; c <= int(felder.size()); ++c)
            sink += sqlite3_column_bytes(st, c);
    if (sink == 12345)
        std::printf(" ");
    return double(t.nsecsElapsed()) / 1e6;
}

// Writing `bytes` bytes through the suite's atomic writer in blocks, as the export writes.
double schreibMs(const QString& datei, qint64 bytes) {
    QElapsedTimer t;
    t.start();
    TAtomicFile f(datei);
    f.open();
    const QByteArray block(4 << 20, 'x');
    for (qint64 n = 0; n < bytes; n += block.size())
        f.write(block.constData(), std::min<qint64>(block.size(), bytes - n));
    f.commit();
    return double(t.nsecsElapsed()) / 1e6;
}

// The cells of a separated file as the workbook export puts them into the sheet, read beforehand:
// per row each non-empty cell as its column (two bytes) and its UTF-8 text with a terminating zero,
// the row closed by the column 0xFFFF.
struct TZellen {
    std::vector<char> bytes;
    int spalten = 0;
    int zeilen = 0;
};

constexpr unsigned short ZeilenEnde = 0xFFFF;

TZellen zellenLesen(const QString& datei) {
    TZellen z;
    TCsvZeilenLeser leser;
    leser.Oeffnen(datei);
    QStringList felder;
    while (leser.Naechste(felder)) {
        if (z.zeilen == 0)
            z.spalten = int(felder.size());
        for (int c = 0; c < std::min(z.spalten, int(felder.size())); ++c) {
            if (felder.at(c).isEmpty())
                continue;
            const QByteArray t = ZellTextFuerTabelle(felder.at(c)).toUtf8();
            const unsigned short spalte = static_cast<unsigned short>(c);
            z.bytes.insert(z.bytes.end(), reinterpret_cast<const char*>(&spalte),
                           reinterpret_cast<const char*>(&spalte) + 2);
            z.bytes.insert(z.bytes.end(), t.constData(), t.constData() + t.size() + 1);
        }
        z.bytes.insert(z.bytes.end(), reinterpret_cast<const char*>(&ZeilenEnde),
                       reinterpret_cast<const char*>(&ZeilenEnde) + 2);
        ++z.zeilen;
    }
    return z;
}

// The floor: libxlsxwriter alone, in its constant-memory mode, writing the cells into the same
// sheet with the same formats and widths (the header bold, Arial 10), nothing around it.
void bodenSchreiben(const TZellen& z, const QByteArray& datei, const QByteArray& tmp) {
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    o.tmpdir = const_cast<char*>(tmp.constData());
    o.use_zip64 = LXW_TRUE;
    lxw_workbook* buch = workbook_new_opt(datei.constData(), &o);
    lxw_worksheet* blatt = workbook_add_worksheet(buch, "Tabelle1");
    lxw_format* zelle = workbook_add_format(buch);
    format_set_font_name(zelle, "Arial");
    format_set_font_size(zelle, 10);
    lxw_format* kopf = workbook_add_format(buch);
    format_set_font_name(kopf, "Arial");
    format_set_font_size(kopf, 10);
    format_set_bold(kopf);
    for (int c = 0; c < z.spalten; ++c)
        worksheet_set_column(blatt, lxw_col_t(c), lxw_col_t(c), 10.0, zelle);
    const char* p = z.bytes.data();
    const char* ende = p + z.bytes.size();
    lxw_row_t zeile = 0;
    while (p < ende) {
        unsigned short spalte;
        std::memcpy(&spalte, p, 2);
        p += 2;
        if (spalte == ZeilenEnde) {
            ++zeile;
            continue;
        }
        worksheet_write_string(blatt, zeile, spalte, p, zeile == 0 ? kopf : zelle);
        p += std::strlen(p) + 1;
    }
    if (workbook_close(buch) != LXW_NO_ERROR)
        std::fprintf(stderr, "floor workbook failed\n");
}

// The peak memory (VmHWM) of this process in KiB. Not getrusage: its maximum keeps the size of the
// parent this process was forked from.
long spitzeKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith("VmHWM:"))
            return z.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// One workbook export in a process of its own; its peak memory in MiB (negative on failure).
double spitzeMiB(const QString& datei, const QString& xlsx) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--xlsx-peak"), datei, xlsx});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s", p.readAllStandardError().constData());
        return -1;
    }
    return double(p.readAllStandardOutput().trimmed().toLong()) / 1024.0;
}

// LibreOffice headless converting the separated file (";", quotes, UTF-8) to a workbook, with a
// profile of its own; negative when it failed.
double officeMs(const QString& soffice, const QString& csv, const QString& ordner) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + ordner + QStringLiteral("/profil"),
                      QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:59,34,76,1"),
                      QStringLiteral("--convert-to"), QStringLiteral("xlsx"), QStringLiteral("--outdir"), ordner,
                      csv});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return -1;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    return QFileInfo::exists(ordner + QLatin1Char('/') + QFileInfo(csv).completeBaseName() + QStringLiteral(".xlsx"))
               ? ms
               : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--xlsx-peak") == 0) {
        const TExcelErgebnis e = FileToExcel(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        if (!e.ok) {
            std::fprintf(stderr, "workbook failed: %s\n", qPrintable(e.fehler));
            return 1;
        }
        std::printf("%ld\n", spitzeKiB());
        return 0;
    }
    const qint64 records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    const int fragen = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    QDir().mkpath(folder + QStringLiteral("/export"));
    const QString qdf = QStringLiteral("%1/export-%2-%3.qdf").arg(folder).arg(fragen).arg(records);
    // Twenty letters cycled: one free text in every twenty questions.
    const QString nur = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    auto teilLaeuft = [&](const char* name) { return nur.isEmpty() || nur == QLatin1String(name); };
    const QString typen = QStringLiteral("awsmAawsmsawsmaswmaf");
    TTableForm tf;
    if (!BenchSurveyOpen(tf, qdf, fragen, records, typen))
        return 1;
    tf.AntwortenDBConnect();

    // The list as the CSV export shows it: letters, free answers embedded.
    TUrlistAnzeige anz;
    anz.FreiEinbetten = true;
    TUrlistDaten daten(&tf);
    QString fehler;
    if (!daten.Fuellen(anz, &fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    const QString alle(daten.Spalten().size(), QLatin1Char('+'));
    TDatenSichernOptionen opt;
    opt.fname = folder + QStringLiteral("/export/daten.csv");
    opt.TextSeparator = QStringLiteral("\"");

    qint64 groesse = 0;
    if (teilLaeuft("csv")) {
        const double csv = BenchMedianMs(Laeufe, [&] {
            const TDatenSichernErgebnis e = DatenSichern(daten, alle, opt, &tf);
            if (!e.ok)
                std::fprintf(stderr, "export failed: %s\n", qPrintable(e.fehler));
            groesse = QFileInfo(opt.fname).size();
        });
        std::vector<double> ankerMs;
        for (int i = 0; i < Laeufe; ++i)
            ankerMs.push_back(BenchScanMs(tf.AntwortenDB(), tf.markFeld(), daten.Felder()) +
                              textScanMs(tf.AntwortenDB(), daten.TextFelder()) +
                              schreibMs(folder + QStringLiteral("/export/anker.bin"), groesse));
        const double anker = BenchMedian(ankerMs);
        std::printf("%lld records x %d columns, file of %.1f MB\n", static_cast<long long>(daten.ZeilenAnzahl()),
                    int(daten.Spalten().size()), double(groesse) / 1e6);
        report("CSV export (one pass through the cell texts)", csv, anker);
        BenchGoal("export_csv_vs_scan_and_write", csv / anker, "x", 2);
        QFile::remove(folder + QStringLiteral("/export/anker.bin"));
        QFile::remove(opt.fname);
    }

    // The basic count: the counted columns in one pass, every question's numbers and the report.
    if (teilLaeuft("count")) {
        const double zaehlung = BenchMedianMs(Laeufe, [&] {
            QList<TFrageZaehlung> z;
            GrundauszaehlungRechnen(tf, daten.Spalten(), z);
            QList<TBerichtTeil> teile;
            TGrundauswertungOptionen o;
            o.fbgName = tf.GetfbgName();
            GrundauswertungAufbauen(tf, daten.Spalten(), z, TBerichtFilter{}, o, teile);
        });
        QStringList gezaehlt;
        for (const TUrlistSpalte& s : daten.Spalten())
            if (QStringLiteral("awsmAM").contains(s.Art) && !gezaehlt.contains(s.Feld))
                gezaehlt << s.Feld;
        std::vector<double> scanMs;
        for (int i = 0; i < Laeufe; ++i)
            scanMs.push_back(BenchScanMs(tf.AntwortenDB(), tf.markFeld(), gezaehlt));
        const double scan = BenchMedian(scanMs);
        report("basic count of every question, with its report", zaehlung, scan);
        BenchGoal("export_count_vs_scan", zaehlung / scan, "x", 2);
    }
    if (!teilLaeuft("xlsx"))
        return 0;

    // The workbook of the first 100,000 rows, made from the ";"-separated file as "Excel (direkt)"
    // writes it, against libxlsxwriter writing the same cells.
    const int zeilen = int(std::min<qint64>(100000, daten.ZeilenAnzahl()));
    TDatenSichernOptionen teil = opt;
    teil.Zieltrenner = QLatin1Char(';');
    teil.fname = folder + QStringLiteral("/export/teil.csx");
    const QString xlsx = folder + QStringLiteral("/export/teil.xlsx");
    const double teilCsv = BenchMedianMs(Laeufe, [&] { DatenSichern(daten, alle, teil, &tf, zeilen); });
    const TZellen zellen = zellenLesen(teil.fname);
    const QByteArray boden = QFile::encodeName(folder + QStringLiteral("/export/boden.xlsx"));
    const QByteArray bodenTmp = QFile::encodeName(folder + QStringLiteral("/export"));
    // Turn by turn, so a busy machine weighs on both alike.
    std::vector<double> exportMs, bodenMs;
    for (int i = 0; i < Laeufe; ++i) {
        exportMs.push_back(BenchMs([&] {
            const TExcelErgebnis e = FileToExcel(teil.fname, xlsx);
            if (!e.ok || e.zeilen != zellen.zeilen)
                std::fprintf(stderr, "workbook failed (%d rows): %s\n", e.zeilen, qPrintable(e.fehler));
        }));
        bodenMs.push_back(BenchMs([&] { bodenSchreiben(zellen, boden, bodenTmp); }));
    }
    const double xlsxMs = BenchMedian(exportMs);
    const double bodenMedian = BenchMedian(bodenMs);
    std::printf("workbook of %d rows x %d columns from a file of %.1f MB, workbook of %.1f MB\n", zellen.zeilen - 1,
                zellen.spalten, double(QFileInfo(teil.fname).size()) / 1e6, double(QFileInfo(xlsx).size()) / 1e6);
    report("workbook export (file to .xlsx) vs bare libxlsxwriter loop", xlsxMs, bodenMedian);
    BenchGoal("export_xlsx_vs_libxlsxwriter_floor", xlsxMs / bodenMedian, "x", 1.3);
    std::printf("information: the CSV export of the same rows takes %.0f ms; the workbook export %.2fx that\n",
                teilCsv, xlsxMs / teilCsv);

    // Peak memory for a fifth of the rows and for all of them, each export in a process of its own.
    TDatenSichernOptionen fuenftel = teil;
    fuenftel.fname = folder + QStringLiteral("/export/fuenftel.csx");
    DatenSichern(daten, alle, fuenftel, &tf, zeilen / 5);
    const double kleinMiB = spitzeMiB(fuenftel.fname, folder + QStringLiteral("/export/fuenftel.xlsx"));
    const double grossMiB = spitzeMiB(teil.fname, xlsx);
    std::printf("workbook export peak memory: %.1f MiB for %d rows, %.1f MiB for %d rows\n", kleinMiB, zeilen / 5,
                grossMiB, zeilen);
    if (kleinMiB > 0 && grossMiB > 0)
        BenchGoal("export_xlsx_peak_memory_growth_5x_rows", grossMiB - kleinMiB, "MiB", 4);
    else
        std::printf("workbook export peak memory could not be measured\n");

    // As information: LibreOffice headless converting the same file.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("information: LibreOffice headless skipped, soffice is not installed\n");
    } else {
        const QString ordner = folder + QStringLiteral("/export/office");
        QDir().mkpath(ordner);
        const QString csv = ordner + QStringLiteral("/teil.csv");
        QFile::remove(csv);
        QFile::copy(teil.fname, csv);
        std::vector<double> officeLaeufe;
        for (int i = 0; i < Laeufe; ++i)
            officeLaeufe.push_back(officeMs(soffice, csv, ordner));
        const double office = BenchMedian(officeLaeufe);
        if (office < 0)
            std::printf("information: LibreOffice headless could not convert the file\n");
        else
            std::printf("information: LibreOffice headless converting the same file: %.0f ms, %.2fx the workbook "
                        "export (median of %d)\n",
                        office, office / xlsxMs, Laeufe);
        QDir(ordner).removeRecursively();
    }
    for (const QString& f : {teil.fname, xlsx, QFile::decodeName(boden), fuenftel.fname,
                             folder + QStringLiteral("/export/fuenftel.xlsx")})
        QFile::remove(f);
    return 0;
}
