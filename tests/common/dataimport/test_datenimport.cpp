// The answer import over a survey with every question type: the check and conversion of cells,
// files in every encoding and separator, hostile files that store nothing, and a file written by
// Python's csv module read back to the same values.
#include "tests/common/dataimport/importtest.h"

TEST_F(ImportTest, ColumnsFollowTheQuestionRecords) {
    const TImportPlan& plan = imp->Plan();
    ASSERT_EQ(plan.Spalten(), 9);
    QStringList kopf;
    for (int c = 0; c < plan.Spalten(); ++c)
        kopf << plan.Ueberschrift(c);
    EXPECT_EQ(kopf.join(QLatin1Char('|')), QStringLiteral("Frage 1|Frage 1 Sonstiges|Frage 2|Frage 3|Frage 4|Frage "
                                                          "5|Frage 6|Frage 7|Frage 8"));
}

TEST_F(ImportTest, CellsAreCheckedAndConvertedByType) {
    struct Case {
        int spalte;
        const char* zelle;
        const char* anzeige;
    };
    const QList<Case> cases = {
        // single choice: item number -> bit value; "0" out of range is no answer
        {0, "1", "1"}, {0, "3", "4"}, {0, "0", ""}, {0, "4", "°4"}, {0, "x", "°x"}, {0, "1,5", "°1,5"},
        {1, "anders", "anders"},
        // multiple choice of 2 items: 1..3
        {2, "3", "3"}, {2, "7", "°7"}, {2, "0", ""},
        // scale -2..2 of 5 items: typed - min + 1
        {3, "2", "5"}, {3, "-2", "1"}, {3, "0", "3"}, {3, "3", "°3"},
        // number: decimal comma or point
        {4, "1,5", "1.5"}, {4, " -0.5 ", "-0.5"}, {4, "abc", "°abc"}, {4, "1,2,3", "°1,2,3"},
        // free text; blanks only are no answer
        {5, "Text; mit \"Zeichen\"", "Text; mit \"Zeichen\""}, {5, " ", ""},
        // list of 3 entries: entry number
        {6, "2", "2"}, {6, "3", "3"}, {6, "4", "°4"},
        // text from a list: an entry's stored text
        {7, "grün", "grün"}, {7, "blau", "°blau"},
        // number from a list
        {8, "10", "10"}, {8, "zehn", "°zehn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zelle) + " in column " + std::to_string(c.spalte + 1));
        EXPECT_EQ(imp->Plan().Anzeige(c.spalte, QString::fromUtf8(c.zelle)), QString::fromUtf8(c.anzeige));
    }
    // The text from a list stores its entry's position.
    EXPECT_EQ(imp->Plan().Umwandeln(7, u"grün").zahl, 2);
}

TEST_F(ImportTest, StoresValuesTextsAndRecordFieldsInEveryEncoding) {
    const QString utf8 = QStringLiteral(
        "F1;F1s;F2;F3;F4;F5;F6;F7;F8\r\n"
        "3;\"Übermorgen; \"\"vielleicht\"\"\";3;2;1,5;\"zwei\nZeilen [x]\";2;grün;10\r\n"
        "1;;1;-2;7;;;;\r\n");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QList<Case> cases = {
        {"utf-8", utf8.toUtf8()},
        {"utf-8 with mark", "\xEF\xBB\xBF" + utf8.toUtf8()},
        {"windows-1252, comma", QString(utf8).replace(QLatin1Char(';'), QLatin1Char(',')).replace(
                                       QStringLiteral("1,5"), QStringLiteral("\"1,5\"")).replace(
                                       QStringLiteral("Übermorgen, "), QStringLiteral("Übermorgen; ")).toLatin1()},
    };
    int erwartet = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString fehler;
        ASSERT_TRUE(importieren(c.bytes, true, &fehler)) << fehler.toStdString();
        erwartet += 2;
        EXPECT_EQ(bericht.importiert, 2);
        EXPECT_EQ(bericht.gesamt, erwartet);
        const QString sel = QStringLiteral("SELECT MX, quelle, DatasetNr, Time IS NOT NULL, %1 FROM answers ORDER BY RefNrA DESC LIMIT 2")
                                .arg(felder.join(QLatin1Char(',')));
        EXPECT_EQ(sqlite(qda(), sel).toStdString(),
                  QStringLiteral("0.0|8|%1.0|1|1.0|1.0|1.0|7.0||||\n0.0|8|%2.0|1|4.0|3.0|5.0|1.5|1.0|2.0|2.0|10.0")
                      .arg(erwartet)
                      .arg(erwartet - 1)
                      .toStdString());
        EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT %1, %2, replace(%3, char(13), '<CR>') FROM openanswers "
                                               "ORDER BY AntRef DESC LIMIT 1")
                                    .arg(felder[0], felder[6], felder[4]))
                      .toStdString(),
                  "Übermorgen; \"vielleicht\"|grün|zwei<CR>\nZeilen [x]");
    }
    // The last data set number went on with the records.
    EXPECT_EQ(tf.GetLastBogenNr(), erwartet);
}

TEST_F(ImportTest, FieldNamesBoxDecidesAboutTheFirstLine) {
    // Ticked, the first line is left out; unticked, it is checked like every other line.
    ASSERT_TRUE(importieren("1;;1\n2;;2\n", true));
    EXPECT_EQ(bericht.importiert, 1);
    ASSERT_TRUE(importieren("1;;1\n2;;2\n", false));
    EXPECT_EQ(bericht.importiert, 2);
    QString fehler;
    EXPECT_FALSE(importieren("Frage1;x;Frage2\n1;;1\n", false, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("Zeile 1, Spalte 1"))) << fehler.toStdString();
    EXPECT_EQ(anzahl(), QStringLiteral("3"));
}

TEST_F(ImportTest, HostileFilesStoreNothingAndNameLineAndColumn) {
    ASSERT_TRUE(importieren("1;;1\n", false));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* ort;
    };
    const QList<Case> cases = {
        {"binary data", QByteArray("1;;1\n2;;\x00\x01\x02\n", 13), "Zeile 2, Spalte 3"},
        {"unclosed quote", "1;;1\n2;\"offen;1\n3;;1\n", "Zeile 2, Spalte 2"},
        {"text in a number column", "1;;1;0;1\n2;;2;0;viel\n", "Zeile 2, Spalte 5"},
        {"too many fields", "1;;1;0;1;;;;;\n1;;1;0;1;;;;;;zuviel\n", "Zeile 2, Spalte 11"},
        {"bad value after good rows", "1;;1\n1;;1\n1;;1\n9;;1\n", "Zeile 4, Spalte 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString fehler;
        EXPECT_FALSE(importieren(c.bytes, false, &fehler));
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(c.ort))) << fehler.toStdString();
        EXPECT_EQ(anzahl(), QStringLiteral("1"));
        EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT count(*) FROM openanswers")), QStringLiteral("0"));
    }
    // A line ending in a separator has one empty column more; it is not refused.
    EXPECT_TRUE(importieren("1;;1;0;1;;;;;\n", false));
}

TEST_F(ImportTest, FileWrittenByPythonCsvReadsBackToTheSameValues) {
    if (!toolAvailable(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 missing";
    const QString datei = path("python.csv");
    const QString skript = QStringLiteral(R"(
import csv, sys
rows = [
    ["F1", "F1s", "F2", "F3", "F4", "F5", "F6", "F7", "F8"],
    [2, "mit ; und , und \"Anführung\"", 3, 1, "12.25", "Zeile eins\nZeile zwei; drei", 3, "rot", 5],
    [1, "", 1, -2, "-3", "ÄÖÜ äöü ß €", 1, "", ""],
    ["", "nur Sonstiges", "", "", "", "", "", "grün", 10],
]
with open(sys.argv[1], "w", newline="", encoding="utf-8") as f:
    csv.writer(f).writerows(rows)
)");
    const ToolResult r = runTool(QStringLiteral("python3"), {QStringLiteral("-c"), skript, datei});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    TCsvTabelle t;
    ASSERT_TRUE(t.DateiLesen(datei));
    EXPECT_EQ(t.Trenner(), QLatin1Char(','));
    QString fehler;
    ASSERT_TRUE(imp->Importieren(t, true, &bericht, &fehler)) << fehler.toStdString();
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT %1 FROM answers ORDER BY RefNrA").arg(felder.join(QLatin1Char(',')))),
              QStringLiteral("2.0|3.0|4.0|12.25|1.0|3.0|1.0|5.0\n"
                             "1.0|1.0|1.0|-3.0|1.0|1.0||\n"
                             "||||||2.0|10.0"));
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT ifnull(%1, '-'), ifnull(replace(%2, char(13), ''), '-'), ifnull(%3, '-') "
                                           "FROM openanswers ORDER BY AntRef")
                                .arg(felder[0], felder[4], felder[6])),
              QStringLiteral("mit ; und , und \"Anführung\"|Zeile eins\nZeile zwei; drei|rot\n"
                             "-|ÄÖÜ äöü ß €|-\n"
                             "nur Sonstiges|-|grün"));
}
