// The file reader of the answer import: encodings, separators, quoting, line breaks and the files
// it refuses with line and column.
#include "common/dataimport/csvtabelle.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

namespace {

// Asks for the field count row by row, so rows of different lengths compare as they were read; an
// empty table gives an empty list.
QList<QStringList> rows(const TCsvTabelle& t) {
    QList<QStringList> out;
    for (int r = 0; r < t.Zeilen(); ++r) {
        QStringList row;
        for (int f = 0; f < t.Felder(r); ++f)
            row << t.Feld(r, f).toString();
        out << row;
    }
    return out;
}

QList<int> lines(const TCsvTabelle& t) {
    QList<int> out;
    for (int r = 0; r < t.Zeilen(); ++r)
        out << t.ZeilenNr(r);
    return out;
}

struct ReadCase {
    const char* name;
    QByteArray bytes;
    char trenner;
    bool utf8;
    QList<QStringList> rows;
    // Start line of each entry of rows, in the same order.
    QList<int> lines;
};

} // namespace

TEST(CsvTabelle, ReadsEncodingsSeparatorsAndQuoting) {
    const QList<ReadCase> cases = {
        {"utf-8 without mark", "Name;Ort\r\nJürgen;Köln\r\n", ';', true, {{"Name", "Ort"}, {"Jürgen", "Köln"}}, {1, 2}},
        {"utf-8 with mark", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e;1\n", ';', true, {{"Grüße", "1"}}, {1}},
        {"windows-1252", "Gr\xFC\xDF" "e;\x80\r\n\xC4rger;2", ';', false, {{"Grüße", "€"}, {"Ärger", "2"}}, {1, 2}},
        {"comma", "a,b,c\n1,2,3\n", ',', true, {{"a", "b", "c"}, {"1", "2", "3"}}, {1, 2}},
        {"quoted separators and quotes", "\"x;y\";\"sagte \"\"ja\"\"\";\"\"\n", ';', true,
         {{"x;y", "sagte \"ja\"", ""}}, {1}},
        {"line breaks inside quotes", "1;\"zwei\nZeilen\"\r\n2;\"drei\r\nvier\rfünf\"\n3;x\n", ';', true,
         {{"1", "zwei\r\nZeilen"}, {"2", "drei\r\nvier\r\nfünf"}, {"3", "x"}}, {1, 3, 6}},
        {"bar stands for semicolon unquoted only", "a|b;\"c|d\"\n", ';', true, {{"a;b", "c|d"}}, {1}},
        {"separator at line end, empty lines", "1;2;\n\n3;4;\r\n\r\n", ';', true, {{"1", "2", ""}, {"3", "4", ""}}, {1, 3}},
        {"old Mac line ends", "1;2\r3;4", ';', true, {{"1", "2"}, {"3", "4"}}, {1, 2}},
        {"separators inside quotes do not count", "\"a;b;c\",1\n", ',', true, {{"a;b;c", "1"}}, {1}},
        {"more semicolons than commas", "1,5;2,5;3\n", ';', true, {{"1,5", "2,5", "3"}}, {1}},
        {"text after a closing quote stays", "\"ab\"c;d\n", ';', true, {{"abc", "d"}}, {1}},
        {"empty file", "", ';', true, {}, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TCsvTabelle t;
        TCsvFehler fehler;
        ASSERT_TRUE(t.Lesen(c.bytes, &fehler)) << fehler.text.toStdString();
        EXPECT_EQ(t.Trenner(), QLatin1Char(c.trenner));
        EXPECT_EQ(t.Utf8(), c.utf8);
        EXPECT_EQ(rows(t), c.rows);
        EXPECT_EQ(lines(t), c.lines);
    }
}

TEST(CsvTabelle, RefusesWhatIsNoTextWithLineAndColumn) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int zeile, spalte;
        const char* text;
    };
    const QList<Case> cases = {
        {"unclosed quote", "1;2\n3;\"offen\nweiter;4\n", 2, 2, "Anführungszeichen"},
        {"binary data", QByteArray("1;2\n3;4;ab\0cd\n", 14), 2, 3, "Binärdaten"},
        {"binary inside quotes", QByteArray("1;\"a\x01\"\n", 8), 1, 2, "Binärdaten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCsvTabelle t;
        TCsvFehler fehler;
        EXPECT_FALSE(t.Lesen(c.bytes, &fehler));
        EXPECT_EQ(fehler.zeile, c.zeile);
        EXPECT_EQ(fehler.spalte, c.spalte);
        EXPECT_TRUE(fehler.text.contains(QString::fromUtf8(c.text))) << fehler.text.toStdString();
        EXPECT_TRUE(fehler.text.startsWith(QStringLiteral("Zeile %1, Spalte %2").arg(c.zeile).arg(c.spalte)));
        EXPECT_EQ(t.Zeilen(), 0);
    }
}

class CsvDatei : public TempDirTest {};

TEST_F(CsvDatei, MissingFileIsReported) {
    TCsvTabelle t;
    TCsvFehler fehler;
    EXPECT_FALSE(t.DateiLesen(path("fehlt.csv"), &fehler));
    EXPECT_TRUE(fehler.text.contains(QStringLiteral("kann nicht gelesen werden")));
}
