// The RTF export's style file: reading its lines in any case, fonts and colours, a size that is no
// number, and writing it back beside the print style's sections of the same file.
#include "main/design/rtfwiz/rtfstil.h"
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

class RtfStilTest : public TempDirTest {};

TEST_F(RtfStilTest, ReadingKeysFontsAndColours) {
    const QString datei = writeFile(QStringLiteral("u.stv"),
                                    "TITEL=  Times New Roman;16;fett/kursiv;$00FF8000\r\n"
                                    "Frage=  Arial;12;normal;clRed\r\n"
                                    "Items=  Verdana;9\r\n"
                                    "unbekannt= egal\r\n"
                                    "Kasten= ( )\r\n"
                                    "Tabulator= 1\r\n"
                                    "Spalten= 3\r\n"
                                    "[Print]\r\n"
                                    "Items=Courier;20\r\n");
    TRtfExportStil s;
    ASSERT_TRUE(StilDateiLesen(datei, s));
    // Names and texts arrive in lower case; fett/kursiv give bold italic.
    EXPECT_EQ(s.titel.name, QStringLiteral("times new roman"));
    EXPECT_EQ(s.titel.punkte, 16);
    EXPECT_TRUE(s.titel.fett && s.titel.kursiv);
    EXPECT_EQ(s.titel.farbe, QColor(0, 0x80, 0xFF));
    EXPECT_FALSE(s.frage.fett);
    EXPECT_EQ(s.frage.farbe, QColor(Qt::red));
    // A font without styles and colour: the size taken, the styles kept.
    EXPECT_EQ(s.items.name, QStringLiteral("verdana"));
    EXPECT_EQ(s.items.punkte, 9);
    EXPECT_EQ(s.kasten, QStringLiteral("( )"));
    EXPECT_TRUE(s.tabulator);
    EXPECT_EQ(s.spalten, 3);

    // A size that is no number stops the reading there; the lines before it count.
    const QString kaputt = writeFile(QStringLiteral("k.stv"), "Spalten= 2\r\nTabulator= 1\r\nTitel= Arial;gross;fett\r\n"
                                                              "Kasten= XX\r\n");
    TRtfExportStil t;
    QString fehler;
    EXPECT_FALSE(StilDateiLesen(kaputt, t, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("gross")));
    EXPECT_EQ(t.spalten, 2);
    EXPECT_EQ(t.kasten, QStringLiteral("[  ]"));
    EXPECT_EQ(t.titel.punkte, 14);
    // A missing file leaves the defaults.
    TRtfExportStil u;
    EXPECT_TRUE(StilDateiLesen(path("fehlt.stv"), u));
    EXPECT_EQ(SchriftAlsText(u.titel), QStringLiteral("arial;14;fett;clGreen"));
}

TEST_F(RtfStilTest, WritingKeepsThePrintStyle) {
    TRtfExportStil s;
    // A new file gets the eight lines in order.
    ASSERT_TRUE(StilDateiSchreiben(path("neu.stv"), s));
    EXPECT_EQ(readFile(path("neu.stv")),
              QByteArray("Titel=  arial;14;fett;clGreen\r\nAnleitung= arial;10;kursiv;clGray\r\n"
                         "Frage=  arial;11;fett;clBlack\r\nItems=  arial;10;normal;clBlue\r\n"
                         "Kommentar= arial;10;kursiv;clGray\r\nSpalten= 1\r\nKasten= [  ]\r\nTabulator= 0\r\n"));
    // A file shared with the print style: only the export's part changes; "Kasten=" and
    // "Tabulator=" are added there, a missing "Titel=" is not.
    const QString geteilt = writeFile(QStringLiteral("g.stv"),
                                      "Frage=  arial;11;fett;clBlack\r\n"
                                      "Notiz=bleibt\r\n"
                                      "[Print]\r\n"
                                      "Items=Courier;20;kursiv\r\n"
                                      "Crossboxcolor=5\r\n");
    s.frage.punkte = 12;
    s.kasten = QStringLiteral("O");
    ASSERT_TRUE(StilDateiSchreiben(geteilt, s));
    EXPECT_EQ(readFile(geteilt), QByteArray("Frage=  arial;12;fett;clBlack\r\nNotiz=bleibt\r\nKasten= O\r\n"
                                            "Tabulator= 0\r\n[Print]\r\nItems=Courier;20;kursiv\r\n"
                                            "Crossboxcolor=5\r\n"));
    if (!toolAvailable(QStringLiteral("crudini")))
        GTEST_SKIP() << "crudini not installed";
    const ToolResult r = runTool(QStringLiteral("crudini"), {QStringLiteral("--get"), geteilt, QStringLiteral("Print"),
                                                            QStringLiteral("Items")});
    EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), QStringLiteral("Courier;20;kursiv"));
}
