// The converter keeps an old survey's collection point settings: its .edq arrives in the target as
// it was, byte for byte, whatever the case of its name; a survey without one gets a fresh one.
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/OVDBKonverter/core/konverter.h"

#include <gtest/gtest.h>

class KonverterEdq : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(KonverterEdq, TheOldEdqArrivesByteForByte) {
    const QString fixture = QStringLiteral(ORV_SOURCE_DIR "/tests/tools/fixtures/altbefragung.py");
    for (const QStringList& a : {QStringList{path("alt"), "abc"}, QStringList{path("alt"), "umfr", "gross"},
                                 QStringList{path("alt"), "ohne"}})
        ASSERT_TRUE(runTool(systemPython(), QStringList{fixture} + a).ok());
    // Server, TANs and registration, in the old program's code page, with a comment and no last line end.
    const QByteArray edq = "[DSPInfo]\r\nServerName=Schulserver \xe4\r\nServerAdress=https://dsp.example/\r\n"
                           "fbgregistered=1\r\nDSPFbgName=abc7\r\n[Security]\r\nTan=1\r\nTanRep=0\r\n; alt\r\n[Form]";
    writeFile("alt/abc.edq", edq);
    writeFile("alt/UMFR.EDQ", edq + "\r\nPages=3");

    TKonverter k;
    ASSERT_EQ(k.RunConversion(path("alt"), TKonverter::FindSurveys(path("alt"), false)), 3)
        << k.Log().join("\n").toStdString();
    EXPECT_EQ(readFile(path("alt_new/abc.edq")), edq);
    EXPECT_EQ(readFile(path("alt_new/UMFR.edq")), edq + "\r\nPages=3");
    EXPECT_EQ(readFile(path("alt/abc.edq")), edq); // the old one stays
    const QByteArray frisch = readFile(path("alt_new/ohne.edq"));
    EXPECT_FALSE(frisch.isEmpty());
    EXPECT_FALSE(frisch.contains("Schulserver"));
}
