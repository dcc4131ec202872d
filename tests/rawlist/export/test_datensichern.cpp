// The answer data file read back by Python's csv module: every format's separators, delimiters,
// heading, filter, selection and extra columns give exactly the grid's cells; the complete export
// the merge program joins; line-break escaping; the questionnaire description in both forms; a
// full disk leaves the older file whole.
#include "common/base/pathutils.h"
#include "filesizelimit.h"
#include "rawlist/export/datensichern.h"
#include "rawlist/export/fragebogentext.h"
#include "rawlist/urlistmodell.h"
#include "rawlist/zelltext.h"
#include "tests/rawlist/export/exporttest.h"

namespace {

// One way of writing the data file. An empty quote means no text delimiter, which changes what a
// field may hold: without one, the separator inside a text has to be replaced.
struct Fall {
    const char* name;
    QChar trenner;
    QString quote;
    bool kopf = true;
    bool filter = false;
    bool nr = false, zeit = false;
    TAntwortDarstellung darstellung = TAntwortDarstellung::Buchstaben;
    bool separate = false;
    QString auswahl; // empty: all columns
};

} // namespace

// The expectation is computed from the same grid model the export is given, so these tests check
// the writing of the file, not the grid's own texts.
class DatenSichernTest : public ExportTest {
protected:
    // The cells the grid shows for the written records, as the file must hold them.
    QList<QStringList> erwartet(const TUrlistModell& m, const Fall& f, const QString& auswahl) {
        QList<QStringList> zeilen;
        // Row 0 of Zelle is the heading and records start at row 1, so the loop runs up to and
        // including rowCount(), and Gefiltert, which counts records from 0, takes r - 1. The
        // heading is not subject to the filter.
        for (int r = f.kopf ? 0 : 1; r <= m.rowCount(); ++r) {
            if (r > 0 && f.filter && m.Gefiltert(r - 1))
                continue;
            QStringList felder;
            // Column 0 is left out of the file. Character c - 1 of the selection belongs to column
            // c; a column is dropped when its character is "-" or the selection is too short to
            // reach it.
            for (int c = 1; c < m.columnCount(); ++c) {
                if (auswahl.size() < c || auswahl.at(c - 1) == QLatin1Char('-'))
                    continue;
                // Record number and time stand inside the grid's first column, but the file has
                // them as separate fields. One selection character can therefore yield several
                // fields, and deselecting column 1 drops them too.
                const QStringList teile = c == 1 && (f.nr || f.zeit) ? SatzFelder(m.Zelle(c, r), m.Anzeige())
                                                                      : QStringList{m.Zelle(c, r)};
                for (QString t : teile) {
                    t = ZeilenumbruecheMarkieren(t);
                    // Only a file without a delimiter needs the replacement. In the unquoted
                    // semicolon case "Hallo; Welt" would otherwise read back as two fields;
                    // between quotes the separator stays as it is.
                    if (f.quote.isEmpty())
                        t.replace(f.trenner, TrennerErsatz(f.trenner));
                    felder << t;
                }
            }
            zeilen << felder;
        }
        return zeilen;
    }
};

// Writes the survey once per format, reads the file back and compares it with erwartet(), then
// checks the raw bytes for what a csv reader hides: byte-order mark, line ends and breaks inside
// quoted fields.
TEST_F(DatenSichernTest, EveryFormatReadsBackAsTheGridsCells) {
    umfrageMitAllem();
    // Values follow the order of the members of Fall. The selection "++-+--+++" has nine
    // characters because the other text of question 6 is a column of its own after it: it keeps
    // columns 1, 2, 4, 7, 8 and 9, so the scale, the comment and question 6 without its other text
    // are left out.
    const Fall faelle[] = {
        {"csv semicolon quoted", QLatin1Char(';'), QStringLiteral("\"")},
        {"tab without delimiter", QLatin1Char('\t'), QString()},
        {"pipe with apostrophe, items", QLatin1Char('|'), QStringLiteral("'"), true, false, false, false,
         TAntwortDarstellung::xItems},
        {"semicolon without delimiter, numbers, split", QLatin1Char(';'), QString(), false, true, false, false,
         TAntwortDarstellung::Zahl, true},
        {"number and time, filter, selection", QLatin1Char(';'), QStringLiteral("\""), true, true, true, true,
         TAntwortDarstellung::Items, false, QStringLiteral("++-+--+++")},
        {"time alone, comma", QLatin1Char(','), QStringLiteral("\""), true, false, false, true,
         TAntwortDarstellung::Items},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TUrlistAnzeige anz;
        anz.Darstellung = f.darstellung;
        anz.Buchstaben = f.darstellung != TAntwortDarstellung::Zahl;
        anz.FreiEinbetten = true;
        anz.DatensatzNr = f.nr;
        anz.Zeit = f.zeit;
        anz.separate = f.separate;
        TUrlistModell m;
        ASSERT_TRUE(m.Fuellen(&tf, anz));
        // One "+" for each column but column 0, matching the indexing in erwartet().
        const QString auswahl = f.auswahl.isEmpty() ? QString(m.columnCount() - 1, QLatin1Char('+')) : f.auswahl;
        TDatenSichernOptionen opt;
        // Each case writes to the same name, so from the second case on an existing file is
        // replaced.
        opt.fname = path(QStringLiteral("export/daten.csv"));
        QDir().mkpath(path(QStringLiteral("export")));
        opt.Zieltrenner = f.trenner;
        opt.TextSeparator = f.quote;
        opt.ohneUeberschrift = !f.kopf;
        opt.mitFilter = f.filter;
        const TDatenSichernErgebnis e = DatenSichern(m.Daten(), auswahl, opt, &tf);
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        // The default encoding of csvLesen strips the byte-order mark, which would otherwise stick
        // to the first field.
        const QList<QStringList> gelesen = csvLesen(opt.fname, f.trenner, f.quote);
        EXPECT_EQ(gelesen, erwartet(m, f, auswahl));
        // The reported count includes the heading: 7 for heading and six records, 6 when the
        // filter also drops record 4.
        EXPECT_EQ(e.zeilen, gelesen.size());
        const QByteArray roh = readFile(opt.fname);
        EXPECT_TRUE(roh.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(roh.endsWith("\r\n"));
        // A raw break from record 2's "Zeile1\r\nZeile2" would pass the csv reader as part of a
        // quoted field. Counting the bytes shows it, as there may be just one CR LF per line.
        EXPECT_EQ(roh.count("\r\n"), gelesen.size()) << "a line break inside a field";
    }
}

// Checks the literal text of the lines, because reading back through a csv reader loses which
// fields were quoted.
TEST_F(DatenSichernTest, FieldsAsTheyStandInTheFile) {
    umfrageMitAllem();
    TUrlistAnzeige anz;
    anz.FreiEinbetten = true;
    anz.Darstellung = TAntwortDarstellung::Items;
    TUrlistModell m;
    ASSERT_TRUE(m.Fuellen(&tf, anz));
    TDatenSichernOptionen opt;
    opt.fname = path(QStringLiteral("Daten Groß.CSV"));
    opt.TextSeparator = QStringLiteral("\"");
    opt.bom = false;
    ASSERT_TRUE(DatenSichern(m.Daten(), QString(m.columnCount() - 1, QLatin1Char('+')), opt, &tf).ok);
    // The name keeps its case; no byte-order mark was asked for.
    const QStringList zeilen = QString::fromUtf8(readFile(path(QStringLiteral("Daten Groß.CSV")))).split(QStringLiteral("\r\n"));
    // Heading and six records give seven lines, and the final line break adds an empty eighth
    // entry. Index n is therefore record n, and at(6) below needs at least seven entries.
    ASSERT_GE(zeilen.size(), 7);
    // Free texts always in quotes, inner quotes doubled, ";" kept; item texts show ";" as ",";
    // line breaks of free texts are shown "<br>", a lone CR is marked.
    EXPECT_TRUE(zeilen.at(1).contains(QStringLiteral("\"Hallo; Welt \"\"zitiert\"\" | ok\"")));
    // Ends right after the item text without a quote: a delimiter is set, yet a choice answer is
    // written bare.
    EXPECT_TRUE(zeilen.at(2).startsWith(QStringLiteral("nein, vielleicht;")));
    EXPECT_TRUE(zeilen.at(2).contains(QStringLiteral("\"Zeile1<br>Zeile2\"")));
    EXPECT_TRUE(zeilen.at(6).contains(QStringLiteral("\"Ende[CR]x<br>\"")));
    // A list answer (F) is no free text: unquoted.
    EXPECT_TRUE(zeilen.at(1).endsWith(QStringLiteral(";grün")));
    // The number with the user's decimal comma.
    EXPECT_TRUE(zeilen.at(1).contains(QStringLiteral(";3,5;")));
}

// One line break at the very end is dropped, whether CR LF or LF; what remains is marked character
// by character in its order. So "a\r\n\r\n" loses one break and keeps the other as "[CR][LF]",
// while a lone CR at the end is not dropped but marked.
TEST(DatenSichernRegeln, LineBreakEscaping) {
    const std::pair<const char*, const char*> faelle[] = {
        {"", ""},
        {"a\r\n", "a"},
        {"a\n", "a"},
        {"a\r\nb\r\n", "a[CR][LF]b"},
        {"a\r\n\r\n", "a[CR][LF]"},
        {"a\n\rb", "a[LF][CR]b"},
        {"x\r", "x[CR]"},
        {"ohne", "ohne"},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(ZeilenumbruecheMarkieren(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
}

TEST_F(DatenSichernTest, CompleteExportForTheMerge) {
    umfrageMitAllem();
    const QString datei = path(QStringLiteral("komplett.txt"));
    const TDatenSichernErgebnis e = KomplettExportieren(tf, datei);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    // One letter per written column: the eight questions in order, with "z" for the other text
    // directly after its question 6, which makes nine.
    EXPECT_EQ(e.typen, QStringLiteral("awsmfazAF"));
    const QByteArray roh = readFile(datei);
    EXPECT_FALSE(roh.startsWith("\xEF\xBB\xBF"));
    // Skipping empty parts removes the piece after the last line break, so seven entries mean no
    // text has brought a raw CR LF into the file.
    const QStringList zeilen = QString::fromUtf8(roh).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The heading first, then one line per record, filtered ones included.
    ASSERT_EQ(zeilen.size(), 7);
    EXPECT_EQ(zeilen.at(0), QStringLiteral("Zufriedenheit|Hobbys|Alter in Jahren?|Gewicht (kg)|\"Kommentar\"|"
                                           "Zufriedenheit|\"Zufriedenheit [Sonstiges]\"|ALL|1. Frage"));
    // Stored values; exactly the f and z fields in quotes, a "|" inside them kept.
    EXPECT_EQ(zeilen.at(1), QStringLiteral("1|5|3|3,5|\"Hallo; Welt \"\"zitiert\"\" | ok\"|2|\"anders|so\"|2|grün"));
    // Record 3 answered only the number. Empty f and z fields are still written as a pair of
    // quotes, other empty fields as nothing, and all eight separators remain.
    EXPECT_EQ(zeilen.at(3), QStringLiteral("|||0,5|\"\"||\"\"||"));
    // Read as plain utf-8, since this file has no byte-order mark. Nine fields per line below also
    // prove that the "|" in "anders|so" did not split its field.
    const QList<QStringList> gelesen = csvLesen(datei, QLatin1Char('|'), QStringLiteral("\""), QStringLiteral("utf-8"));
    ASSERT_EQ(gelesen.size(), 7);
    for (const QStringList& z : gelesen)
        EXPECT_EQ(z.size(), 9);
}

TEST_F(DatenSichernTest, QuestionnaireDescriptionBothForms) {
    umfrageMitAllem();
    for (const bool lang : {true, false})
        for (const QChar trenner : {QLatin1Char(';'), QLatin1Char('\t')}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(lang).arg(trenner).toStdString());
            const QString daten = path(QStringLiteral("export/umfrage.asc"));
            QDir().mkpath(path(QStringLiteral("export")));
            // Only the name of the data file is used here; no such file is written by this test.
            // The description's name comes from it by replacing ".asc" with "-fragebogen.txt".
            ASSERT_TRUE(FragebogenTextSchreiben(tf.Fragenliste(), daten, lang, trenner));
            const QString datei = path(QStringLiteral("export/umfrage-fragebogen.txt"));
            EXPECT_EQ(FragebogenTextName(daten), datei);
            EXPECT_TRUE(readFile(datei).startsWith("\xEF\xBB\xBF"));
            const QList<QStringList> z = csvLesen(datei, trenner, QStringLiteral("\""));
            // Heading and eight questions: the other text of question 6 gets no line of its own,
            // unlike its column in the data.
            ASSERT_EQ(z.size(), 9);
            if (lang) {
                EXPECT_EQ(z.at(0).size(), 10);
                // The item texts share one field, joined by ";". The replace turns the expected
                // text into "ja;nein; vielleicht;...", because an item's own ";" is kept here,
                // where the grid shows ",".
                EXPECT_EQ(z.at(1), (QStringList{QStringLiteral("a"), QStringLiteral("3"), QStringLiteral("Frage"),
                                                QStringLiteral("Zufriedenheit"), QStringLiteral("1"), QStringLiteral("3"),
                                                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                                QStringLiteral("ja;nein, vielleicht;weiß \"nicht\" don't")
                                                    .replace(QStringLiteral("nein, "), QStringLiteral("nein; "))}));
                // A number's bounds in the user's format; a question without items ends after its decimals.
                EXPECT_EQ(z.at(4).mid(6, 3), (QStringList{QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("2")}));
                EXPECT_EQ(z.at(5).size(), 9);
            } else {
                EXPECT_EQ(z.at(0), (QStringList{QStringLiteral("frage"), QStringLiteral("kurztext"), QStringLiteral("items")}));
                EXPECT_EQ(z.at(2).at(2), QStringLiteral("Sport|Spiel;Lesen;Musik;Reisen"));
                // The free text question has no items, so its line ends after the heading text
                // instead of carrying an empty third field.
                EXPECT_EQ(z.at(5).size(), 2);
            }
        }
}

TEST_F(DatenSichernTest, FullDiskLeavesTheOlderFile) {
    umfrageMitAllem();
    TUrlistAnzeige anz;
    anz.FreiEinbetten = true;
    TUrlistModell m;
    ASSERT_TRUE(m.Fuellen(&tf, anz));
    // Known content of a known length, so that a truncated, partly overwritten or replaced file
    // differs in the comparison below.
    const QString datei = writeFile(QStringLiteral("alt.csv"), QByteArray(4000, 'x'));
    TDatenSichernOptionen opt;
    opt.fname = datei;
    TDatenSichernErgebnis e;
    {
        // The heading alone takes 113 characters, so a limit of 100 stops the export before the
        // first record is complete. The block keeps the limit to the export itself; e is declared
        // outside to outlive it.
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        e = DatenSichern(m.Daten(), QString(m.columnCount() - 1, QLatin1Char('+')), opt, &tf);
    }
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.fehler.isEmpty());
    EXPECT_EQ(readFile(datei), QByteArray(4000, 'x'));
    // Hidden files are listed too, so a leftover whose name starts with a dot but contains "alt"
    // is also found.
    EXPECT_EQ(QDir(path()).entryList({QStringLiteral("*alt*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("alt.csv")})
        << "no temporary file left";
}
