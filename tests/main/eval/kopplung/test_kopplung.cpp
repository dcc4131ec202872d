// The coupling page offscreen: the mean column against PSPP DESCRIPTIVES (none in percent or for a
// grouped coupling, none for a question without answers), coupling names edited in place, the
// coupling list file with hostile files refused; table copies, class bounds reset, reversed groups
// and stepping through the features.
#include "auswertfixture.h"

#include "main/eval/core/gridmodell.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QRandomGenerator>
#include <QSpinBox>

#include <cmath>

namespace {

// Adds nothing to AuswertTest; it only gives these tests their own suite name.
class KopplungTest : public AuswertTest {};

// The means of PSPP's DESCRIPTIVES table by variable name.
QMap<QString, double> psppMittel(const QString& csv) {
    QMap<QString, double> m;
    // Stays -1 until a line contains the column "Mean", because indexOf() returns -1 for the lines
    // before it. Only after that are lines starting with "q" read as variables, and those too
    // short for the column are skipped.
    int spalte = -1;
    for (const QString& zeile : csv.split(QLatin1Char('\n'))) {
        const QStringList z = zeile.trimmed().split(QLatin1Char(','));
        if (spalte < 0)
            spalte = int(z.indexOf(QStringLiteral("Mean")));
        else if (z.size() > spalte && z.at(0).startsWith(QLatin1Char('q')))
            m[z.at(0)] = z.at(spalte).toDouble();
    }
    return m;
}

// The grid's rows with five cells each.
QList<QStringList> fuenf(QList<QStringList> z) {
    // The list is a copy, so the grid is not changed. Padding makes rows with missing cells at the
    // end equal to rows with empty ones.
    for (QStringList& zeile : z)
        while (zeile.size() < 5)
            zeile << QString();
    return z;
}

double zahl(QString t) {
    return t.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

TEST_F(KopplungTest, MittelwerteWiePsppDescriptives) {
    if (!toolAvailable(QStringLiteral("pspp")))
        GTEST_SKIP() << "pspp not installed";
    umfrage(QStringLiteral("sssa"), 5);
    // Scales starting at -2 and 0 make sure that the mean is taken from the scale values and not
    // from the positions of the answers.
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Minskala = -2 WHERE Nr = 2"));
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Minskala = 0 WHERE Nr = 3"));
    // The same first values as in the survey; index q belongs to question q + 1.
    const int minimum[] = {1, -2, 0};
    // A fixed seed gives the same records in every run.
    QRandomGenerator rng(815);
    QString daten;
    for (int i = 0; i < 157; ++i) {
        QList<QVariant> satz;
        QStringList psppZeile;
        for (int q = 0; q < 3; ++q) {
            // About one answer in ten is missing. It is a null value in the survey and a "." for
            // PSPP, and neither side may count it.
            const bool fehlt = rng.bounded(100) < 10;
            const int pos = 1 + int(rng.bounded(5));
            satz << (fehlt ? QVariant() : QVariant(pos));
            // The survey stores the position from 1 to 5, PSPP gets the scale value. Position 3 of
            // question 2 becomes 3 - 1 - 2 = 0.
            psppZeile << (fehlt ? QStringLiteral(".") : QString::number(pos - 1 + minimum[q]));
        }
        satz << QVariant(); // the single choice is never answered
        sb->addRecord(satz);
        daten += psppZeile.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    const QString sps = QStringLiteral("DATA LIST LIST /q1 q2 q3 (F4.0).\nBEGIN DATA\n") + daten +
                        QStringLiteral("END DATA.\nDESCRIPTIVES q1 q2 q3 /STATISTICS=MEAN.\n");
    const ToolResult r = runTool(QStringLiteral("pspp"), {writeFile(QStringLiteral("m.sps"), sps.toUtf8()), QStringLiteral("-o"),
                                                        path(QStringLiteral("m.csv")), QStringLiteral("-O"),
                                                        QStringLiteral("format=csv")});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QMap<QString, double> pspp = psppMittel(QString::fromUtf8(readFile(path(QStringLiteral("m.csv")))));
    ASSERT_EQ(pspp.size(), 3);

    TAuswertform& f = fenster(4);
    f.KopplungSetzen(1, QStringLiteral("Skalen"), QStringLiteral("1;2;3;4"));
    f.KopplungWaehlen(1);
    // The reference is used through all the rebuilds below, but the number of columns changes with
    // the table. The later checks therefore ask for the last column again and do not use m.
    TGridModel& k = *f.KoppelDaten;
    // The header and one row for each of the four questions.
    ASSERT_EQ(k.RowCount(), 5);
    const int m = k.ColCount() - 1;
    // Cell() takes the column first and then the row, whereas index() of the model takes the row
    // first.
    ASSERT_EQ(k.Cell(m, 0), QStringLiteral("Mittelwert"));
    // The grid shows the mean with two decimals, so rounding alone can make a difference of up to
    // 0.005.
    for (int q = 1; q <= 3; ++q)
        EXPECT_NEAR(zahl(k.Cell(m, q)), pspp.value(QStringLiteral("q%1").arg(q)), 0.0051) << q;
    EXPECT_EQ(k.Cell(m, 4), QString()); // nothing counted, no mean

    f.ProzentChk->setChecked(true);
    // The handler is called by hand with the new state, and the coupling is then chosen again to
    // build the table in percent.
    f.ProzentChkClick(true);
    f.KopplungWaehlen(1);
    EXPECT_NE(k.Cell(k.ColCount() - 1, 0), QStringLiteral("Mittelwert"));
    // Percent is switched off again first, so that the missing mean below is due to the grouping
    // alone.
    f.ProzentChk->setChecked(false);
    f.ProzentChkClick(false);
    // Column 3 of the coupling list marks a coupling as grouped.
    f.KoppelListeModell->SetCell(3, 1, QStringLiteral("X"));
    f.KopplungWaehlen(1);
    EXPECT_NE(k.Cell(k.ColCount() - 1, 0), QStringLiteral("Mittelwert"));
}

TEST_F(KopplungTest, NamenBleibenUndKommenAusEinemText) {
    umfrage(QStringLiteral("ss"), 4);
    for (int i = 0; i < 8; ++i)
        sb->addRecord({1 + i % 4, 1 + i % 2});
    TAuswertform& f = fenster(4);
    f.KopplungSetzen(1, QStringLiteral("Paar"), QStringLiteral("1;2"));
    f.KopplungWaehlen(1);
    TGridModel& k = *f.KoppelDaten;
    // Row 2, column 1 is the name of the second question. Editing it in the table must write
    // through to the question itself.
    ASSERT_TRUE(k.setData(k.index(2, 1), QStringLiteral("Zweite")));
    EXPECT_EQ(tf.Fragenliste()[2]->KoppelText, QStringLiteral("Zweite"));
    EXPECT_FALSE(k.setData(k.index(2, 2), QStringLiteral("7"))); // counts stay as counted
    // The table is built anew, so the name must come from the question and not from the old cell.
    f.KopplungWaehlen(1);
    EXPECT_EQ(k.Cell(1, 2), QStringLiteral("Zweite"));
    // One line for each question, in the order of the rows. An empty text changes no names.
    f.KoppelNamenSetzen(QStringLiteral("eins\r\nzwei"));
    EXPECT_EQ(k.Cell(1, 1), QStringLiteral("eins"));
    EXPECT_EQ(tf.Fragenliste()[2]->KoppelText, QStringLiteral("zwei"));
    f.KoppelNamenSetzen(QString());
    EXPECT_EQ(k.Cell(1, 1), QStringLiteral("eins"));
}

TEST_F(KopplungTest, KopplungslisteAlsDatei) {
    umfrage(QStringLiteral("sss"), 4);
    TAuswertform& f = fenster(4);
    f.KopplungSetzen(1, QStringLiteral("Schule | Freizeit"), QStringLiteral("1;2"));
    f.KopplungSetzen(2, QStringLiteral("alle"), QStringLiteral("1;2;3"));
    f.KoppelListeModell->SetCell(3, 2, QStringLiteral("X"));
    // Padded to five cells, because the rows may differ in length before saving and after loading.
    const QList<QStringList> vorher = fuenf(f.KoppelListeModell->Rows());
    const QString datei = path(QStringLiteral("umfrage.kpl"));
    ASSERT_TRUE(f.KoppelSpeichern(datei));
    const QString text = QString::fromUtf8(readFile(datei));
    EXPECT_TRUE(text.contains(QStringLiteral("B|alle|1;2;3|X|")));
    EXPECT_TRUE(text.contains(QStringLiteral("Schule \u00B0 Freizeit")));

    // Both couplings are cleared, so whatever is compared after loading comes from the file.
    f.KopplungSetzen(1, QString(), QString());
    f.KopplungSetzen(2, QString(), QString());
    ASSERT_TRUE(f.KoppelLaden(datei));
    EXPECT_EQ(fuenf(f.KoppelListeModell->Rows()), vorher);

    // Hostile files: refused with a German message, the grid stays as it was.
    const QByteArray schlecht[] = {"Nr|Bezeichnung\r\nA|x\r\n", "Nr|Bezeichnung|Kopplung|gruppieren|Filter|x\r\n"};
    for (const QByteArray& b : schlecht) {
        writeFile(QStringLiteral("schlecht.kpl"), b);
        // The record of questions is emptied for each file, so that exactly one message per
        // refusal can be checked.
        prompt.asked.clear();
        EXPECT_FALSE(f.KoppelLaden(path(QStringLiteral("schlecht.kpl"))));
        ASSERT_EQ(prompt.asked.size(), 1);
        EXPECT_TRUE(prompt.asked.first().contains(QStringLiteral("keine Liste von Kopplungen")));
        // The grid still holds the couplings loaded before, not a part of the refused file.
        EXPECT_EQ(fuenf(f.KoppelListeModell->Rows()), vorher);
    }
    // Numbers of questions the survey lacks are dropped; the coupling counts what is left.
    writeFile(QStringLiteral("fremd.kpl"), "Nr|Bezeichnung|Kopplung|gruppieren|Filter\r\nA|fremd|999;2;0|X|\r\n");
    ASSERT_TRUE(f.KoppelLaden(path(QStringLiteral("fremd.kpl"))));
    // The survey has three questions, so of "999;2;0" only the 2 remains.
    EXPECT_EQ(f.KoppelListeModell->Cell(2, 1), QStringLiteral("2"));
    EXPECT_EQ(f.KoppelListeModell->Cell(3, 1), QStringLiteral("X"));
    // Loading replaces the whole list: the second coupling from before must not stay behind the
    // single one in the file.
    EXPECT_EQ(f.KoppelListeModell->Cell(1, 2), QString());
    f.KopplungWaehlen(1);
    // The header and the one question left.
    EXPECT_EQ(f.KoppelDaten->RowCount(), 2);
}

TEST_F(KopplungTest, TabellenKopieKlassengrenzenUndSchritte) {
    umfrage(QStringLiteral("aaa"), 3);
    for (int i = 0; i < 6; ++i)
        sb->addRecord({1 << (i % 3), 1, 2});
    TAuswertform& f = fenster(4);
    // A tab inside a cell becomes "|", a semicolon stays, a lone blank is written empty.
    f.Kreuz->SetRows({{QStringLiteral("x"), QStringLiteral("a;b"), QStringLiteral("c\td")},
                      {QStringLiteral("1"), QStringLiteral(" "), QStringLiteral("3")}});
    const QString text = f.TabelleKopieren(f.Kreuz);
    EXPECT_EQ(text, QStringLiteral("x\ta;b\tc|d\r\n1\t\t3\r\n"));
    if (QGuiApplication::clipboard()) {
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    }

    // The old bounds 3 and 4 are there to be overwritten.
    f.KlassenA->SetRows({{QStringLiteral("Nr"), QStringLiteral("Klasse"), QStringLiteral("Grenze")},
                         {QStringLiteral("1"), QStringLiteral("bis 10"), QStringLiteral("3")},
                         {QStringLiteral("2"), QStringLiteral("ohne Zahl"), QStringLiteral("4")},
                         {QStringLiteral("3"), QStringLiteral("10,5 - 20,5 Jahre"), QString()}});
    // The bound becomes the last number in the class name: "bis 10" gives 10 and "10,5 - 20,5
    // Jahre" gives 20,5. A name without a number gives 0.
    f.KlassengrenzenZuruecksetzen(1);
    EXPECT_EQ(f.KlassenA->Column(2).mid(1), QStringList({"10", "0", "20,5"}));

    struct Schritt {
        int start, schritt, erwartet;
    };
    // Stepping stops at both ends of the three questions: 3 stays 3 going up and 1 stays 1 going
    // down, without wrapping round.
    for (const Schritt s : {Schritt{3, 1, 3}, Schritt{3, -1, 2}, Schritt{1, -1, 1}, Schritt{1, 1, 2}}) {
        f.MM1SpinEd->setValue(s.start);
        f.MerkmalSchritt(1, s.schritt);
        EXPECT_EQ(f.MM1SpinEd->value(), s.erwartet) << s.start << " " << s.schritt;
    }
    // A number chosen directly is limited to the same range: 0 becomes 1 and 99 becomes 3.
    f.MerkmalNummerWaehlen(1, 0);
    EXPECT_EQ(f.MM1SpinEd->value(), 1);
    f.MerkmalNummerWaehlen(1, 99);
    EXPECT_EQ(f.MM1SpinEd->value(), 3);
}

TEST_F(KopplungTest, ReihenfolgeReversAlsGruppen) {
    umfrage(QStringLiteral("s"), 5);
    // Each item gets a different number of answers, so the counts show which item a row belongs
    // to.
    const int anzahl[] = {1, 2, 3, 4, 5};
    for (int item = 1; item <= 5; ++item)
        for (int i = 0; i < anzahl[item - 1]; ++i)
            sb->addRecord({item});
    TAuswertform& f = fenster(4);
    // Reversing fills in the groups from the last item to the first. Row 1 gets itemText 4 and row
    // 5 gets itemText 0, since rows count from 1 behind the header and item texts from 0.
    f.reversecbxA->click();
    EXPECT_EQ(f.NeuGruppenA->Cell(1, 1), tf.Fragenliste()[1]->itemText.value(4));
    EXPECT_EQ(f.NeuGruppenA->Cell(1, 5), tf.Fragenliste()[1]->itemText.value(0));
    // The table is counted again to take in the new groups.
    f.CountBtnClick();
    // The first group is the last item: five answers.
    EXPECT_EQ(f.TabelleA->Cell(2, 1).trimmed(), QStringLiteral("5"));
    EXPECT_EQ(f.TabelleA->Cell(2, 5).trimmed(), QStringLiteral("1"));
    // The second click removes the groups altogether instead of listing them in normal order.
    // Counting then goes by the items again, and the first row shows the single answer of item 1.
    f.reversecbxA->click();
    for (int r = 1; r < f.NeuGruppenA->RowCount(); ++r)
        EXPECT_EQ(f.NeuGruppenA->Cell(1, r), QString()) << r;
    f.CountBtnClick();
    EXPECT_EQ(f.TabelleA->Cell(2, 1).trimmed(), QStringLiteral("1"));
}
