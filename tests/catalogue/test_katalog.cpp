// Category pages and category files: encodings read, the file written as UTF-8 with a byte-order
// mark, names, replacing and dropping pages, and saving with and without overwriting.
#include "catalogue/core/katalog.h"
#include "catalogue/core/kategoriedatei.h"

#include "common/base/textfile.h"

#include "tempdir.h"
#include "testprompt.h"

#include <gtest/gtest.h>

namespace {

using G = TFrageGitter;

// Reads category files into TKatalog as pages and writes pages back, using real files in a
// temporary folder. kopf supplies the header line; kategorie adds a row for each question and
// returns the path, which KategorienOeffnen then reads. A page takes its name from its file and
// gives it to the file again on saving, so the tests judge naming, replacing and refusing by Namen
// and by what lies in the folder. A new catalogue holds one page called "leer", which gives way to
// the first opened page as long as it has no rows.
QByteArray kopf() {
    return G::KopfNamen().join(QLatin1Char('|')).toUtf8();
}

class KatalogTest : public TempDirTest {
protected:
    // An empty fragen gives a file with only the header. Each row stops after eleven of the 23
    // fields, which opening accepts. Calling it again with the same name puts new content into the
    // same file.
    QString kategorie(const QString& name, const QStringList& fragen) {
        QByteArray b = kopf() + "\r\n";
        int nr = 1;
        for (const QString& f : fragen)
            b += QStringLiteral("%1|a|2|%2|||||||x;y").arg(nr++).arg(f).toUtf8() + "\r\n";
        return writeFile(name, b);
    }
};

} // namespace

TEST_F(KatalogTest, FilesAreReadInTheirEncodingAndWrittenAsMarkedUtf8) {
    // The umlauts have different bytes in each encoding. The pipe has to pass through
    // ZelleFuerZeile, since a bare one would end the cell.
    const QString text = QStringLiteral("Größe | Maß; Übung");
    struct Fall {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray zeile = "1|a|1|" ;
    const QList<Fall> faelle = {
        {"utf8bom.qfk", QByteArray("\xEF\xBB\xBF") + kopf() + "\r\n" + zeile + ZelleFuerZeile(text).toUtf8() + "\r\n"},
        {"cp1252.qfk", kopf() + "\r\n" + zeile + ToCp1252(ZelleFuerZeile(text)) + "\r\n"},
        {"utf16.qfk", [&] {
             const QString s = QString::fromUtf8(kopf()) + "\r\n" + QString::fromUtf8(zeile) + ZelleFuerZeile(text) + "\r\n";
             QByteArray b("\xFF\xFE");
             // utf16() gives units in the machine's byte order, so the FF FE mark fits a
             // little-endian machine. The length is passed because ASCII letters carry a zero
             // byte, at which a plain C string would end.
             b.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
             return b;
         }()},
    };
    for (const Fall& f : faelle) {
        TKatalog k;
        ASSERT_TRUE(k.KategorienOeffnen({writeFile(QString::fromLatin1(f.name), f.bytes)})) << f.name;
        ASSERT_EQ(k.Anzahl(), 1) << f.name;
        EXPECT_EQ(k.Gitter(0)->Zelle(0, G::colFrage), text) << f.name;

        TestPrompt p(true);
        // The page is saved under its own name: the one read from utf8bom.qfk becomes utf8bom.qfk
        // in "aus".
        ASSERT_EQ(k.KategorieSpeichern(0, path("aus"), true), TKatalog::Speichern::Geschrieben);
        const QByteArray geschrieben = readFile(path("aus/") + k.Name(0) + ".qfk");
        EXPECT_TRUE(geschrieben.startsWith("\xEF\xBB\xBF")) << f.name;
        EXPECT_TRUE(geschrieben.endsWith("\r\n"));
        TKatalog zurueck;
        ASSERT_TRUE(zurueck.KategorienOeffnen({path("aus/") + k.Name(0) + ".qfk"}));
        EXPECT_EQ(zurueck.Gitter(0)->GridToList(), k.Gitter(0)->GridToList()) << f.name;
    }
}

TEST_F(KatalogTest, PageNamesComeFromTheFileNameBeforeItsFirstDot) {
    // Only the file name is searched for the dot, so the one in the folder "b.c" does not count.
    EXPECT_EQ(KategorieNameAusDatei("/a/b.c/Demo.alt.qfk"), "Demo");
    EXPECT_EQ(KategorieNameAusDatei("/a/ohne"), "ohne");
    for (const char* gut : {"Demo", "Gesundheit 2026", "Ä-Ö_ü"})
        EXPECT_TRUE(KategorieNameGueltig(QString::fromUtf8(gut))) << gut;
    // Refused are blank names, names with a slash, backslash or pipe, and names that begin with a
    // dot.
    for (const char* schlecht : {"", " ", "a/b", "a\\b", "..", "../x", "a|b", ".versteckt"})
        EXPECT_FALSE(KategorieNameGueltig(QString::fromUtf8(schlecht))) << schlecht;
}

TEST_F(KatalogTest, OpeningReplacesSameNamedPagesAndDropsOnlyAnEmptyLeerPage) {
    TKatalog k;
    EXPECT_EQ(k.Namen(), QStringList{"leer"});
    const QString a = kategorie("Alltag.qfk", {"A1", "A2"});
    ASSERT_TRUE(k.KategorienOeffnen({a, kategorie("Beruf.qfk", {"B1"})}));
    EXPECT_EQ(k.Namen(), (QStringList{"Alltag", "Beruf"}));
    // The same file again, changed meanwhile: one page of that name, holding what was read last.
    kategorie("Alltag.qfk", {"A9"});
    ASSERT_TRUE(k.KategorienOeffnen({a}));
    // A replaced page loses its place: "Alltag" stood first and now follows "Beruf".
    EXPECT_EQ(k.Namen(), (QStringList{"Beruf", "Alltag"}));
    EXPECT_EQ(k.Gitter(k.SeitenIndex("Alltag"))->rowCount(), 1);

    // A "leer" page that holds rows is kept.
    TKatalog mitZeilen;
    mitZeilen.Gitter(0)->SetZeilen({G::Zeile{"", "1", "f"}});
    ASSERT_TRUE(mitZeilen.KategorienOeffnen({a}));
    EXPECT_EQ(mitZeilen.Namen(), (QStringList{"leer", "Alltag"}));

    // Only the header: a page without rows. An unreadable file ends the opening with an error.
    TKatalog k2;
    QString fehler;
    EXPECT_FALSE(k2.KategorienOeffnen({kategorie("Nur.qfk", {}), path("fehlt.qfk"), a}, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // The page of the missing file stays in the catalogue, while "Alltag", third in the list, is
    // not reached any more.
    EXPECT_EQ(k2.Namen(), (QStringList{"Nur", "fehlt"}));
    EXPECT_EQ(k2.Gitter(0)->rowCount(), 0);
}

TEST_F(KatalogTest, DeletingPagesSelectsTheNeighbourAndTheLastPageBecomesLeer) {
    TKatalog k;
    ASSERT_TRUE(k.KategorienOeffnen({kategorie("A.qfk", {"1"}), kategorie("B.qfk", {"2"}), kategorie("C.qfk", {"3"})}));
    // The call returns an index: 1 for the first of three pages, 0 for the second of two and 0 for
    // the last one left. That one is replaced by an empty "leer", so the catalogue does not run
    // out of pages.
    EXPECT_EQ(k.SeiteLoeschen(0), 1);
    EXPECT_EQ(k.Namen(), (QStringList{"B", "C"}));
    EXPECT_EQ(k.SeiteLoeschen(1), 0);
    EXPECT_EQ(k.SeiteLoeschen(0), 0);
    EXPECT_EQ(k.Namen(), QStringList{"leer"});
    EXPECT_EQ(k.Gitter(0)->rowCount(), 0);
}

TEST_F(KatalogTest, SavingAsksBeforeReplacingUnlessToldToOverwrite) {
    TKatalog k;
    ASSERT_TRUE(k.KategorienOeffnen({kategorie("A.qfk", {"neu"})}));
    const QString alt = writeFile("ziel/A.qfk", "alt");
    TestPrompt p(true);
    p.answer = mrNo;
    EXPECT_EQ(k.KategorieSpeichern(0, path("ziel"), false), TKatalog::Speichern::Abgelehnt);
    EXPECT_EQ(readFile(alt), "alt");
    ASSERT_EQ(p.asked.size(), 1);
    EXPECT_TRUE(p.asked.first().contains("Die Kategorie \"A\" ist bereits vorhanden!"));
    EXPECT_EQ(k.KategorieSpeichern(0, path("ziel"), true), TKatalog::Speichern::Geschrieben);
    EXPECT_TRUE(readFile(alt).contains("neu"));
    // Still the one question from the refused attempt: with overwriting switched on nothing is
    // asked.
    EXPECT_EQ(p.asked.size(), 1);

    // Joined to the folder "ziel", this name would lead to weg.qfk beside it. Saving answers with
    // Fehler although overwriting is allowed, and no file appears there.
    k.Umbenennen(0, "../weg");
    QString fehler;
    EXPECT_EQ(k.KategorieSpeichern(0, path("ziel"), true, &fehler), TKatalog::Speichern::Fehler);
    EXPECT_FALSE(QFileInfo::exists(path("weg.qfk")));
}
