// Scales whose texts are not all given, ascending and descending: the statistics syntax labels each
// value with its own text, as PSPP reads it, and the basic count of a descending scale "ohne Null"
// leaves out the line of the value 0, each other line beside its value's text and count.
#include "rawlist/export/grundauswertung.h"
#include "rawlist/export/grundzaehlung.h"
#include "rawlist/urlistdaten.h"
#include "skalenfaelle.h"
#include "tests/rawlist/export/spsstest.h"

class SkalenExportTest : public SpssTest {};

TEST_F(SkalenExportTest, PsppLabelsEveryValueWithItsOwnText) {
    if (!toolAvailable(QStringLiteral("pspp")))
        GTEST_SKIP() << "pspp missing";
    QList<std::pair<SkalenFall, bool>> fragen;
    QList<TestFrage> f;
    for (const SkalenFall& fall : SkalenFaelle())
        for (const bool absteigend : {false, true}) {
            fragen << std::pair{fall, absteigend};
            f << SkalenFrage(fall, absteigend);
            f.last().kurztext = QStringLiteral("Skala%1").arg(f.size());
        }
    erstellen(f);
    sb.addRecord(QList<QVariant>(f.size(), 1));
    ASSERT_TRUE(tf.FragenEinlesen(false));
    TUrlistModell m;
    const QString sps = exportieren(SpssFall{"scales"}, false, m);
    const QMap<QString, QList<QStringList>> t =
        tabellen(pspp(sps, QStringLiteral("\nDISPLAY DICTIONARY.\n")));
    QMap<QString, QMap<int, QString>> labels;
    const auto gelesen = wertLabels(t);
    for (auto it = gelesen.cbegin(); it != gelesen.cend(); ++it)
        for (const auto& [wert, label] : it.value())
            labels[it.key()][wert.toInt()] = label;
    for (int i = 0; i < fragen.size(); ++i) {
        const SkalenFall& fall = fragen.at(i).first;
        SCOPED_TRACE(SkalenName(fall, fragen.at(i).second));
        const QMap<int, QString> l = labels.value(QStringLiteral("Skala%1").arg(i + 1));
        // A value with a text is labelled with it; one without is labelled with itself or not at all.
        for (int k = 0; k < fall.stufen(); ++k) {
            const int wert = fall.start + k;
            if (!fall.lang.at(k).isEmpty())
                EXPECT_EQ(l.value(wert), fall.lang.at(k)) << wert;
            else
                EXPECT_TRUE(!l.contains(wert) || l.value(wert) == QString::number(wert)) << wert;
        }
        for (auto it = l.cbegin(); it != l.cend(); ++it)
            EXPECT_TRUE(it.key() >= fall.start && it.key() < fall.start + fall.stufen()) << it.key();
    }
}

TEST_F(SkalenExportTest, TheBasicCountLeavesOutOnlyTheLineOfTheValueZero) {
    struct Fall {
        const char* name;
        int start, stufen;
        bool absteigend;
    } const faelle[] = {
        {"-1..2 descending", -1, 4, true},
        {"-1..2 ascending", -1, 4, false},
        {"-3..1 descending", -3, 5, true},
        {"-2..+2 descending", -2, 5, true},
    };
    QList<TestFrage> fragen;
    for (const Fall& f : faelle) {
        QStringList texte; // "Wert v" beside each value v, lowest first
        for (int k = 0; k < f.stufen; ++k)
            texte << QStringLiteral("Wert %1").arg(f.start + k);
        SkalenFall s{f.name, f.start, texte, {}, true};
        fragen << SkalenFrage(s, f.absteigend);
    }
    erstellen(fragen);
    // The stored position k (value start + k - 1) is given k times.
    for (int k = 1; k <= 5; ++k)
        for (int mal = 0; mal < k; ++mal) {
            QList<QVariant> werte;
            for (const Fall& f : faelle)
                werte << (k <= f.stufen ? QVariant(k) : QVariant());
            sb.addRecord(werte);
        }
    TUrlistAnzeige anz;
    TUrlistDaten daten(&tf);
    ASSERT_TRUE(daten.Fuellen(anz));
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        QList<TUrlistSpalte> spalten;
        for (const TUrlistSpalte& s : daten.Spalten())
            if (s.FrageNr == i + 1)
                spalten << s;
        QList<TFrageZaehlung> z;
        TGrundauswertungOptionen opt;
        opt.zaehlen.layout = TZaehlLayout::CSV;
        QList<TBerichtTeil> teile;
        ASSERT_TRUE(GrundauszaehlungRechnen(tf, spalten, z));
        ASSERT_TRUE(GrundauswertungAufbauen(tf, spalten, z, {}, opt, teile));
        ASSERT_FALSE(teile.isEmpty());
        // The value lines in the order shown: "value:count".
        QStringList zeilen;
        for (const QString& zeile : BerichtText(teile.first()).split(QStringLiteral("\r\n")))
            if (zeile.startsWith(QLatin1String(";Wert ")))
                zeilen << zeile.section(QLatin1Char(';'), 1, 1).mid(5) + QLatin1Char(':') +
                              zeile.section(QLatin1Char(';'), 2, 2);
        QStringList erwartet;
        for (int k = 0; k < f.stufen; ++k) {
            const int wert = f.absteigend ? f.start + f.stufen - 1 - k : f.start + k;
            if (wert != 0)
                erwartet << QStringLiteral("%1:%2").arg(wert).arg(wert - f.start + 1);
        }
        EXPECT_EQ(zeilen, erwartet);
    }
}
