// Saved-evaluation lines: the corpus reads and writes back byte for byte, older lines take the
// current layout once and then stay, hostile lines are refused whole, and the list header's
// version and structure checks.
#include "main/eval/core/auswertzeile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QStringList>

namespace {

// Reads one fixture file and returns its lines, one saved evaluation each. Splitting at the
// newline works because line breaks within a record's texts are stored encoded. Empty strings are
// removed, so the newline at the end of the file does not count as a record.
QStringList korpus(const char* datei) {
    QFile f(QStringLiteral(ORV_SOURCE_DIR "/tests/fixtures/savedevals/") + QLatin1String(datei));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei;
    QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    l.removeAll(QString());
    return l;
}

// Number texts in the lines use the decimal comma, so each test runs with German as the default
// locale. That setting holds for the whole process, and TearDown switches it to the C locale, not
// to whatever was set before.
class AuswertZeileTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    TAuswertZeileKontext kontext{3};
};

} // namespace

TEST_F(AuswertZeileTest, CorpusRoundTripIsByteIdentical) {
    const QStringList zeilen = korpus("zeilen.txt");
    // Stops here if the fixture has another number of lines, since the loop over an empty list
    // would pass without checking anything.
    ASSERT_EQ(zeilen.size(), 3);
    for (const QString& zeile : zeilen) {
        TAuswertZeile z;
        QString fehler;
        ASSERT_TRUE(AuswertZeileLesen(zeile, kontext, z, &fehler)) << fehler.toStdString();
        // Compares the complete text, so a number formatted differently, a lost escape or a
        // reordered field all show up.
        EXPECT_EQ(AuswertZeileSchreiben(z), zeile);
    }
}

TEST_F(AuswertZeileTest, FieldsReadAsWritten) {
    TAuswertZeile z;
    ASSERT_TRUE(AuswertZeileLesen(korpus("zeilen.txt").at(1), kontext, z));
    EXPECT_EQ(z.name, QStringLiteral("Alles drin"));
    // The title contains the field separator itself and also the literal text "#059". Decoding has
    // to restore the first without turning the second into a semicolon.
    EXPECT_EQ(z.titel, QStringLiteral("Zeile 1\r\nZeile 2; mit #059 und #"));
    EXPECT_EQ(z.gruppenTexteA.size(), 2);
    EXPECT_EQ(z.gruppenTexteA.at(0).second, QStringLiteral("1;2"));
    // Limits stay texts as typed, with "2,5" keeping its comma, and are not converted to numbers.
    EXPECT_EQ(z.grenzenA, (QStringList{QStringLiteral("1"), QStringLiteral("2,5"), QStringLiteral("10")}));
    EXPECT_EQ(z.filter.at(1).filter, QStringLiteral("1;3"));
    EXPECT_TRUE(z.filter.at(1).an);
    EXPECT_EQ(z.filter.at(0).typ, QLatin1Char(' '));
    ASSERT_EQ(z.kopplungen.size(), 2);
    EXPECT_EQ(z.kopplungen.at(0).paare.size(), 2);
    EXPECT_TRUE(z.kopplungen.at(1).paare.isEmpty()); // a coupling with n = 0
    EXPECT_EQ(z.a.text, QStringLiteral("Hinweis:\r\nmehr; als #"));
    EXPECT_EQ(z.b.stil, 20);
    EXPECT_DOUBLE_EQ(z.skalenAbstandA, 0.5);
    EXPECT_DOUBLE_EQ(z.skalenAbstandB, 2.0);
    EXPECT_EQ(z.userTextA.value(1), QStringLiteral("zwei;drei"));
    EXPECT_EQ(z.filterLogik, 2);
    EXPECT_EQ(z.bildName, QStringLiteral("hinter grund.png"));
    EXPECT_FALSE(z.raster);
    EXPECT_EQ(z.tabInnen, 110);
    // hat records which of the optional groups were found in the line; this one reaches group 14.
    EXPECT_TRUE(z.hat[14]);

    // The hidden legend and a line with only bubble B.
    TAuswertZeile l;
    ASSERT_TRUE(AuswertZeileLesen(korpus("zeilen.txt").at(2), kontext, l));
    EXPECT_EQ(l.legendeOben, -1);
    EXPECT_EQ(l.legendeAusrichtung, 4);
    EXPECT_FALSE(l.blaseA);
    EXPECT_TRUE(l.blaseB);
    EXPECT_EQ(l.b.stil, 25);
}

TEST_F(AuswertZeileTest, OlderLinesTakeTheCurrentLayoutOnceThenStay) {
    const QStringList alt = korpus("alt.txt");
    ASSERT_EQ(alt.size(), 2);
    // A line that ends after T6: the later groups are absent and keep their defaults.
    TAuswertZeile kurz;
    ASSERT_TRUE(AuswertZeileLesen(alt.at(0), kontext, kurz));
    // The line stops after group 6, so hat[7] is false and the values below are the defaults of a
    // fresh TAuswertZeile, not values read from it.
    EXPECT_TRUE(kurz.hat[6]);
    EXPECT_FALSE(kurz.hat[7]);
    EXPECT_EQ(kurz.filterLogik, 1);
    EXPECT_TRUE(kurz.titelAn);
    EXPECT_FALSE(kurz.untertitelAn);
    const QString neu = AuswertZeileSchreiben(kurz);
    EXPECT_NE(neu, alt.at(0));
    // Writing leaves the old line untouched as the beginning of the new one and appends the absent
    // groups with their defaults.
    EXPECT_TRUE(neu.startsWith(alt.at(0)));
    TAuswertZeile wieder;
    ASSERT_TRUE(AuswertZeileLesen(neu, kontext, wieder));
    // The second pass must change nothing more, otherwise a saved line would grow or drift each
    // time it is loaded and stored.
    EXPECT_EQ(AuswertZeileSchreiben(wieder), neu);

    // The index layout: a head of 51 fields and three filter fields per entry of the question list.
    TAuswertZeile idx;
    QString fehler;
    ASSERT_TRUE(AuswertZeileLesen(alt.at(1), kontext, idx, &fehler)) << fehler.toStdString();
    // A false referenz marks the index layout, where merkmalA holds the text "1", a position in
    // the question list.
    EXPECT_FALSE(idx.referenz);
    EXPECT_EQ(idx.merkmalA, QStringLiteral("1"));
    // Three filter entries, matching the 3 that kontext was set up with.
    EXPECT_EQ(idx.filter.size(), 3);
    EXPECT_TRUE(idx.hat[14]);
}

TEST_F(AuswertZeileTest, HostileLinesAreRefusedWhole) {
    const QString gut = korpus("zeilen.txt").at(1);
    const QStringList f = gut.split(QLatin1Char(';'));
    // Replaces one field of the good line and leaves the rest alone. Fields are counted from 1
    // here, hence the feld - 1.
    auto mit = [&](int feld, const QString& wert) {
        QStringList g = f;
        g[feld - 1] = wert;
        return g.join(QLatin1Char(';'));
    };
    // Each case spoils the good line in one way: text where a number belongs, a count that is
    // negative or larger than the line can hold, a bad colour, or an end in the middle of a group.
    // The cuts look for known text in the fixture, so changing that fixture line can move them.
    const struct {
        const char* fall;
        QString zeile;
    } faelle[] = {
        {"text in the kind", mit(5, QStringLiteral("Säulen"))},
        {"text in a group count", mit(11, QStringLiteral("zwei"))},
        {"group count 999999", mit(11, QStringLiteral("999999"))},
        {"negative group count", mit(13, QStringLiteral("-3"))},
        {"filter entries beyond the line", mit(52, QStringLiteral("400"))},
        {"text in a percentage", mit(33, QStringLiteral("groß"))},
        {"not a colour", mit(44, QStringLiteral("blau"))},
        {"cut in the head", gut.left(gut.indexOf(QStringLiteral("Anzahl")))},
        {"cut in the filters", gut.left(gut.indexOf(QStringLiteral("R2;;f; ;")) + 3)},
        {"cut in a bubble", gut.left(gut.indexOf(QStringLiteral("E6FFE1")))},
        {"empty", QString()},
    };
    for (const auto& c : faelle) {
        TAuswertZeile z;
        // Serves as a marker: reading must fill z only when the whole line was accepted, so even a
        // fault far back in the line leaves this name in place.
        z.name = QStringLiteral("unverändert");
        QString fehler;
        EXPECT_FALSE(AuswertZeileLesen(c.zeile, kontext, z, &fehler)) << c.fall;
        // Only the start of the message is fixed; what follows may differ from case to case.
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die gespeicherte Auswertung kann nicht gelesen werden"))) << c.fall;
        EXPECT_EQ(z.name, QStringLiteral("unverändert")) << c.fall;
    }
}

TEST_F(AuswertZeileTest, HeaderVersionAndStructure) {
    // The header is split at "~": the signature stands before it, the version after it. Without a
    // "~" the whole text is the signature and the version is empty.
    EXPECT_EQ(AuswertKopfSignatur(QStringLiteral("a3w12~v2004.09")), QStringLiteral("a3w12"));
    EXPECT_EQ(AuswertKopfSignatur(QStringLiteral("a3w12")), QStringLiteral("a3w12"));
    EXPECT_EQ(AuswertKopfVersion(QStringLiteral("a3w12~v2007.11")), QStringLiteral("v2007.11"));
    EXPECT_EQ(AuswertKopfVersion(QStringLiteral("a3w12")), QString());
    for (const char* v : {"v2001.52", "v2004.09", "v2007.11"})
        EXPECT_TRUE(AuswertVersionAkzeptiert(QLatin1String(v))) << v;
    // Versions are compared exactly, so a capital V is refused, and so is a header without a
    // version.
    for (const char* v : {"v2009.01", "", "V2007.11"})
        EXPECT_FALSE(AuswertVersionAkzeptiert(QLatin1String(v))) << v;

    // A signature lists the questions in order, each as a type letter with its number of items, so
    // "a3w12" means two questions. The saved list must match the beginning of the survey's,
    // question by question. A plain text prefix is not enough: "a3w1" begins "a3w12" but describes
    // a different second question.
    const struct {
        const char* liste;
        const char* umfrage;
        bool passt;
    } faelle[] = {
        {"a3w12", "a3w12s5", true},  // a question added at the end
        {"A3w12", "a3w12", true},    // type letters in either case
        {"a3w12", "a3w12", true},
        {"", "a3", true},
        {"a3w1", "a3w12", false},    // question 2 grew from 1 to 12 items
        {"a3w12", "a3w1", false},
        {"a3w12s5", "a3w12", false}, // a question removed
        {"a3s12", "a3w12", false},
    };
    for (const auto& c : faelle)
        EXPECT_EQ(AuswertSignaturPasst(QLatin1String(c.liste), QLatin1String(c.umfrage)), c.passt)
            << c.liste << " / " << c.umfrage;
}
