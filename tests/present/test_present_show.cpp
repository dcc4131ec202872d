// The show file, the show geometry and the automat's names and lists.
#include "present/core/automat.h"
#include "present/core/showmodell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Checks the show model and the automat's helpers without opening a window. Text and Beispiel
// build a known show that is written to lines, read back, damaged line by line and stored as a
// file. Boxes are held in a grid of 1000 by 750 units; Layout derives pixels from them for a panel
// size, and Normieren goes the other way. Readers given bad input must report failure and leave
// the caller's variables as they were.
TShowObjekt Text(QStringList zeilen, int groesse, bool fliess) {
    TShowObjekt o;
    o.art = ArtText;
    o.normRect = {120, 20, 880, 100};
    o.text = zeilen;
    o.grundgroesse = groesse;
    o.fliesstext = fliess;
    o.fett = true;
    o.schatten = true;
    // Colours carry blue in the high byte and red in the low one, so 0x800000 is the clNavy
    // expected in the written line.
    o.schriftFarbe = 0x800000;
    return o;
}

// The tests address the objects by index: 0 is the heading, 1 the body text, 2 the chart. Changing
// their order or values changes the exact lines expected below.
TShow Beispiel() {
    TShow s = TShow::Neu();
    s.seiten[0].zeit = 2.5;
    s.seiten[0].objekte << Text({"Umfrage", "2024"}, 40, false) << Text({"Hallo"}, 14, true);
    TShowObjekt grafik;
    grafik.art = ArtGrafik;
    grafik.normRect = {120, 100, 880, 670};
    grafik.bezeichnung = "Alter";
    grafik.inhalt = "Alter;R1;;0;1;f;f";
    s.seiten[0].objekte << grafik;
    TShowSeite zwei;
    // The semicolon is also the field separator, so this title only survives if it is escaped when
    // written.
    zwei.titel = "Zweite; mit Semikolon";
    zwei.zeit = 0;
    zwei.effekt = "27";
    s.seiten << zwei;
    return s;
}
} // namespace

TEST(ShowDatei, WritesTheLinesAsStoredAndReadsThemBack) {
    const TShow s = Beispiel();
    // The German locale writes the time 2.5 as "2,5".
    const QStringList z = ShowZuZeilen(s, "kunden", QLocale(QLocale::German));
    ASSERT_GE(z.size(), 8);
    EXPECT_EQ(z[0], "kunden;$00E8FFF0;clNavy;clAqua");
    // The page count stands here. Each page then gives a line with title, time and transition, a
    // line with its object count, and one line per object, so page two starts at index 7.
    EXPECT_EQ(z[1], "2");
    EXPECT_EQ(z[2], "Seite 1;2,5;4");
    EXPECT_EQ(z[3], "3");
    EXPECT_EQ(z[4], "1;120;20;880;100;Umfrage#13#102024#13#10;w;clWhite;40;Arial;b;w;clNavy;f;f;;");
    // Every text line ends in #13#10, so "2024" directly follows a code: "#102024" has to be read
    // as #10 and then the digits 2024.
    EXPECT_TRUE(z[5].startsWith("1;120;20;880;100;Hallo#13#10;"));
    // The chart's content is the last field and keeps its semicolons unescaped, so the reader must
    // take the whole rest of the line.
    EXPECT_TRUE(z[6].endsWith(";Alter;Alter;R1;;0;1;f;f")) << z[6].toStdString();
    EXPECT_EQ(z[7], "Zweite#59 mit Semikolon;0;27");

    TShow gelesen;
    QString name;
    QString fehler;
    ASSERT_TRUE(ShowAusZeilen(z, gelesen, name, &fehler)) << fehler.toStdString();
    EXPECT_EQ(name, "kunden");
    ASSERT_EQ(gelesen.seiten.size(), 2);
    const TShowSeite& p = gelesen.seiten[0];
    EXPECT_DOUBLE_EQ(p.zeit, 2.5);
    ASSERT_EQ(p.objekte.size(), 3);
    EXPECT_EQ(p.objekte[0].text, QStringList({"Umfrage", "2024"}));
    EXPECT_EQ(p.objekte[1].text, QStringList({"Hallo"}));
    EXPECT_EQ(p.objekte[1].grundgroesse, 14);
    // The stored box is kept as it stands whatever the base size.
    EXPECT_EQ(p.objekte[1].normRect, (TRechteck{120, 20, 880, 100}));
    EXPECT_EQ(p.objekte[2].inhalt, "Alter;R1;;0;1;f;f");
    // The chart counts neither as a heading nor as a text.
    EXPECT_EQ(p.anzahlUeberschriften, 1);
    EXPECT_EQ(p.anzahlTexte, 1);
    EXPECT_EQ(gelesen.seiten[1].titel, "Zweite; mit Semikolon");
    EXPECT_EQ(gelesen.seiten[1].effekt, "27");
    // Written again, the lines are the same.
    EXPECT_EQ(ShowZuZeilen(gelesen, "kunden", QLocale(QLocale::German)), z);
}

TEST(ShowDatei, FieldCases) {
    struct Fall {
        const char* feld;
        QStringList zeilen;
    };
    // Text field as written -> lines read.
    const Fall faelle[] = {
        {"Hallo#13#10", {"Hallo"}},
        {"Umfrage#13#102024#13#10", {"Umfrage", "2024"}},
        {"a#59b#13#10", {"a;b"}},
        {"A#13#10#13#10", {"A", ""}},
    };
    for (const Fall& f : faelle) {
        TShowObjekt o;
        ASSERT_TRUE(ShowObjektAusText(QString("1;1;2;3;4;%1;f;clRed;40;Arial;;f;$00123456;f;f;;").arg(f.feld), o));
        // A break ends a line rather than starting one: "A#13#10#13#10" gives "A" and one empty
        // line, and "Hallo#13#10" gives no empty line after it.
        EXPECT_EQ(o.text, f.zeilen) << f.feld;
        EXPECT_EQ(o.boxFarbe, 0x0000FFu);
        EXPECT_EQ(o.schriftFarbe, 0x123456u);
    }
    // Times in either notation; an unknown colour name takes the default.
    TShow s;
    QString name;
    ASSERT_TRUE(ShowAusZeilen({"x;clUnbekannt;clRed;clLime", "2", "A;2.5;4", "0", "B;2,5;4", "0"}, s, name));
    EXPECT_EQ(s.hintergrundfarbe, TShow().hintergrundfarbe);
    EXPECT_EQ(s.textfarbe, 0x0000FFu);
    EXPECT_DOUBLE_EQ(s.seiten[0].zeit, 2.5);
    EXPECT_DOUBLE_EQ(s.seiten[1].zeit, 2.5);
    // A show without pages is two lines.
    EXPECT_EQ(ShowZuZeilen(TShow(), "u").size(), 2);
}

TEST(ShowDatei, HostileFilesLeaveTheShowUnchanged) {
    // Each case below alters one thing in these valid lines, except the empty file. Messages count
    // lines from 1, so damage at index 3 is reported as "Zeile 4".
    const QStringList gut = ShowZuZeilen(Beispiel(), "kunden", QLocale(QLocale::German));
    struct Fall {
        const char* was;
        QStringList zeilen;
        const char* zeile;
    };
    QStringList buchstaben = gut;
    buchstaben[3] = "drei";
    QStringList riesig = gut;
    // The reader has to notice that the lines run out long before this count is reached.
    riesig[1] = "999999999";
    QStringList abgeschnitten = gut.mid(0, 5);
    QStringList rechteck = gut;
    rechteck[4].replace("120;20", "12x;20");
    QStringList zeit = gut;
    zeit[2] = "Seite 1;bald;4";
    const Fall faelle[] = {{"letters in a count", buchstaben, "Zeile 4"},
                           {"huge page count", riesig, "vorzeitig"},
                           {"cut file", abgeschnitten, "Zeile 4"},
                           {"letters in a rectangle", rechteck, "Zeile 5"},
                           {"time not a number", zeit, "Zeile 3"},
                           {"empty file", {}, "Zeile 1"}};
    for (const Fall& f : faelle) {
        // The show and the name start with recognisable values, so even a partly stored result
        // would be noticed. The reader may hand over its result only after the last line has been
        // accepted.
        TShow s = TShow::Neu();
        s.seiten[0].titel = "bleibt";
        QString name = "vorher";
        QString fehler;
        EXPECT_FALSE(ShowAusZeilen(f.zeilen, s, name, &fehler)) << f.was;
        EXPECT_TRUE(fehler.contains(f.zeile)) << f.was << ": " << fehler.toStdString();
        ASSERT_EQ(s.seiten.size(), 1) << f.was;
        EXPECT_EQ(s.seiten[0].titel, "bleibt");
        EXPECT_EQ(name, "vorher");
    }
}

TEST(ShowDatei, FileRoundTripInWindows1252) {
    QTemporaryDir dir;
    const QString pfad = dir.filePath("kunden.qas");
    TShow s = Beispiel();
    s.seiten[0].objekte[0].text = QStringList{"Größe Übersicht"};
    ASSERT_TRUE(ShowDateiSchreiben(pfad, s, "kunden"));
    QFile f(pfad);
    // Opened without text mode, so the bytes and line ends are seen exactly as stored.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray roh = f.readAll();
    // Each umlaut is one byte here, where UTF-8 would need two. The literal is split after \xDF
    // and \xDC because the following "e" and "b" are hex digits and would be taken into the
    // escape.
    EXPECT_TRUE(roh.contains("Gr\xF6\xDF" "e \xDC" "bersicht#13#10"));
    EXPECT_TRUE(roh.contains("\r\n"));
    TShow gelesen;
    QString name;
    ASSERT_TRUE(ShowDateiLesen(pfad, gelesen, name));
    EXPECT_EQ(gelesen.seiten[0].objekte[0].text, QStringList{"Größe Übersicht"});
}

TEST(ShowGeometrie, LayoutRoundsHalvesToEvenAndKeepsNormRect) {
    // 2.5 goes to 2, 3.5 to 4 and -2.5 to -2; rounding halves upwards would give 3 for the first.
    EXPECT_EQ(RundeBruch(5, 2), 2);
    EXPECT_EQ(RundeBruch(7, 2), 4);
    EXPECT_EQ(RundeBruch(-5, 2), -2);
    TShowObjekt o;
    o.normRect = {170, 180, 930, 260};
    o.Layout(500, 375); // half size: 85, 90, 465, 130
    EXPECT_EQ(o.pixel, (TRechteck{85, 90, 465, 130}));
    EXPECT_EQ(o.pixelSchrift, 20);
    o.normRect = {1, 1, 3, 3};
    o.Layout(500, 375); // 0.5 -> 0, 1.5 -> 2
    EXPECT_EQ(o.pixel, (TRechteck{0, 0, 2, 2}));
    // A resize of the panel and back keeps NormRect.
    o.normRect = {120, 100, 880, 670};
    // The left edge 120 becomes 87.96, rounded to 88 pixels; back again, 88 * 1000 / 733 is
    // 120.05, which rounds to 120.
    o.Layout(733, 550);
    o.Normieren(733, 550);
    EXPECT_EQ(o.normRect, (TRechteck{120, 100, 880, 670}));
    // A new base size scales the box about its top-left corner.
    o.normRect = {120, 680, 880, 740};
    o.grundgroesse = 40;
    // The factor is 14 / 40 = 0.35: the width 760 becomes 266 and the height 60 becomes 21, giving
    // 120 + 266 = 386 and 680 + 21 = 701. Assigning grundgroesse directly, as above, leaves the
    // box alone.
    o.SetGrundgroesse(14);
    EXPECT_EQ(o.normRect, (TRechteck{120, 680, 386, 701}));
}

TEST(ShowGeometrie, HandlesAndHitTest) {
    const TRechteck r{100, 100, 300, 200};
    struct Fall {
        int x, y, griff;
    };
    // The numbers add up by edge: top 1, left 2, right 4, bottom 6. Corners are sums, such as 1 +
    // 2 = 3 at the top left and 6 + 4 = 10 at the bottom right; 0 means no handle.
    const Fall faelle[] = {{100, 100, 3}, {300, 150, 4}, {200, 150, 0}, {200, 100, 1}, {100, 150, 2},
                           {300, 100, 5}, {200, 200, 6}, {100, 200, 8}, {300, 200, 10}, {150, 150, 0}};
    for (const Fall& f : faelle)
        EXPECT_EQ(GriffAnPunkt(r, f.x, f.y), f.griff) << f.x << "," << f.y;
    TShowSeite seite;
    TShowObjekt a, b;
    a.normRect = {0, 0, 500, 375};
    b.normRect = {250, 150, 750, 600};
    // At 1000 by 750 pixels equal grid units, so the points below can be compared directly with
    // the boxes above.
    a.Layout(1000, 750);
    b.Layout(1000, 750);
    seite.objekte << a << b;
    // The point lies in both boxes; the object later in the list is in front and wins. A point
    // outside all boxes gives -1.
    EXPECT_EQ(seite.ObjektAnPunkt(300, 200), 1); // the top one
    EXPECT_EQ(seite.ObjektAnPunkt(10, 10), 0);
    EXPECT_EQ(seite.ObjektAnPunkt(900, 700), -1);
}

TEST(ShowModell, MovingPages) {
    TShow s;
    for (const char* t : {"1", "2", "3"}) {
        TShowSeite p;
        p.titel = t;
        s.seiten << p;
    }
    s.SeiteVerschieben(2, 0); // page 3 dragged onto page 1
    EXPECT_EQ(s.seiten[0].titel, "3");
    EXPECT_EQ(s.seiten[1].titel, "1");
    EXPECT_EQ(s.seiten[2].titel, "2");
    // The target may equal the page count, which moves the page behind the last one: 3, 1, 2
    // becomes 1, 2, 3.
    s.SeiteVerschieben(0, 3);
    EXPECT_EQ(s.seiten[2].titel, "3");
}

TEST(Automat, FileNames) {
    struct Fall {
        int position;
        const char* name;
        const char* datei;
    };
    // Positions count from 0 but file names from 1, padded to at least three digits. Letters
    // become lower case, "ö" and "ß" become "oe" and "ss", while a capital "Ü" turns into an
    // underscore like a blank does, hence the double one in the first name.
    const Fall faelle[] = {{0, "Alter/Geschlecht Übersicht", "001-alter-geschlecht__bersicht.jpg"},
                           {11, "Größe", "012-groesse.jpg"},
                           {122, "a;b|c*?", "123-a_b_c__.jpg"},
                           {1233, "../../etc/passwd", "1234-..-..-etc-passwd.jpg"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(AutomatDateiname(f.position, QString::fromUtf8(f.name), ".jpg"), QString::fromUtf8(f.datei));
    // A cleaned name never leaves the target folder: "/" is gone, so ".." stays part of the name.
    EXPECT_FALSE(DateinameBereinigen("../../x").contains('/'));
}

TEST(Automat, ControlListsAndTimes) {
    // The 9 must disappear: a successful read replaces the list instead of appending to it.
    QList<int> indizes{9};
    EXPECT_TRUE(SteuerlisteLesen("3;1;2", 5, indizes));
    EXPECT_EQ(indizes, QList<int>({3, 1, 2}));
    EXPECT_EQ(SteuerlisteText(indizes), "3;1;2");
    QString fehler;
    // Entries have to be numbers from 1 to the given maximum, here 5. One bad entry rejects the
    // whole list, even after a good one as in "3;6".
    for (const char* schlecht : {"3;x;2", "3;6", "0", "-1"}) {
        QList<int> alt{7};
        EXPECT_FALSE(SteuerlisteLesen(schlecht, 5, alt, &fehler)) << schlecht;
        EXPECT_EQ(alt, QList<int>{7});
        EXPECT_TRUE(fehler.contains("Automatikliste"));
    }
    struct Dauer {
        const char* text;
        int ms;
    };
    // Zero seconds still gives 300 ms, and text that cannot be read, including an empty one, falls
    // back to 5000 ms.
    const Dauer dauern[] = {{"0 s", 300}, {"20 s", 20000}, {"1 min", 60000}, {"7 s", 7000}, {"bald", 5000}, {"", 5000}};
    for (const Dauer& d : dauern)
        EXPECT_EQ(AnzeigedauerMs(d.text), d.ms) << d.text;
    EXPECT_EQ(AnzeigedauerEintraege().size(), 11);
    EXPECT_EQ(AutomatGroesse(5), QSize(800, 600));
    EXPECT_EQ(AutomatGroesse(0), QSize(640, 480));
}

TEST(Automat, TransitionList) {
    QTemporaryDir dir;
    QFile f(dir.filePath("effekte.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("4;x;von links\r\n27;x;ausdehnen von innen\r\n");
    // Closing flushes the buffered bytes; without it the reader could find an empty file.
    f.close();
    QList<TEffekt> e;
    ASSERT_TRUE(EffekteLesen(f.fileName(), e));
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[1].nummer, "27");
    // The name is the third field and must come back without the carriage return of the line end.
    EXPECT_EQ(e[1].name, "ausdehnen von innen");
    EXPECT_EQ(EffektStil("27"), 27);
    // A transition that is not a number gives style 0 rather than an error.
    EXPECT_EQ(EffektStil("wirbel"), 0);
    // The shipped list has German names and at least five entries.
    QList<TEffekt> mitgeliefert;
    ASSERT_TRUE(EffekteLesen(ORV_SOURCE_DIR "/present/data/effekte.txt", mitgeliefert));
    EXPECT_GE(mitgeliefert.size(), 5);
}
