// The file server against its protocol, request by request on a temporary root: listings with
// their companions and order, files fetched, stored, deleted and appended to, the line that carries
// a further request, and what an unknown command gets.
#include "serverfixture.h"

#include "common/fileserver/dateiserverprotokoll.h"
#include "common/fileserver/leitung.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

const QByteArray kSchluessel = "geheimer-schluessel";

// SetUp only fills the root folder. Each test starts server_ itself and must do so before it calls
// anfrage, which dereferences it.
class ProtokollTest : public TempDirTest {
protected:
    void SetUp() override {
        wurzel_ = path(QStringLiteral("wurzel"));
        // Each file holds "Inhalt von " and its own relative path, so an answer shows which file
        // it came from. The names cover a file directly in the root, a hidden folder, a name with
        // two dots, one beyond ASCII, and semicolons in a folder and in a file name.
        for (const char* datei :
             {"top.qdf", "a/umfrage.qdf", "a/umfrage.qda", "a/umfrage.stv", "a/sub/x.y.qdf", "a/sub/x.qda",
              "b/b.qdf", "b/b.dti", "Schülerbefragung/s.qdf", ".versteckt/h.qdf", "bad;name/z.qdf",
              "c/semi;colon.qdf", "c/leer.txt"})
            writeFile(QStringLiteral("wurzel/") + QString::fromUtf8(datei),
                      QByteArray("Inhalt von ") + datei);
        // Truncating removes the text the loop has just written, which leaves an existing file of
        // zero bytes for the fetch of an empty file.
        QFile leer(wurzel_ + QStringLiteral("/c/leer.txt"));
        leer.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    // Opens a connection of its own for each request; several requests on one connection are
    // tested with TLeitung further down.
    RohAntwort anfrage(const QByteArray& zeile, const QByteArray& nutzlast = {}) {
        RohAnfrage a;
        a.zeile = zeile;
        a.schluessel = kSchluessel;
        a.nutzlast = nutzlast;
        return Roh(server_->port(), a);
    }
    QByteArray lesen(const QString& rel) { return readFile(wurzel_ + QLatin1Char('/') + rel); }

    QString wurzel_;
    // Declared last, so it is destroyed before wurzel_ and before the base class part of the
    // fixture.
    std::unique_ptr<LaufenderServer> server_;
};

} // namespace

TEST_F(ProtokollTest, ListsFilesWithTheirCompanions) {
    server_ = std::make_unique<LaufenderServer>(wurzel_, QString::fromLatin1(kSchluessel));
    struct Fall {
        const char* zeile;
        const char* antwort;
    };
    // A row has seven fields parted by six semicolons, and rows are joined by commas. For x.y.qdf
    // the companions go by the part before the first dot: there is no x.qdf, so that field stays
    // empty, while a\sub\x.qda is found. The command ignores case but the pattern does not, and a
    // pattern with a folder part matches nothing. No match gives one row of empty fields. top.qdf
    // in the root and the file in .versteckt appear in no row.
    const Fall faelle[] = {
        {"LST:*.qdf", "x.y.qdf;;a\\sub\\x.qda;;;;,s.qdf;Schülerbefragung\\s.qdf;;;;;,"
                      "umfrage.qdf;a\\umfrage.qdf;a\\umfrage.qda;a\\umfrage.stv;;;,b.qdf;b\\b.qdf;;;;;"},
        {"lst:*.qdf", "x.y.qdf;;a\\sub\\x.qda;;;;,s.qdf;Schülerbefragung\\s.qdf;;;;;,"
                      "umfrage.qdf;a\\umfrage.qdf;a\\umfrage.qda;a\\umfrage.stv;;;,b.qdf;b\\b.qdf;;;;;"},
        {"LST!b.*", "b.dti;b\\b.dti;;;;;,b.qdf;b\\b.dti;;;;;"},
        {"LST:*.q?f;*.dti",
         "x.y.qdf;;;;;;,s.qdf;;;;;;,umfrage.qdf;;;;;;,b.dti;b\\b.dti;;;;;,b.qdf;b\\b.dti;;;;;"},
        {"LST:*.QDF", ";;;;;;"},
        {"LST:a/*.qdf", ";;;;;;"},
        {"LST:", ";;;;;;"},
    };
    for (const Fall& f : faelle) {
        const RohAntwort r = anfrage(f.zeile);
        EXPECT_TRUE(r.ende) << f.zeile;
        EXPECT_EQ(QString::fromUtf8(r.daten), QString::fromUtf8(f.antwort) + QStringLiteral("\r\n"))
            << f.zeile;
    }
    // files.lst holds the rows of the latest listing, one a line.
    EXPECT_EQ(lesen(QStringLiteral("files.lst")), QByteArray(";;;;;;\r\n"));
    // The file is replaced, not extended: the empty row of the last case above is gone after this
    // listing.
    anfrage("LST:*.dti");
    EXPECT_EQ(lesen(QStringLiteral("files.lst")), QByteArray("b.dti;b\\b.dti;;;;;\r\n"));
    // Names the rows cannot carry are left out and logged.
    EXPECT_TRUE(server_->warteAufLog(QStringLiteral("bad;name")));
    EXPECT_TRUE(server_->warteAufLog(QStringLiteral("semi;colon.qdf")));
}

TEST_F(ProtokollTest, FetchesStoresDeletesAndAppends) {
    server_ = std::make_unique<LaufenderServer>(wurzel_, QString::fromLatin1(kSchluessel));
    struct Fall {
        const char* name;
        QByteArray zeile;
        QByteArray nutzlast;
        QByteArray antwort;
        const char* datei; // afterwards: this file ...
        QByteArray inhalt; // ... holds this (null: does not exist)
    };
    // Null and empty differ here: QByteArray() and {} are null and mean that the file must not
    // exist, while "" is empty but not null, so "store nothing" expects a file of zero bytes. The
    // cases share one server and one root, so their order counts: "append again" expects the line
    // of the append before it, and umfrage.stv is fetched before it is overwritten. DAT splits at
    // its first comma only, so "eins;zwei,drei" arrives whole. Deleting a missing file is answered
    // like a successful delete, with nothing.
    const QList<Fall> faelle = {
        {"fetch",
         "DBT:a\\umfrage.qdf",
         {},
         "Inhalt von a/umfrage.qdf",
         "a/umfrage.qdf",
         "Inhalt von a/umfrage.qdf"},
        {"fetch, other separator", "dbt:a/umfrage.stv", {}, "Inhalt von a/umfrage.stv", nullptr, {}},
        {"fetch a name beyond ASCII",
         "DBT:Schülerbefragung\\s.qdf",
         {},
         "Inhalt von Schülerbefragung/s.qdf",
         nullptr,
         {}},
        {"fetch a missing file",
         "DBT:a\\fehlt.qdf",
         {},
         "ERR - Requested file does not exist\r\n",
         "a/fehlt.qdf",
         QByteArray()},
        {"fetch an empty file", "DBT:c\\leer.txt", {}, "", nullptr, {}},
        {"fetch a folder", "DBT:a", {}, "ERR - Requested file does not exist\r\n", nullptr, {}},
        {"store into new folders", "UPL:neu\\tief\\n.qda", "neue Daten", "", "neu/tief/n.qda", "neue Daten"},
        {"store over a file", "UPL:a\\umfrage.stv", "ersetzt", "", "a/umfrage.stv", "ersetzt"},
        {"store nothing", "upl:c\\null.txt", "", "", "c/null.txt", ""},
        {"delete", "DEL:b\\b.dti", {}, "", "b/b.dti", QByteArray()},
        {"delete a missing file", "DEL:b\\nie.dti", {}, "", "b/nie.dti", QByteArray()},
        {"append with commas", "DAT:b\\log.txt,eins;zwei,drei", {}, "", "b/log.txt", "eins;zwei,drei\r\n"},
        {"append again", "DAT:b\\log.txt,vier", {}, "", "b/log.txt", "eins;zwei,drei\r\nvier\r\n"},
        {"append an empty line", "DAT:b\\nurname.txt", {}, "", "b/nurname.txt", "\r\n"},
        {"unknown command", "XYZ:egal", {}, "ERR : Unknown command / action\r\n", nullptr, {}},
        {"empty line", "", {}, "ERR : Unknown command / action\r\n", nullptr, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const RohAntwort r = anfrage(f.zeile, f.nutzlast);
        EXPECT_TRUE(r.ende);
        EXPECT_EQ(r.daten, f.antwort);
        // Cases without a file name check the answer alone.
        if (f.datei) {
            const QString p = wurzel_ + QLatin1Char('/') + QString::fromUtf8(f.datei);
            EXPECT_EQ(QFile::exists(p), !f.inhalt.isNull());
            if (!f.inhalt.isNull()) {
                EXPECT_EQ(readFile(p), f.inhalt);
            }
        }
    }
    // No temporary file of a stored upload stays behind.
    EXPECT_EQ(QDir(wurzel_ + QStringLiteral("/neu/tief")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"n.qda"});
    EXPECT_TRUE(server_->warteAufLog(QStringLiteral("File stored")));
    for (const char* z : {"Server connected", "Sending: ", "File transfer completed",
                          "Loading: ", "Deleting: ", "File create: ", "Add data: ", "Dis-Connected"})
        EXPECT_TRUE(server_->warteAufLog(QString::fromLatin1(z))) << z;
}

TEST_F(ProtokollTest, AStoredOrDeletedDatabaseTakesItsJournalLogAndIndexAlong) {
    // Left beside the new file (or the next file of that name), SQLite would replay them into it.
    server_ = std::make_unique<LaufenderServer>(wurzel_, QString::fromLatin1(kSchluessel));
    struct Fall {
        const char* name;
        QByteArray zeile;
        QByteArray nutzlast;
        QString datenbank;
    };
    // The order matters for the checks after the loop: the first case replaces umfrage.qda, the
    // second removes only umfrage.qdf, so the new content must still be there at the end.
    const QList<Fall> faelle = {
        {"store over a database", "UPL:a\\umfrage.qda", "neue Daten", "a/umfrage.qda"},
        {"delete a database", "DEL:a\\umfrage.qdf", {}, "a/umfrage.qdf"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Written anew for each case, because the two databases have different names and so
        // different side files.
        for (const char* e : {"-journal", "-wal", "-shm"})
            writeFile("wurzel/" + f.datenbank + e, "alt");
        const RohAntwort r = anfrage(f.zeile, f.nutzlast);
        EXPECT_TRUE(r.ende);
        EXPECT_EQ(r.daten, QByteArray());
        for (const char* e : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFile::exists(wurzel_ + "/" + f.datenbank + e)) << e;
    }
    EXPECT_EQ(lesen(QStringLiteral("a/umfrage.qda")), QByteArray("neue Daten"));
    // Of the three files SetUp put here only the deleted umfrage.qdf is missing. The exact list
    // also rules out side files and temporary files of the upload.
    EXPECT_EQ(QDir(wurzel_ + QStringLiteral("/a")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"umfrage.qda", "umfrage.stv"}));
}

TEST_F(ProtokollTest, AFurtherRequestOnTheSameConnection) {
    server_ = std::make_unique<LaufenderServer>(wurzel_, QString::fromLatin1(kSchluessel));
    // CPY keeps the connection; each request answers its own challenge.
    TLeitung l;
    ASSERT_TRUE(l.verbinden(QStringLiteral("127.0.0.1"), server_->port(), 5000));
    // The first two lines differ in case and in having an argument, yet both must keep the
    // connection open. Only the third asks for data.
    for (const QByteArray& zeile :
         {QByteArray("CPY:irgendwas"), QByteArray("cpy:"), QByteArray("DBT:b\\b.qdf")}) {
        QByteArray h;
        // Getting a challenge in the second and third round proves that the connection outlived
        // the CPY before it. If CPY sent an answer of its own, that line would be taken for the
        // challenge here and the next request would fail.
        ASSERT_EQ(l.zeileLesen(h, 256, 5000), TLeitung::Status::Ok);
        // The answer is computed from the key, this challenge and this request line, so it has to
        // be made anew in each round and sent ahead of the line it belongs to.
        l.schreiben(Dateiserver::Antwort(kSchluessel, h, zeile) + "\r\n" + zeile + "\r\n", 5000);
    }
    QByteArray inhalt;
    char puffer[256];
    qint64 n = 0;
    TLeitung::Status s;
    // A file may arrive in several pieces. The loop stops at the first status other than Ok, and
    // the check below accepts only Ende, the regular close, not a timeout or an error.
    while ((s = l.lesen(puffer, sizeof puffer, n, 5000)) == TLeitung::Status::Ok)
        inhalt.append(puffer, n);
    EXPECT_EQ(s, TLeitung::Status::Ende);
    EXPECT_EQ(inhalt, QByteArray("Inhalt von b/b.qdf"));
}
