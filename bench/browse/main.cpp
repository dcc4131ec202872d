// bench_browse [folders per root level 1] [files per leaf folder] [answer records] [folder]
// Generates 20 search roots, each root/aNN/bNN/cNN (20 x 25 x 20 folders, 200,000 in all by
// default) with files in the leaf folders (5 each: 1,000,000) of which 2,000 are questionnaires,
// then times the browser's search (with the progress report the window reads) beside
// `find <roots> -maxdepth 4 -name '*.qdf'` on the same tree, medians of three warm runs each (goal:
// at most 1.5 times find; the program ends with code 1 when it is missed). Then one questionnaire's
// details with 1,000,000 answer records (target 0.5 s) and the page of 500 documents (target 1 s).
#include "../benchgoal.h"
#include "../benchsurvey.h"
#include "browse/core/dokumentliste.h"
#include "browse/core/fragebogendetails.h"
#include "browse/core/fragebogensuche.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the file without content, or empties one that is already there. False when it cannot be
// opened for writing, for example because its folder does not exist yet.
bool leereDatei(const QByteArray& pfad) {
    const int fd = ::open(pfad.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The tree; false when it could not be made.
bool baumAnlegen(const QString& basis, int ebene1, int dateien, QStringList& wurzeln, qint64& ordnerZahl,
                 qint64& dateiZahl, qint64& qdfZahl) {
    const int roots = 20;
    const int ebene2 = 25;
    const int ebene3 = 20;
    // Widening the first factor makes the whole product 64-bit. With the default of 20 folders on
    // level 1 it is 20 x 20 x 25 x 20 = 200,000 leaves.
    const qint64 blaetter = qint64(roots) * ebene1 * ebene2 * ebene3;
    // Every qdfSchritt-th leaf gets a questionnaire: 200,000 / 2000 gives a step of 100, so leaves
    // 0, 100, 200 and so on up to 199,900. The lower bound of 1 keeps the step valid as a divisor.
    const qint64 qdfSchritt = qMax<qint64>(1, blaetter / 2000);
    qint64 blatt = 0;
    for (int r = 0; r < roots; ++r) {
        const QByteArray wurzel = QFile::encodeName(basis) + "/wurzel" + QByteArray::number(r) + '/';
        wurzeln << QFile::decodeName(wurzel);
        for (int a = 0; a < ebene1; ++a)
            for (int b = 0; b < ebene2; ++b)
                for (int c = 0; c < ebene3; ++c) {
                    // The leaf lies three levels below its root, so its files are on level 4, the
                    // deepest that the find call with -maxdepth 4 still reaches.
                    const QByteArray ordner = wurzel + 'a' + QByteArray::number(a) + "/b" + QByteArray::number(b) +
                                              "/c" + QByteArray::number(c) + '/';
                    if (!QDir().mkpath(QFile::decodeName(ordner)))
                        return false;
                    for (int f = 0; f < dateien; ++f) {
                        // Only the first file of a leaf can be a questionnaire, so 0 files per
                        // leaf also means no questionnaires.
                        const bool qdf = f == 0 && blatt % qdfSchritt == 0 && qdfZahl < 2000;
                        const QByteArray name = ordner + "datei" + QByteArray::number(f) + (qdf ? ".qdf" : ".txt");
                        if (!leereDatei(name))
                            return false;
                        ++dateiZahl;
                        qdfZahl += qdf;
                    }
                    // Counts on across the roots, which spreads the questionnaires over the whole
                    // tree.
                    ++blatt;
                }
    }
    // Per root: the root itself, level 1, level 2 and its leaves. By default 20 x (1 + 20 + 500 +
    // 10,000) = 210,420, more than the 200,000 leaves alone.
    ordnerZahl = roots * (1 + ebene1 + qint64(ebene1) * ebene2 + blaetter / roots);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure shows as soon as it is measured
    const QStringList args = app.arguments();
    const int ebene1 = args.size() > 1 ? args[1].toInt() : 20;
    const int dateien = args.size() > 2 ? args[2].toInt() : 5;
    const qint64 antworten = args.size() > 3 ? args[3].toLongLong() : 1000000;
    // Holds the tree, the large survey and the document folders; QTemporaryDir deletes them all
    // when main returns, after the last measurement.
    QTemporaryDir ordner(args.size() > 4 ? args[4] + QStringLiteral("/bench_browse-XXXXXX") : QString());
    if (!ordner.isValid())
        return 2;

    QElapsedTimer t;
    t.start();
    QStringList wurzeln;
    // baumAnlegen adds to these counters and tests qdfZahl while it runs, so they must start at 0.
    qint64 ordnerZahl = 0, dateiZahl = 0, qdfZahl = 0;
    if (!baumAnlegen(ordner.path(), ebene1, dateien, wurzeln, ordnerZahl, dateiZahl, qdfZahl)) {
        std::fprintf(stderr, "the tree could not be made\n");
        return 2;
    }
    std::printf("tree: %d roots, %lld folders, %lld files, %lld questionnaires in %lld ms\n", int(wurzeln.size()),
                static_cast<long long>(ordnerZahl), static_cast<long long>(dateiZahl),
                static_cast<long long>(qdfZahl), static_cast<long long>(t.elapsed()));

    std::vector<double> suchen;
    std::vector<double> finds;
    qsizetype gefunden = 0;
    QByteArray findAusgabe;
    for (int lauf = 0; lauf < 3; ++lauf) {
        QProcess find;
        t.start();
        find.start(QStringLiteral("find"), QStringList(wurzeln) << QStringLiteral("-maxdepth") << QStringLiteral("4")
                                                                << QStringLiteral("-name") << QStringLiteral("*.qdf"));
        // Waits without a time limit. The measured time covers starting the process as well as
        // collecting its output.
        find.waitForFinished(-1);
        findAusgabe = find.readAllStandardOutput();
        finds.push_back(double(t.elapsed()));

        // The progress callback takes this lock before storing the text, so it may be called from
        // several threads at once.
        QMutex sperre;
        QString letzte;
        TSuchMelder melder{[&](const QString& s) {
                               QMutexLocker l(&sperre);
                               letzte = s;
                           },
                           nullptr};
        t.start();
        const TSuchErgebnis e = SearchQuestionnaires(wurzeln, {}, melder);
        suchen.push_back(double(t.elapsed()));
        gefunden = e.reiter[0].funde.size();
    }
    // find prints one path per line, so the line breaks are its hits. If find could not run, this
    // is 0 and the comparison of the counts below fails.
    const qsizetype findZahl = findAusgabe.count('\n');
    const double suche = BenchMedian(suchen);
    const double find = BenchMedian(finds);
    std::printf("search: %.0f ms for %lld questionnaires; find: %.0f ms for %lld\n", suche,
                static_cast<long long>(gefunden), find, static_cast<long long>(findZahl));
    // The divisor is at least 1 ms, because a very short find can measure as 0. 600 ms against 400
    // ms gives 1.5 and still meets the goal. Differing hit counts clear ok even when the printed
    // line says met.
    bool ok = BenchGoal("search / find", suche / qMax(1.0, find), "x", 1.5) && gefunden == findZahl;

    // one questionnaire's details with many answer records
    const QString qdf = ordner.filePath(QStringLiteral("gross/gross.qdf"));
    QDir().mkpath(QFileInfo(qdf).absolutePath());
    // Generated before the timer restarts, so only reading the details is measured.
    if (!BenchSurvey(qdf, 50, antworten))
        return 2;
    t.start();
    const TFragebogenDetails d = ReadQuestionnaireDetails(qdf);
    const qint64 ms = t.elapsed();
    std::printf("details of one questionnaire with %s answer records\n", qPrintable(d.wert(dzAntworten)));
    // BenchGoal stands left of && so that its line is printed even when an earlier goal was
    // missed; the other way round it would be skipped.
    ok = BenchGoal("details of one questionnaire", double(ms), "ms", 500) && ok;

    // the page of 500 documents
    TDokSeite seite;
    // Both folder paths need their closing slash, since the file names are appended to them
    // directly.
    seite.docPfad = ordner.filePath(QStringLiteral("docs/"));
    seite.docExePfad = ordner.filePath(QStringLiteral("prog/doc/"));
    QDir().mkpath(seite.docPfad);
    QDir().mkpath(seite.docExePfad);
    seite.programmListe = {QStringLiteral("kopf"), QStringLiteral("0|Liste|-|-|-|-|20240101")};
    // Copied before the loop, so both lists share the two opening lines and then grow separately.
    seite.gemeinsameListe = seite.programmListe;
    seite.gemeinsameListeDa = true;
    for (int i = 0; i < 500; ++i) {
        const QString name = QStringLiteral("anleitung%1.pdf").arg(i);
        // Every second document, 250 of the 500, exists as an empty file in the program's folder.
        if (i % 2 == 0)
            leereDatei(QFile::encodeName(seite.docExePfad + name));
        seite.programmListe << QStringLiteral("1|Dokument %1|Beschreibung %1|https://x.invalid/d/%2|pdf|de|20240101").arg(i).arg(name);
        // The same document as in the program's list, differing only in the last field.
        seite.gemeinsameListe << QStringLiteral("1|Dokument %1|Beschreibung %1|https://x.invalid/d/%2|pdf|de|20240301").arg(i).arg(name);
    }
    t.start();
    seite.Aufbauen();
    const qint64 seiteMs = t.elapsed();
    std::printf("page of %lld documents built\n", static_cast<long long>(seite.seite.size() - 1));
    ok = BenchGoal("page of the documents", double(seiteMs), "ms", 1000) && ok;
    // 1 means a missed goal or differing hit counts; a failed preparation has already returned 2.
    return ok ? 0 : 1;
}
