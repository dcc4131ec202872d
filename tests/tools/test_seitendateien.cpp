// The old side files: a saved evaluation naming old questions gets the field names (items 2 and 3,
// the couplings of section 6), a leading field name per group of section 5 and the field count
// with four empty items at item 52; the structure signature's version tag; the evaluation fonts
// and colours carried only together; the settings keys under their new names.
#include "common/base/textfile.h"
#include "common/settings/inifile.h"
#include "tests/support/tempdir.h"
#include "tools/OVDBKonverter/core/seitendateien.h"

#include <gtest/gtest.h>

class Seitendateien : public TempDirTest {};

TEST_F(Seitendateien, ASavedEvaluationNamesTheNewFields) {
    const QStringList feldnamen{"MX", "R2", "R3", "R1"}; // old questions 1, 2, 3
    QStringList it(51);
    it[0] = "Titel";
    it[1] = "3";
    it[2] = "1";
    for (int g = 0; g < 4; ++g) // section 5 of the old layout at item 52: three items per field
        it << QString("a%1").arg(g) << QString("b%1").arg(g) << QString("c%1").arg(g);
    // Section 6 at item 64: one coupling of the questions 1 and 2, with one question (2).
    it << "1" << "k" << "1#0592" << "m" << "x" << "3" << "y" << "1" << "2" << "z" << "Ende";
    QString zeile = it.join(';');
    ASSERT_TRUE(TSeitendateien::EvalZeileUmwandeln(zeile, feldnamen));
    const QStringList neu = zeile.split(';');
    EXPECT_EQ(neu.value(1), QString("R1"));
    EXPECT_EQ(neu.value(2), QString("R2"));
    // Item 52: count and four empty items; then each group led by its field name.
    EXPECT_EQ(neu.mid(51, 13), QStringList({"4", "", "", "", "", "MX", "a0", "b0", "c0", "R2", "a1", "b1", "c1"}));
    const QStringList s6 = neu.mid(51 + 5 + 16);
    EXPECT_EQ(s6, QStringList({"1", "k", "R2#059R3", "m", "x", "R1", "y", "1", "R3", "z", "Ende"}));

    QString kaputt = QStringList({"T", "keine Zahl", "1"}).join(';') + QString(";").repeated(60);
    EXPECT_FALSE(TSeitendateien::EvalZeileUmwandeln(kaputt, feldnamen));
}

TEST_F(Seitendateien, TheSignatureGetsTheNewVersionTag) {
    struct Fall {
        QByteArray erste;
        QString danach;
    };
    for (const Fall& f : {Fall{"Struktur 12~v2005.01", "Struktur 12~v2007.11"}, Fall{"ohne Tilde", "ohne Tilde"}}) {
        writeFile("alt/x.qsa", f.erste + "\r\n");
        TSeitendateien s(path("alt/x"), path("neu"), path("prog"));
        QStringList log;
        QString fehler;
        ASSERT_TRUE(s.ConvertEvalFile({"MX", "R1"}, log, &fehler)) << fehler.toStdString();
        QStringList zeilen;
        ASSERT_TRUE(ReadTextLines(path("neu.qal"), zeilen));
        EXPECT_EQ(zeilen.value(0), f.danach);
        EXPECT_EQ(log.value(0), QString("Auswertungsdatei umkodieren und als neu.qal speichern"));
    }
}

TEST_F(Seitendateien, EvaluationFontsComeOnlyWithTheirColours) {
    struct Fall {
        QByteArray stx;
        bool fonts;
    };
    for (const Fall& f : {Fall{"[fonts]\r\nTitel=Arial\r\n[colors]\r\nBalken=FF0000\r\n", true},
                          Fall{"[fonts]\r\nTitel=Arial\r\n[colors]\r\n", false}}) {
        QFile::remove(path("neu.cfg"));
        writeFile("alt/x.stx", f.stx);
        TSeitendateien s(path("alt/x"), path("neu"), path("prog"));
        QString fehler;
        ASSERT_TRUE(s.ConvertSettings(&fehler)) << fehler.toStdString();
        const TIniFile cfg(path("neu.cfg"));
        EXPECT_EQ(cfg.sectionExists("EvaFonts"), f.fonts);
        EXPECT_EQ(cfg.readString("EvaColors", "Balken"), f.fonts ? QString("FF0000") : QString());
        // Without the survey's or the program's print settings the defaults stand.
        EXPECT_EQ(cfg.readString("Print", "Title"), QString("Arial;15;standard"));
        EXPECT_EQ(cfg.readString("Web", "Width"), QString("640"));
        EXPECT_EQ(cfg.readString("Webform", "noAnswerText"), QString("n/a"));
        EXPECT_EQ(cfg.readString("Formoptions", "leftcol"), QString("1"));
    }
}
