// The print style file: style texts, reading with its limits and defaults, malformed values,
// writing into an existing file, and the side files (.pfm, .vblg, the layout code).
#include "common/base/textfile.h"
#include "common/layout/druckstil.h"
#include "common/layout/stildateien.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QFile>
#include <QFileInfo>

// The style number adds up 1 for bold, 2 for italic and 4 for strikeout. The text is put together
// from "bold/", "italic" and "/strikeout" for the parts that are set, which explains the odd
// slashes: 1 gives "bold/", and 5 = 1 + 4 gives "bold//strikeout" with nothing between the two.
// Only 0 has a word of its own.
TEST(DruckStil, StyleTextsAreWrittenExactlyAndReadBack) {
    struct Fall {
        int stil;
        const char* text;
    };
    const Fall faelle[] = {{0, "standard"},          {1, "bold/"},           {2, "italic"},
                           {3, "bold/italic"},       {4, "/strikeout"},      {5, "bold//strikeout"},
                           {6, "italic/strikeout"}, {7, "bold/italic/strikeout"}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(StilText(f.stil), QString::fromLatin1(f.text));
        EXPECT_EQ(StilAusText(QString::fromLatin1(f.text)), f.stil) << f.text;
    }
    // Reading ignores upper and lower case, and a text that is empty or holds no known word counts
    // as 0, the plain style.
    EXPECT_EQ(StilAusText(QStringLiteral("Bold/ITALIC")), 3);
    EXPECT_EQ(StilAusText(QString()), 0);
    EXPECT_EQ(StilAusText(QStringLiteral("fett/underline")), 0);
}

class DruckStilDatei : public TempDirTest {
protected:
    // Callers give only the key lines, as the section header is put in front. The file is written
    // anew and read into a fresh TDruckStil each time, so a key left out shows its default and
    // nothing carries over from the call before.
    TDruckStil lesen(const QByteArray& print, QStringList* meldungen = nullptr) {
        const QString f = writeFile(QStringLiteral("stil.cfg"), "[Print]\r\n" + print);
        TDruckStil s;
        DruckStilLesen(f, s, meldungen);
        return s;
    }
};

TEST_F(DruckStilDatei, ValuesAreLimitedAndMissingKeysTakeTheirDefaults) {
    struct Fall {
        const char* zeilen;
        int size, zeile, item, columns;
        const char* format;
    };
    // Size is held between 80 and 125, so 50 and 70 both become 80 and 200 becomes 125.
    // Linespacing stops at 150. Itemspacing follows the line spacing only while its own key is
    // missing: 120 alone gives 120 for both, but with Itemspacing=90 the two differ. Format
    // ignores case, and an unknown word such as "Quer" falls back to portrait.
    const Fall faelle[] = {
        {"Size=50\r\n", 80, 100, 100, 1, "portrait"},
        {"Size=70\r\n", 80, 100, 100, 1, "portrait"},
        {"Size=150\r\n", 125, 100, 100, 1, "portrait"},
        {"Size=200\r\nLinespacing=200\r\n", 125, 150, 150, 1, "portrait"},
        {"Linespacing=120\r\n", 100, 120, 120, 1, "portrait"},           // no Itemspacing: the line spacing
        {"Linespacing=120\r\nItemspacing=90\r\n", 100, 120, 90, 1, "portrait"},
        {"Format=BOOKLET\r\nColumns=4\r\n", 100, 100, 100, 4, "booklet"},
        {"Format=Quer\r\n", 100, 100, 100, 1, "portrait"},
    };
    for (const Fall& f : faelle) {
        const TDruckStil s = lesen(f.zeilen);
        EXPECT_EQ(s.Size, f.size) << f.zeilen;
        EXPECT_EQ(s.Linespacing, f.zeile) << f.zeilen;
        EXPECT_EQ(s.Itemspacing, f.item) << f.zeilen;
        EXPECT_EQ(s.Columns, f.columns) << f.zeilen;
        EXPECT_EQ(s.Format, QString::fromLatin1(f.format)) << f.zeilen;
    }
    // An empty section gives no value at all, so these are the plain defaults.
    const TDruckStil leer = lesen("");
    EXPECT_EQ(leer.Title, (TStilSchrift{QStringLiteral("Arial"), 15, 0}));
    EXPECT_EQ(leer.Hint, (TStilSchrift{QStringLiteral("Arial"), 8, 0}));
    EXPECT_TRUE(leer.Margins);
    EXPECT_EQ(leer.Paper, 9);
    EXPECT_EQ(leer.Coding, 1);
    EXPECT_EQ(leer.editioncount, 0);
}

TEST_F(DruckStilDatei, AMalformedValueKeepsItsDefaultNamesFileAndKeyAndReadingGoesOn) {
    QStringList meldungen;
    // Good and bad values alternate, so that a reader stopping at the first bad one would miss
    // Question and Size.
    const TDruckStil s = lesen("Items=Times;zehn;bold/\r\nColumns=drei\r\nQuestion=Verdana;12;bold/italic\r\n"
                               "Size=110\r\nNumbering=ja\r\n",
                               &meldungen);
    // One bad part drops the whole value: only the size "zehn" is wrong, yet the font name Times
    // is not taken over either.
    EXPECT_EQ(s.Items, (TStilSchrift{QStringLiteral("Arial"), 9, 0}));
    EXPECT_EQ(s.Columns, 1);
    EXPECT_FALSE(s.Numbering);
    EXPECT_EQ(s.Question, (TStilSchrift{QStringLiteral("Verdana"), 12, 3}));
    EXPECT_EQ(s.Size, 110);
    // One message for each bad value, none for the two good ones.
    ASSERT_EQ(meldungen.size(), 3);
    EXPECT_EQ(meldungen.at(0),
              QStringLiteral("In der Stildatei „stil.cfg“ hat „Items“ keinen gültigen Wert; es gilt die Voreinstellung."));
    EXPECT_TRUE(meldungen.at(1).contains(QStringLiteral("„Columns“")));
    EXPECT_TRUE(meldungen.at(2).contains(QStringLiteral("„Numbering“")));
}

TEST_F(DruckStilDatei, WritingKeepsOtherSectionsAndKeysAndReadsBackWhatWasWritten) {
    // The file starts with a foreign section and with headfont, a key in [Print] that the style
    // itself does not carry; both must outlive the saving.
    const QString f = writeFile(QStringLiteral("u.cfg"), "[webform]\r\njumpcondis=1;2\r\n[Print]\r\nheadfont=x;12\r\n");
    TDruckStil s;
    s.Title = TStilSchrift{QStringLiteral("Liberation Serif"), 22, 5};
    s.Format = QStringLiteral("landscape");
    s.Columns = 3;
    s.innertop = 7;
    s.singleline = true;
    s.lastPrintdate = QStringLiteral("01.05.24 12:00");
    ASSERT_TRUE(DruckStilSpeichern(f, s));
    TDruckStil z;
    DruckStilLesen(f, z);
    // Compares the whole style, so fields left at their defaults have to come back unchanged as
    // well.
    EXPECT_EQ(z, s);
    // An outside tool reads the file, so a mistake shared by the program's own writer and reader
    // would still show.
    EXPECT_EQ(runTool(QStringLiteral("crudini"), {QStringLiteral("--get"), f, QStringLiteral("webform"),
                                                   QStringLiteral("jumpcondis")})
                  .out.trimmed(),
              "1;2");
    // Only the size behind the semicolon is returned; for footfont, which is missing, the caller's
    // 10 comes back.
    EXPECT_EQ(KopfFussGroesseLesen(f, QStringLiteral("headfont"), 10), 12);
    EXPECT_EQ(KopfFussGroesseLesen(f, QStringLiteral("footfont"), 10), 10);
    // Style 5 is bold (1) plus strikeout (4), hence the empty place between the slashes.
    EXPECT_EQ(runTool(QStringLiteral("crudini"), {QStringLiteral("--get"), f, QStringLiteral("Print"),
                                                   QStringLiteral("Title")})
                  .out.trimmed(),
              "Liberation Serif;22;bold//strikeout");
    // A folder in the file's place: a German text, nothing written.
    QString fehler;
    EXPECT_FALSE(DruckStilSpeichern(path(), s, &fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Stildatei "))) << fehler.toStdString();
}

TEST_F(DruckStilDatei, ColumnStartsSkipUnknownQuestionsAndAnEmptyListDeletesTheFile) {
    const QString pfm = writeFile(QStringLiteral("u.pfm"), "[Page]\r\nColstarts=7;3;x;99;3\r\n");
    // With 20 questions, "x" is no number, 99 lies beyond the last question and the second 3 is a
    // repeat; what remains is sorted to 3 and 7.
    EXPECT_EQ(SpaltenstartsLesen(pfm, 20), (QList<int>{3, 7}));
    // Saving sorts as well: 9 and 4 are stored as "4;9".
    ASSERT_TRUE(SpaltenstartsSpeichern(pfm, {9, 4}));
    EXPECT_EQ(runTool(QStringLiteral("crudini"), {QStringLiteral("--get"), pfm, QStringLiteral("Page"),
                                                   QStringLiteral("Colstarts")})
                  .out.trimmed(),
              "4;9");
    // An empty list removes the file rather than leaving an empty key behind.
    ASSERT_TRUE(SpaltenstartsSpeichern(pfm, {}));
    EXPECT_FALSE(QFileInfo::exists(pfm));
}

TEST_F(DruckStilDatei, PreAssignmentLineIsAddedOnceForALayoutCode) {
    const QString vblg = writeFile(QStringLiteral("u.vblg"), ";1:aktuell;3:ja\r\nalt;\r\n");
    // The first line is the one kept as the pattern; adding a code puts the code in the place of
    // "aktuell" and appends the result as a new line.
    TVorbelegung v = VorbelegungLesen(vblg);
    ASSERT_TRUE(v.vorbelegt);
    EXPECT_EQ(v.vorbelegung, QStringLiteral(";1:aktuell;3:ja"));
    ASSERT_TRUE(VorbelegungErgaenzen(v, QStringLiteral("ABC234")));
    // The second call also reports success but finds its line already there, so the file ends with
    // three lines and not four.
    ASSERT_TRUE(VorbelegungErgaenzen(v, QStringLiteral("ABC234")));
    QStringList zeilen;
    ASSERT_TRUE(ReadTextLines(vblg, zeilen));
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral(";1:aktuell;3:ja"), QStringLiteral("alt;"),
                                   QStringLiteral(";1:ABC234;3:ja")}));
    // A missing file means that nothing is pre-assigned; adding then succeeds without creating
    // one.
    TVorbelegung keine = VorbelegungLesen(path(QStringLiteral("fehlt.vblg")));
    EXPECT_FALSE(keine.vorbelegt);
    EXPECT_TRUE(VorbelegungErgaenzen(keine, QStringLiteral("ABC234")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("fehlt.vblg"))));
}

TEST_F(DruckStilDatei, TheLayoutCodeFollowsEveryPrintValueAndTheFileName) {
    const QString qdf = path(QStringLiteral("umfrage.qdf"));
    // The code is asked for by the .qdf path, but the values come from the .prv file of the same
    // name beside it.
    writeFile(QStringLiteral("umfrage.prv"), "[Print]\r\neditioncount=1\r\nlastPrintdate=a\r\n");
    const QString a = LayoutKennung(qdf);
    EXPECT_EQ(a.size(), 6);
    // The same values must give the same code again; without that, the differences checked below
    // would prove nothing.
    EXPECT_EQ(LayoutKennung(qdf), a);
    writeFile(QStringLiteral("umfrage.prv"), "[Print]\r\neditioncount=2\r\nlastPrintdate=a\r\n");
    const QString b = LayoutKennung(qdf);
    EXPECT_NE(b, a);
    writeFile(QStringLiteral("umfrage.prv"), "[Print]\r\neditioncount=2\r\nlastPrintdate=b\r\n");
    EXPECT_NE(LayoutKennung(qdf), b);
    EXPECT_NE(LayoutKennung(path(QStringLiteral("kunden.qdf"))), LayoutKennung(qdf));
}
