// Zip archives that expand without measure: extraction stops at the total or ratio limit with
// its message and leaves nothing behind, neither files nor folders nor a replaced old file.
#include "common/base/zipextract.h"
#include "tempdir.h"
#include "ziparchiv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QByteArray zufall(int n) {
    QByteArray b(n, '\0');
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    return b;
}


} // namespace

class ZipLimitTest : public TempDirTest {};

TEST_F(ZipLimitTest, ArchiveBeyondItsLimitsStopsWithItsMessageAndLeavesNothing) {
    ASSERT_TRUE(ZipPacken(
        path("gross.zip"),
        {{"a.txt", zufall(400000)}, {"sub/b.txt", zufall(400000)}, {"sub/tief/c.txt", zufall(400000)}}));
    ASSERT_TRUE(
        ZipPacken(path("bombe.zip"), {{"klein.txt", "klein"}, {"nullen.bin", QByteArray(4 << 20, '\0')}}));
    struct Fall {
        const char* name;
        QString archiv;
        qint64 gesamt, verhaeltnis, ab;
        QString meldung;
    };
    const Fall faelle[] = {
        {"total", path("gross.zip"), 1000000, 500, 16 << 20, QStringLiteral("es ergäbe mehr als 1 MB")},
        {"ratio", path("bombe.zip"), qint64(4) << 30, 100, 65536, QStringLiteral("mehr als das 100-fache")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QDir(path("ziel")).removeRecursively();
        writeFile("ziel/a.txt", "die alte Datei");
        const QStringList vorher = OrdnerInhalt(path("ziel"));
        TMiniZip zip;
        zip.MaxTotalBytes = f.gesamt;
        zip.MaxRatio = f.verhaeltnis;
        zip.RatioFloorBytes = f.ab;
        zip.SetZipFileName(f.archiv);
        EXPECT_FALSE(zip.UnzipAll(path("ziel")));
        EXPECT_EQ(zip.LastResult(), TMiniZip::LimitExceeded);
        EXPECT_TRUE(zip.ErrorText().contains(f.meldung)) << zip.ErrorText().toStdString();
        EXPECT_EQ(OrdnerInhalt(path("ziel")), vorher);
        EXPECT_EQ(readFile(path("ziel/a.txt")), "die alte Datei");

        TMiniZip speicher;
        speicher.MaxTotalBytes = f.gesamt;
        speicher.MaxRatio = f.verhaeltnis;
        speicher.RatioFloorBytes = f.ab;
        speicher.SetZipFileName(f.archiv);
        EXPECT_FALSE(speicher.UnzipAll(TMiniZip::MemoryTarget()));
        EXPECT_TRUE(speicher.MemStream().isEmpty());
    }
    // Within the defaults an ordinary archive unpacks whole (4 MB of zeros are beyond the default
    // ratio: test_zipbombe.cpp).
    TMiniZip zip;
    zip.SetZipFileName(path("gross.zip"));
    EXPECT_TRUE(zip.UnzipAll(path("ok")));
    EXPECT_EQ(QFileInfo(path("ok/sub/tief/c.txt")).size(), 400000);
}
