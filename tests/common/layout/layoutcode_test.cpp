// The six-character check code and the layout code the paper layout prints with it on scanner
// forms: the code of a text by its hash, and a changed layout always giving a changed code.
#include "common/base/scramble.h"
#include "common/layout/stildateien.h"
#include "tempdir.h"

#include <gtest/gtest.h>

TEST(CheckCode6, HashOfTheCodeUnits) {
    const struct {
        QString text;
        const char* code;
    } faelle[] = {
        {QString(), "AAAAAA"},
        // One character c: positions c % 32, (c / 32) % 32, ...
        {QStringLiteral("a"), "BDAAAA"},    // 97 = 3 * 32 + 1
        {QStringLiteral("\t"), "KAAAAA"},   // 9
        {QString(QChar(0x20AC)), "NFJAAA"}, // 8364 = (8 * 32 + 5) * 32 + 12
        // Pinned: layout codes already printed on forms stay comparable with those of later builds.
        {QStringLiteral("ab"), "VDHLS3"},
        {QStringLiteral("ba"), "DTF3VJ"},
        // Case counts.
        {QStringLiteral("Layout"), "82CCYQ"},
        {QStringLiteral("layout"), "8KYSDM"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(CheckCode6(f.text), QString::fromLatin1(f.code)) << f.text.toStdString();
    EXPECT_NE(CheckCode6(QStringLiteral("layout")), CheckCode6(QStringLiteral("layout1")));
}

class LayoutCode : public TempDirTest {};

TEST_F(LayoutCode, TwoFlagsSwappedGiveAnotherCode) {
    // Lines of twelve characters: a sum per position modulo six would add the two changes into the
    // same sum, where they cancel.
    const QString qdf = path(QStringLiteral("umfrage.qdf"));
    writeFile(QStringLiteral("umfrage.prv"), "[Print]\r\nShowLogo=1\r\nScanPrep=0\r\n");
    const QString a = LayoutKennung(qdf);
    writeFile(QStringLiteral("umfrage.prv"), "[Print]\r\nShowLogo=0\r\nScanPrep=1\r\n");
    EXPECT_NE(LayoutKennung(qdf), a);
    // The layout's caller lowers the case: a key written otherwise is the same layout.
    writeFile(QStringLiteral("umfrage.prv"), "[Print]\r\nSHOWLOGO=1\r\nscanprep=0\r\n");
    EXPECT_EQ(LayoutKennung(qdf), a);
}
