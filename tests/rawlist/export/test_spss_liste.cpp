// A list answer (type A) in the statistics syntax and in the raw list: its value labels, as PSPP
// reads them, and its cell texts are the entries of its list, also when its items field holds a text
// of its own.
#include "rawlist/export/grundauswertung.h"
#include "rawlist/export/grundzaehlung.h"
#include "rawlist/urlistdaten.h"
#include "rawlist/zelltext.h"
#include "tests/rawlist/export/spsstest.h"

namespace {

const QStringList kLaender{QStringLiteral("Bayern"), QStringLiteral("Berlin"), QStringLiteral("Brandenburg"),
                           QStringLiteral("Baden-Württemberg"), QStringLiteral("Bremen"), QStringLiteral("Hamburg")};

} // namespace

class SpssListeTest : public SpssTest {
protected:
    // Question 1: a list of the six entries as the question builder stores it ("text;text" after the
    // prompt), whose items field still says "Land"; question 2 a list written "code;text".
    void umfrageMitListe() {
        QStringList eintraege;
        for (const QString& l : kLaender)
            eintraege << l + QLatin1Char(';') + l;
        TestFrage land = ListenFrage(QLatin1Char('A'), eintraege, QStringLiteral("Land"));
        land.items = 1;
        land.kurztext = QStringLiteral("Bundesland");
        TestFrage farbe = ListenFrage(QLatin1Char('A'), {QStringLiteral("7;rot"), QStringLiteral("8;grün")});
        farbe.kurztext = QStringLiteral("Farbe");
        erstellen({land, farbe});
        for (const auto& werte : QList<QList<QVariant>>{{1, 2}, {6, 1}, {3, QVariant()}})
            sb.addRecord(werte, 0, 2);
        ASSERT_TRUE(tf.FragenEinlesen(false));
    }
};

TEST_F(SpssListeTest, PsppShowsTheListEntriesAsValueLabels) {
    if (!toolAvailable(QStringLiteral("pspp")))
        GTEST_SKIP() << "pspp missing";
    umfrageMitListe();
    TUrlistModell m;
    const QString sps = exportieren(SpssFall{"list answers"}, false, m);
    const QMap<QString, QList<QStringList>> t =
        tabellen(pspp(sps, QStringLiteral("\nDISPLAY DICTIONARY.\nSET TVARS=NAMES TNUMBERS=VALUES.\nLIST.\n")));
    QMap<QString, QStringList> labels;
    const auto gelesen = wertLabels(t);
    for (auto it = gelesen.cbegin(); it != gelesen.cend(); ++it)
        for (const auto& [wert, label] : it.value())
            labels[it.key()] << wert + QLatin1Char('=') + label;
    QStringList land;
    for (int k = 1; k <= kLaender.size(); ++k)
        land << QStringLiteral("%1=%2").arg(k).arg(kLaender.at(k - 1));
    EXPECT_EQ(labels.value(QStringLiteral("Bundesland")), land);
    EXPECT_EQ(labels.value(QStringLiteral("Farbe")), QStringList({QStringLiteral("1=rot"), QStringLiteral("2=grün")}));
    // The data hold the entries' numbers.
    const QList<QStringList> liste = t.value(QStringLiteral("Data List"));
    ASSERT_EQ(liste.size(), 4);
    EXPECT_EQ(liste.at(2), QStringList({QStringLiteral("6"), QStringLiteral("1")}));
}

TEST_F(SpssListeTest, TheRawListShowsTheEntryOfTheStoredNumber) {
    umfrageMitListe();
    TUrlistAnzeige anz;
    anz.Darstellung = TAntwortDarstellung::Items;
    TUrlistModell m;
    ASSERT_TRUE(m.Fuellen(&tf, anz));
    const QList<TUrlistSpalte>& spalten = m.Daten().Spalten();
    ASSERT_EQ(spalten.size(), 2);
    EXPECT_EQ(ZellText(spalten.at(0), 1, {}, tf.Fragenliste().value(1), anz), QStringLiteral("Bayern"));
    EXPECT_EQ(ZellText(spalten.at(0), 6, {}, tf.Fragenliste().value(1), anz), QStringLiteral("Hamburg"));
    EXPECT_EQ(ZellText(spalten.at(1), 2, {}, tf.Fragenliste().value(2), anz), QStringLiteral("grün"));
    // A number the list does not have stays a number.
    EXPECT_EQ(ZellText(spalten.at(0), 7, {}, tf.Fragenliste().value(1), anz), QStringLiteral("7"));
}

TEST_F(SpssListeTest, TheBasicCountCountsAndNamesEveryEntryOfTheList) {
    // The builder stores a list answer with an items count of 1: every entry still counts.
    umfrageMitListe();
    TUrlistAnzeige anz;
    TUrlistDaten daten(&tf);
    ASSERT_TRUE(daten.Fuellen(anz));
    QList<TFrageZaehlung> z;
    QString fehler;
    ASSERT_TRUE(GrundauszaehlungRechnen(tf, daten.Spalten(), z, &fehler)) << fehler.toStdString();
    ASSERT_EQ(z.size(), 2);
    TZaehlOptionen csv;
    csv.layout = TZaehlLayout::CSV;
    // Bayern, Brandenburg and Hamburg once each; no faulty record.
    EXPECT_EQ(ErgebnisText(z.at(0), csv), "1|33,33%;0|0,00%;1|33,33%;0|0,00%;0|0,00%;1|33,33%;3;0;0");
    EXPECT_EQ(ErgebnisText(z.at(1), csv), "1|50,00%;1|50,00%;2;1;0");

    TGrundauswertungOptionen opt;
    opt.zaehlen = csv;
    QList<TBerichtTeil> teile;
    ASSERT_TRUE(GrundauswertungAufbauen(tf, daten.Spalten(), z, {}, opt, teile, &fehler)) << fehler.toStdString();
    ASSERT_FALSE(teile.isEmpty());
    const QString bericht = BerichtText(teile.first());
    for (const QString& land : kLaender)
        EXPECT_TRUE(bericht.contains(land)) << land.toStdString();
    EXPECT_TRUE(bericht.contains(QStringLiteral("grün")));
    EXPECT_FALSE(bericht.contains(QStringLiteral("fehlerhafte")));
}
