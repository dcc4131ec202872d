// The basic count of each question type from stored answers: items with percentages, records
// without answer, faulty entries, the base options, mean and median by the counting core's rule,
// a descending scale, and records the filters exclude not counted at all.
#include "rawlist/export/exporteinstellungen.h"
#include "rawlist/export/grundzaehlung.h"
#include "rawlist/urlistdaten.h"
#include "tests/rawlist/export/exporttest.h"

class GrundzaehlungTest : public ExportTest {};

TEST_F(GrundzaehlungTest, ResultTextsOfEveryType) {
    TestFrage a{QLatin1Char('a'), 2, items(2)};
    TestFrage w{QLatin1Char('w'), 4, items(4)};
    TestFrage s1{QLatin1Char('s'), 5, items(5)};
    s1.minskala = -2;
    TestFrage s2{QLatin1Char('s'), 5, items(5)};
    TestFrage m{QLatin1Char('m'), 1};
    TestFrage leer{QLatin1Char('m'), 1};
    TestFrage ab{QLatin1Char('s'), 3, items(3)};
    ab.descending = true;
    erstellen({a, w, s1, s2, m, leer, ab});
    const QVariant n;
    sb.addRecord({1, 13, 1, 1, 9, n, 1});
    sb.addRecord({2, n, 3, 2, 10, n, 1});
    sb.addRecord({2, n, 3, 2, 100, n, 3});
    sb.addRecord({n, n, 4, 5, n, n, n});
    sb.addRecord({4, n, n, n, n, n, n});
    // Filtered out: counts nowhere.
    sb.addRecord({1, 15, 5, 5, 1000, 7, 2}, 1);

    TUrlistAnzeige anz;
    TUrlistDaten daten(&tf);
    ASSERT_TRUE(daten.Fuellen(anz));
    QList<TFrageZaehlung> z;
    QString fehler;
    ASSERT_TRUE(GrundauszaehlungRechnen(tf, daten.Spalten(), z, &fehler)) << fehler.toStdString();
    ASSERT_EQ(z.size(), 7);

    struct Fall {
        int frage;
        TZaehlOptionen opt;
        const char* text;
    };
    const TZaehlOptionen normal;
    TZaehlOptionen alle;
    alle.StichprobeAlle = true;
    TZaehlOptionen ohne;
    ohne.OhneAntwort = true;
    TZaehlOptionen csv;
    csv.layout = TZaehlLayout::CSV;
    TZaehlOptionen tab;
    tab.layout = TZaehlLayout::TAB;
    const Fall faelle[] = {
        // a, b, b, empty, an item the question lacks.
        {1, normal, "1(   33,33%);2(   66,67%);3;1;1"},
        {1, ohne, "1(   25,00%);2(   50,00%);1(   25,00%);4;1"},
        {1, csv, "1|33,33%;2|66,67%;3;1;1"},
        {1, tab, "1\t(33,33%);2\t(66,67%);3;1;1"},
        // "ACD": items 1, 3 and 4 once; percentages of the respondents, or of all mentions.
        {2, normal, "1(  100,00%);0(    0,00%);1(  100,00%);1(  100,00%);3;1;4;0"},
        {2, alle, "1(   33,33%);0(    0,00%);1(   33,33%);1(   33,33%);3;1;4;0"},
        // -2, 0, 0, 1: mean -0.25, median 0.
        {3, normal, "1(   25,00%);0(    0,00%);2(   50,00%);1(   25,00%);0(    0,00%);4;1;0;-0,25;0"},
        // 1, 2, 2, 5: median 2.
        {4, normal, "1(   25,00%);2(   50,00%);0(    0,00%);0(    0,00%);1(   25,00%);4;1;0;2,5;2"},
        // 9, 10, 100: median 10.
        {5, normal, "3;2;0;9;100;39,667;10"},
        {6, normal, "0;5;0;-;-;0;0"},
        // Descending: the item lines take the counters from the top.
        {7, normal, "1(   33,33%);0(    0,00%);2(   66,67%);3;2;0;1,67;1"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ErgebnisText(z.at(f.frage - 1), f.opt), QString::fromUtf8(f.text)) << f.frage;
}

TEST(Prozenttext, LayoutsAndEmptyBase) {
    // A C default locale does not make the German program's shares English.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(ProzentText(1, 3, TZaehlLayout::Leerzeichen), QStringLiteral("(   33,33%)"));
    EXPECT_EQ(ProzentText(3, 3, TZaehlLayout::Leerzeichen), QStringLiteral("(  100,00%)"));
    EXPECT_EQ(ProzentText(5, 0, TZaehlLayout::CSV), QStringLiteral("|0,00%"));
}

TEST_F(GrundzaehlungTest, ExportSettingsRoundTrip) {
    const QString datei = path(QStringLiteral("einst.exp"));
    TExportEinstellungen leer = ExportEinstellungenLesen(datei);
    EXPECT_TRUE(leer.an(QStringLiteral("colonbtn")));
    EXPECT_TRUE(leer.an(QStringLiteral("chars")));
    EXPECT_EQ(leer.wert(QStringLiteral("otherchar")), QStringLiteral("|"));
    EXPECT_EQ(leer.wert(QStringLiteral("textseparator")), QStringLiteral("\""));
    EXPECT_FALSE(leer.hat(QStringLiteral("selection")));

    TExportEinstellungen e;
    e.setzen(QStringLiteral("other"), true);
    e.setzen(QStringLiteral("colonbtn"), false);
    e.setzen(QStringLiteral("otherchar"), QStringLiteral("|"));
    e.setzen(QStringLiteral("textseparator"), QStringLiteral("'"));
    e.setzen(QStringLiteral("selection"), QStringLiteral("1011"));
    writeFile(QStringLiteral("einst.exp"), "[andere]\r\nx=1\r\n");
    ASSERT_TRUE(ExportEinstellungenSchreiben(datei, e));
    const TExportEinstellungen r = ExportEinstellungenLesen(datei);
    for (const QString& k : TExportEinstellungen::Schluessel)
        EXPECT_EQ(r.wert(k), e.wert(k)) << k.toStdString();
    // The file's other sections stay; the keys stand in their order.
    const QString text = QString::fromUtf8(readFile(datei));
    EXPECT_TRUE(text.contains(QStringLiteral("[andere]")));
    EXPECT_LT(text.indexOf(QStringLiteral("colonbtn=0")), text.indexOf(QStringLiteral("selection=1011")));
    EXPECT_TRUE(text.contains(QStringLiteral("textseparator='")));
}
