// The chart style: the style files read back with crudini (the default file gets only the two
// style sections), reading records with bad or missing values, and "Stil vereinheitlichen"
// changing only the chosen fields of each saved line.
#include "auswertfixture.h"

#include "common/base/textfile.h"
#include "common/counting/auswertfeld.h"
#include "common/settings/settings.h"
#include "main/eval/charts/ovtchart.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <set>

namespace {

// Reads the files with an outside tool, so a mistake shared by the program's own writer and reader
// would still show. A failed run is reported but the test goes on with whatever was printed;
// trimming removes the final line break.
QString crudini(const QStringList& args) {
    const ToolResult r = runTool(QStringLiteral("crudini"), args);
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    return QString::fromUtf8(r.out).trimmed();
}

// Replaces the whole file. It is not opened in text mode, so the \r\n in the text is written as
// given, and the file is closed on return, before anyone reads it.
void schreiben(const QString& datei, const QString& text) {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// The field numbers (from 1) in which two lines differ.
std::set<int> unterschiede(const QString& a, const QString& b) {
    QStringList x = a.split(QLatin1Char(';')), y = b.split(QLatin1Char(';'));
    std::set<int> d;
    // Runs to the longer line's end, and value() gives an empty string past the shorter one.
    // "a;b;c" against "a;x" yields {2, 3}, while a missing field and an empty one count as equal.
    for (int i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i))
            d.insert(i + 1);
    return d;
}

} // namespace

// Points the configuration path at the test's own folder, because saving a style also writes the
// default file there.
class StilTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        vorherConfig = Settings().configpath;
        Settings().configpath = path(QStringLiteral("konfig/"));
        QDir().mkpath(Settings().configpath);
        umfrage(QStringLiteral("asw"), 4);
        for (const QList<QVariant>& s : QList<QList<QVariant>>{{1, 2, 1}, {2, 3, 3}, {1, 4, 2}})
            sb->addRecord(s);
    }
    void TearDown() override {
        // The base class finishes first, so whatever it still does sees the test's configuration
        // path; only then is the former path restored.
        AuswertTest::TearDown();
        Settings().configpath = vorherConfig;
    }
    TAuswertform& bereit() {
        TAuswertform& w = fenster(4);
        w.BarBtn->click();
        return w;
    }
    // Built from the path at each call, so it is right only after SetUp has switched the folder.
    QString standard() { return QDir(Settings().configpath).filePath(QStringLiteral("orvanto4.cfg")); }
    QString vorherConfig;
};

TEST_F(StilTest, StyleSavedIntoSurveyAndDefaultFileOnly) {
    TAuswertform& w = bereit();
    // The survey's settings file holds form options and the structure password.
    const QString cfg = w.StilDatei();
    schreiben(cfg, QStringLiteral("[security]\r\nstructurekw=geheim\r\n[form]\r\nfarbe=rot\r\n"));
    w.AktiverChart()->chart().title.font.setFamily(QStringLiteral("Times New Roman"));
    w.AktiverChart()->SetTitelProzent(150);
    w.AktiverChart()->chart().backColor = QColor(0x10, 0x20, 0x30);
    ASSERT_TRUE(w.Stilspeichern1Click());

    // An entry holds a value and a flag, separated by a bar. StilLaden turns the flag into
    // nameGilt or prozentGilt, as the next test shows.
    EXPECT_EQ(crudini({QStringLiteral("--get"), cfg, QStringLiteral("EvaFonts"), QStringLiteral("title.name")}),
              QStringLiteral("Times New Roman|1"));
    EXPECT_EQ(crudini({QStringLiteral("--get"), cfg, QStringLiteral("EvaFonts"), QStringLiteral("title.percent")}),
              QStringLiteral("150|0"));
    EXPECT_EQ(crudini({QStringLiteral("--get"), cfg, QStringLiteral("security"), QStringLiteral("structurekw")}),
              QStringLiteral("geheim"));
    // The default file: only the two style sections, never the survey's password.
    EXPECT_EQ(crudini({QStringLiteral("--get"), standard()}), QStringLiteral("EvaFonts\nEvaColors"));
    // Colours are written blue, green, red: 0x10, 0x20, 0x30 becomes 302010.
    EXPECT_EQ(crudini({QStringLiteral("--get"), standard(), QStringLiteral("EvaColors"), QStringLiteral("background")}),
              QStringLiteral("302010|0"));
    // Only the number of separators is checked, not the colours in the list.
    EXPECT_EQ(crudini({QStringLiteral("--get"), standard(), QStringLiteral("EvaColors"), QStringLiteral("values")}).count(QLatin1Char(';')),
              15);

    // An existing default file keeps its other sections.
    schreiben(standard(), QStringLiteral("[user]\r\nname=Anna\r\n[EvaFonts]\r\ntitle.name=Alt|0\r\n"));
    ASSERT_TRUE(w.Stilspeichern1Click());
    // Sections already there keep their place and the missing one is added at the end, hence this
    // order.
    EXPECT_EQ(crudini({QStringLiteral("--get"), standard()}), QStringLiteral("user\nEvaFonts\nEvaColors"));
    EXPECT_EQ(crudini({QStringLiteral("--get"), standard(), QStringLiteral("user"), QStringLiteral("name")}),
              QStringLiteral("Anna"));
    EXPECT_EQ(crudini({QStringLiteral("--get"), standard(), QStringLiteral("EvaFonts"), QStringLiteral("title.name")}),
              QStringLiteral("Times New Roman|1"));
}

TEST_F(StilTest, ReadingRecordsAndApplyingThem) {
    TAuswertform& w = bereit();
    const QString datei = path(QStringLiteral("stil.cfg"));
    // Each kind of record occurs once: good values, a percentage that is no number, a colour given
    // as "-", and entries left out altogether, such as the background.
    schreiben(datei, QStringLiteral("[EvaFonts]\r\ntitle.name=Times New Roman|1\r\ntitle.percent=150|0\r\n"
                                    "legend.percent=groß|1\r\n[EvaColors]\r\nbackwall=00FF00|1\r\nlegend=-|0\r\n"));
    // Remembered before loading, to show afterwards that the unset colours did not touch the
    // chart.
    const QColor hinten = w.AktiverChart()->chart().backColor;
    const QColor legende = w.AktiverChart()->chart().legend.color;
    ASSERT_TRUE(w.StilLaden(datei));
    EXPECT_EQ(w.FontStile[0].name, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(w.FontStile[0].nameGilt);
    EXPECT_EQ(w.FontStile[0].prozent, 150);
    EXPECT_FALSE(w.FontStile[0].prozentGilt);
    EXPECT_EQ(w.FontStile[5].prozent, 100); // no number: 100
    // The file has no record for this entry, so it gets the fallback name.
    EXPECT_EQ(w.FontStile[1].name, QStringLiteral("Arial"));
    w.StilAnwenden();
    const TChart& ch = w.AktiverChart()->chart();
    EXPECT_EQ(ch.title.font.family(), QStringLiteral("Times New Roman"));
    // The percentage reaches the chart although its flag was 0, so the flag does not hold
    // StilAnwenden back.
    EXPECT_EQ(w.AktiverChart()->GroessenProzent[ceTitel], 150);
    // 00FF00 reads the same in either byte order; the order itself is pinned down by 302010 above
    // and 030201 in the next test.
    EXPECT_EQ(ch.walls.backColor, QColor(0, 0xFF, 0));
    // Missing ("background") and unset ("-") colours leave the chart's colours; never black.
    EXPECT_EQ(ch.backColor, hinten);
    EXPECT_EQ(ch.legend.color, legende);
    EXPECT_FALSE(w.StilLaden(path(QStringLiteral("fehlt.cfg"))));
}

TEST_F(StilTest, UnificationChangesOnlyTheChosenFields) {
    TAuswertform& w = bereit();
    // Three saved lines: plain, with bubble A, and an older one that ends after T6.
    w.MM1SpinEd->setValue(1);
    // Taken before the style is changed, so this text is the yardstick for what the update may
    // alter.
    const QString schlicht = w.AuswertungZuText(QStringLiteral("schlicht"));
    w.AktiverChart()->GetKommentar1()->Visible = true;
    const QString blase = w.AuswertungZuText(QStringLiteral("Blase"));
    // Hidden again once its line is taken, so only the second line carries a visible bubble.
    w.AktiverChart()->GetKommentar1()->Visible = false;
    // Field numbers count from 1, so the cut below keeps the first t7 - 1 fields: were t7 60,
    // fields 1 to 59 would stay.
    const int t7 = AuswertAbschnittStart(schlicht, 11, tf.FrageAnzahl() + 1, true) + 11;
    // The name is the line's first field and "schlicht" has eight letters, so replacing eight
    // characters renames the shortened line.
    const QString kurz = QStringList(schlicht.split(QLatin1Char(';')).mid(0, t7 - 1)).join(QLatin1Char(';'))
                             .replace(0, 8, QStringLiteral("kurz")) + QLatin1Char(';');
    w.AuswertListe = {schlicht, blase, kurz};
    ASSERT_TRUE(w.AuswertListeSpeichern(w.GetAuswertListeName()));

    // The new style: title font and percentage, bubble font, the back walls.
    w.AktiverChart()->chart().title.font.setFamily(QStringLiteral("Liberation Serif"));
    w.AktiverChart()->SetTitelProzent(150);
    w.AktiverChart()->GetKommentar1()->Font.setFamily(QStringLiteral("Courier New"));
    w.AktiverChart()->chart().walls.backColor = QColor(1, 2, 3);
    w.AktiverChart()->chart().walls.sideColor = QColor(4, 5, 6);
    w.AktiverChart()->chart().walls.floorColor = QColor(7, 8, 9);
    // Names: Titel and Kommentar 1; sizes: none; colours: Diagrammhintergrund.
    w.StilAuswahlSetzen(QStringLiteral("1;0;0;0;0;0;0;1;0;0"), QStringLiteral("0;0;0;0;0;0;0;0;0;0"),
                        QStringLiteral("0;1;0;0;0"));
    // Must follow both the chart's changes and the choice of fields, as it takes the style to be
    // handed on from the chart.
    w.StilErfassen();
    ASSERT_TRUE(w.AuswertListeAktualisieren());

    QStringList zeilen;
    ASSERT_TRUE(ReadTextLines(w.GetAuswertListeName(), zeilen));
    // The file has one line ahead of the three evaluations, so these stand at 1 to 3.
    ASSERT_EQ(zeilen.size(), 4);
    const int eintraege = tf.FrageAnzahl() + 1;
    const int fuss = AuswertAbschnittStart(schlicht, 12, eintraege, true);
    // Field 32 is the title's font name and 45 the back wall. The 150 per cent must leave no
    // trace, since no size was chosen, and without a visible bubble its font changes nothing here
    // either.
    EXPECT_EQ(unterschiede(schlicht, zeilen.at(1)), (std::set<int>{32, 45, fuss + 5, fuss + 6}));
    EXPECT_EQ(AuswertFeldLesen(zeilen.at(1), 32), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(AuswertFeldLesen(zeilen.at(1), 45), QStringLiteral("030201"));
    const int a = AuswertAbschnittStart(blase, 7, eintraege, true);
    // Worked out anew for this line, because the start of a section depends on the line's own
    // content and the bubble may move what follows it.
    const int fussB = AuswertAbschnittStart(blase, 12, eintraege, true);
    // The same fields as in the plain line, plus the bubble's font name.
    EXPECT_EQ(unterschiede(blase, zeilen.at(2)), (std::set<int>{32, 45, a + 7, fussB + 5, fussB + 6}));
    EXPECT_EQ(AuswertFeldLesen(zeilen.at(2), a + 7), QStringLiteral("Courier New"));
    // The older line now has the current layout, with the style in it.
    EXPECT_GT(AuswertAbschnittStart(zeilen.at(3), 12, eintraege, true), 0);
    EXPECT_EQ(AuswertFeldLesen(zeilen.at(3), 32), QStringLiteral("Liberation Serif"));
    // The update keeps the evaluation's own name while it brings the rest to the current layout.
    EXPECT_TRUE(zeilen.at(3).startsWith(QStringLiteral("kurz;")));
}
