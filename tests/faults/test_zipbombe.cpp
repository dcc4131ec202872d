// Zip bombs against the default limits: an archive of 1.1 MB that would expand to 1.1 GB, and one
// that spreads the same over many entries each below the ratio's floor, stop within a few MB, in
// files and in memory, with a message that names the limit, and leave nothing behind; the
// updater's unpacking stops the same way. A full disk stops an honest archive with a message that
// says so. An ordinary archive still unpacks whole.
#include "common/base/zipextract.h"
#include "filesizelimit.h"
#include "tempdir.h"
#include "tools/orvupdate/core/updatelogik.h"
#include "ziparchiv.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kMB = qint64(1) << 20;

// Lines as an answers export has them: numbers and words, compressible about tenfold.
QByteArray antwortZeilen(qint64 groesse) {
    QByteArray b;
    QRandomGenerator zufall(7);
    for (int i = 0; b.size() < groesse; ++i)
        b += QByteArray::number(i) + ";" + QByteArray::number(zufall.bounded(1, 6)) + ";" +
             QByteArray::number(zufall.bounded(100000)) + ";Antwort " +
             QByteArray::number(zufall.bounded(50)) + "\r\n";
    b.truncate(groesse);
    return b;
}

} // namespace

class ZipBombeTest : public TempDirTest {};

TEST_F(ZipBombeTest, TheDefaultLimitsStopABombWithinAFewMegabytes) {
    struct Fall {
        const char* name;
        int megabytes, eintraege;
    };
    for (const Fall& f : {Fall{"one entry of 1100 MB", 1100, 1}, Fall{"370 entries of 3 MB", 3, 370}}) {
        SCOPED_TRACE(f.name);
        const QString archiv = path(QStringLiteral("bombe.zip"));
        QFile::remove(archiv);
        ASSERT_TRUE(ZipBombeSchreiben(archiv, f.megabytes, f.eintraege));
        EXPECT_LT(QFileInfo(archiv).size(), 2 * kMB);

        for (const bool speicher : {false, true}) {
            SCOPED_TRACE(speicher ? "into memory" : "into a folder");
            QDir(path(QStringLiteral("ziel"))).removeRecursively();
            writeFile(QStringLiteral("ziel/alt.txt"), "die alte Datei");
            TMiniZip zip;
            qint64 entpackt = 0;
            zip.OnProgress = [&](int, const QString&, qint64 n) { entpackt += n; };
            zip.SetZipFileName(archiv);
            EXPECT_FALSE(zip.UnzipAll(speicher ? TMiniZip::MemoryTarget() : path(QStringLiteral("ziel"))));
            EXPECT_EQ(zip.LastResult(), TMiniZip::LimitExceeded);
            EXPECT_TRUE(zip.ErrorText().contains(QStringLiteral("mehr als das 200-fache")))
                << zip.ErrorText().toStdString();
            EXPECT_LT(entpackt, 8 * kMB);
            EXPECT_EQ(OrdnerInhalt(path(QStringLiteral("ziel"))), QStringList{QStringLiteral("alt.txt")});
            EXPECT_TRUE(zip.MemStream().isEmpty());
        }
    }

    // The updater unpacks an update archive with the same limits.
    QDir().mkpath(path(QStringLiteral("update")));
    QDir().mkpath(path(QStringLiteral("arbeit")));
    QString fehler;
    EXPECT_FALSE(UpdateSichern(path(QStringLiteral("bombe.zip")), path(QStringLiteral("update/u.zip")),
                               path(QStringLiteral("arbeit")), &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("mehr als das 200-fache"))) << fehler.toStdString();
    EXPECT_TRUE(OrdnerInhalt(path(QStringLiteral("update"))).isEmpty());
    EXPECT_TRUE(OrdnerInhalt(path(QStringLiteral("arbeit"))).isEmpty());
}

TEST_F(ZipBombeTest, AFullDiskStopsAnArchiveWithItsMessageAndAnOrdinaryOneUnpacksWhole) {
    const QByteArray zeilen = antwortZeilen(40 * kMB);
    ASSERT_TRUE(ZipPacken(path(QStringLiteral("export.zip")),
                          {{"antworten.csv", zeilen}, {"sub/fragen.txt", "Frage 1\r\nFrage 2\r\n"}},
                          Z_DEFAULT_COMPRESSION));
    writeFile(QStringLiteral("ziel/alt.txt"), "die alte Datei");
    QString fehler;
    {
        FileSizeLimit klein(4 * kMB);
        ASSERT_TRUE(klein.active());
        EXPECT_FALSE(
            UnzipToFolder(path(QStringLiteral("export.zip")), path(QStringLiteral("ziel")), &fehler));
    }
    EXPECT_TRUE(fehler.contains(QStringLiteral("Der Datenträger ist voll"))) << fehler.toStdString();
    EXPECT_EQ(OrdnerInhalt(path(QStringLiteral("ziel"))), QStringList{QStringLiteral("alt.txt")});

    EXPECT_TRUE(UnzipToFolder(path(QStringLiteral("export.zip")), path(QStringLiteral("ziel")), &fehler))
        << fehler.toStdString();
    EXPECT_EQ(readFile(path(QStringLiteral("ziel/antworten.csv"))), zeilen);
    EXPECT_EQ(readFile(path(QStringLiteral("ziel/sub/fragen.txt"))), QByteArray("Frage 1\r\nFrage 2\r\n"));
}
