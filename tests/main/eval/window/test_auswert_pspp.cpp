// The window's tables against PSPP: with filters set on the filter page (clicks, the dialogs answered
// by the responder), the frequency tables of a single-choice, a scale and a classed number question,
// the statistics panel (mean, standard deviation, median of an odd count) and the cross table with
// row, column and total percentages equal FREQUENCIES, DESCRIPTIVES and CROSSTABS after the
// equivalent SELECT IF on the same data, read as the window writes them (decimal comma).
#include "auswertfixture.h"

#include "common/controls/tabsetx.h"
#include "common/filterdlg/filterdlg.h"
#include "main/eval/core/gridmodell.h"
#include "platform/ui/modalresponder.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>

#include <cmath>
#include <optional>

namespace {

constexpr double NA = std::numeric_limits<double>::quiet_NaN();

// The tables of PSPP's CSV output, each as its title and its rows of cells.
struct PsppTabelle {
    QString titel;
    QList<QStringList> zeilen;
};

QList<PsppTabelle> psppTabellen(const QString& csv) {
    QList<PsppTabelle> out;
    for (const QString& zeile : csv.split(QLatin1Char('\n'))) {
        if (zeile.startsWith(QStringLiteral("Table: ")))
            out << PsppTabelle{zeile.mid(7).trimmed(), {}};
        else if (!zeile.trimmed().isEmpty() && !out.isEmpty())
            out.last().zeilen << zeile.split(QLatin1Char(','));
    }
    return out;
}

const PsppTabelle* tabelle(const QList<PsppTabelle>& t, const QString& titel, int welche = 0) {
    for (const PsppTabelle& x : t)
        if (x.titel == titel && welche-- == 0)
            return &x;
    return nullptr;
}

// A figure as the window or PSPP writes it: "  12,5%", "12.5%", ".0%", "   3.25".
double zahl(QString t) {
    t = t.trimmed();
    t.remove(QLatin1Char('%'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// Frequencies of the values of one variable from PSPP's frequency table ("Valid" rows).
QMap<int, std::pair<int, double>> haeufigkeiten(const PsppTabelle& t) {
    QMap<int, std::pair<int, double>> m;
    bool gueltig = false;
    for (const QStringList& z : t.zeilen) {
        if (z.value(0) == QLatin1String("Valid"))
            gueltig = true;
        else if (!z.value(0).isEmpty())
            gueltig = false;
        if (gueltig && z.size() >= 5)
            m[z.at(1).toInt()] = {z.at(2).toInt(), zahl(z.at(4))};
    }
    return m;
}

} // namespace

class PsppFensterTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        if (!toolAvailable(QStringLiteral("pspp")))
            GTEST_SKIP() << "pspp not installed";
        umfrage(QStringLiteral("asma"), 5);
        // The survey builder gives every choice question five items; the scale gets seven.
        tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Itemcount = 7, Items = ? WHERE Nr = 2"),
                           {QStringLiteral("eins\r\nzwei\r\ndrei\r\nvier\r\nfünf\r\nsechs\r\nsieben\r\n")});
        tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Itemcount = 3, Items = ? WHERE Nr = 4"),
                           {QStringLiteral("ja\r\nnein\r\nvielleicht\r\n")});
        QRandomGenerator rng(4711);
        const int n = 301;
        for (int i = 0; i < n; ++i) {
            q1.push_back(rng.bounded(100) < 8 ? NA : double(1 + rng.bounded(5)));
            q2.push_back(rng.bounded(100) < 6 ? NA : double(1 + rng.bounded(7)));
            q3.push_back(rng.bounded(100) < 5 ? NA : double(rng.bounded(101)));
            q4.push_back(rng.bounded(100) < 5 ? NA : double(1 + rng.bounded(3)));
        }
        // The median is compared for an odd number of scale answers that pass the filters.
        int zahlS = 0, erster = -1;
        for (int i = 0; i < n; ++i)
            if (besteht(i) && !std::isnan(q2[std::size_t(i)])) {
                ++zahlS;
                if (erster < 0)
                    erster = i;
            }
        if (zahlS % 2 == 0)
            q2[std::size_t(erster)] = NA;
        auto maske = [](double v) { return std::isnan(v) ? QVariant() : QVariant(double(1 << (int(v) - 1))); };
        auto wert = [](double v) { return std::isnan(v) ? QVariant() : QVariant(v); };
        for (int i = 0; i < n; ++i)
            sb->addRecord({maske(q1[std::size_t(i)]), wert(q2[std::size_t(i)]), wert(q3[std::size_t(i)]),
                           maske(q4[std::size_t(i)])});
    }
    bool besteht(int i) const {
        const double a = q4[std::size_t(i)], m = q3[std::size_t(i)];
        return !std::isnan(a) && a <= 2 && !std::isnan(m) && m >= 5 && m <= 95;
    }
    // PSPP on the data and the commands; its tables.
    QList<PsppTabelle> pspp(const QString& befehle, bool zahlfilter = true) {
        QString daten;
        auto zelle = [](double v) { return std::isnan(v) ? QStringLiteral(".") : QString::number(v); };
        for (std::size_t i = 0; i < q1.size(); ++i)
            daten += zelle(q1[i]) + QLatin1Char(' ') + zelle(q2[i]) + QLatin1Char(' ') + zelle(q3[i]) +
                     QLatin1Char(' ') + zelle(q4[i]) + QLatin1Char('\n');
        const QString sps = QStringLiteral("SET FORMAT=F12.6.\nDATA LIST LIST /q1 (F2.0) q2 (F2.0) q3 (F8.2) q4 (F2.0).\n"
                                           "BEGIN DATA\n") +
                            daten +
                            QStringLiteral("END DATA.\n") +
                            (zahlfilter ? QStringLiteral("SELECT IF (q4 = 1 OR q4 = 2) AND q3 >= 5 AND q3 <= 95.\n")
                                        : QStringLiteral("SELECT IF (q4 = 1 OR q4 = 2).\n")) +
                            befehle;
        const QString datei = writeFile(QStringLiteral("t.sps"), sps.toUtf8());
        const ToolResult r = runTool(QStringLiteral("pspp"), {datei, QStringLiteral("-o"), path(QStringLiteral("aus.csv")),
                                                            QStringLiteral("-O"), QStringLiteral("format=csv")});
        EXPECT_TRUE(r.ok()) << r.err.toStdString() << r.out.toStdString();
        return psppTabellen(QString::fromUtf8(readFile(path(QStringLiteral("aus.csv")))));
    }
    // The window with the two filters set on its filter page.
    TAuswertform& gefiltert() {
        TAuswertform& f = fenster(4);
        seiteWaehlen(f, TAuswertform::SeiteFilter);
        {
            ScopedModalResponder r([](QDialog* d) {
                auto* dlg = qobject_cast<TFilterDLG*>(d);
                dlg->Boxen.at(0)->setChecked(true);
                dlg->Boxen.at(1)->setChecked(true);
                dlg->OKBtn->click();
                return kDialogResult;
            });
            f.FilterGridMouseUp(2, 4, false);
        }
        {
            ScopedModalResponder r([](QDialog* d) {
                auto* dlg = qobject_cast<TFilterDLG*>(d);
                dlg->MEd->setText(QStringLiteral("5..95"));
                dlg->OKBtn->click();
                return kDialogResult;
            });
            f.FilterGridMouseUp(2, 3, false);
        }
        EXPECT_EQ(f.FilterModell->Cell(2, 3), QStringLiteral("5 .. 95"));
        EXPECT_EQ(f.FilterModell->Cell(3, 4), QStringLiteral("ein"));
        f.TabSet1->setCurrentIndex(0);
        return f;
    }
    // Column 1 of every category row of feature A's table by its code, and its figure.
    void vergleiche(const QMap<int, std::pair<int, double>>& erwartet, bool prozent, const QString& was) {
        TGridModel& t = *w->TabelleA;
        int gefunden = 0;
        for (int r = 1; r < t.RowCount() - 1; ++r) {
            const QString text = t.Cell(0, r).trimmed();
            const int code = text.at(0).isLetter() ? text.toLower().at(0).unicode() - 'a' + 1 : text.toInt();
            ASSERT_TRUE(erwartet.contains(code)) << was.toStdString() << " row " << r;
            const double fenster = zahl(t.Cell(2, r));
            if (prozent)
                EXPECT_NEAR(fenster, erwartet[code].second, 0.1001) << was.toStdString() << " " << code;
            else
                EXPECT_EQ(int(fenster), erwartet[code].first) << was.toStdString() << " " << code;
            ++gefunden;
        }
        EXPECT_EQ(gefunden, erwartet.size()) << was.toStdString();
    }

    std::vector<double> q1, q2, q3, q4;
};

TEST_F(PsppFensterTest, HaeufigkeitenUndStatistik) {
    TAuswertform& f = gefiltert();
    const auto t = pspp(QStringLiteral("FREQUENCIES /VARIABLES=q1 q2.\n"
                                       "DESCRIPTIVES /VARIABLES=q2 /STATISTICS=MEAN STDDEV.\n"
                                       "FREQUENCIES /VARIABLES=q2 /FORMAT=NOTABLE /STATISTICS=MEDIAN.\n"));
    ASSERT_TRUE(tabelle(t, "q1") && tabelle(t, "q2") && tabelle(t, "Descriptive Statistics"));
    // single choice, counts and shares
    f.MM1SpinEd->setValue(1);
    vergleiche(haeufigkeiten(*tabelle(t, "q1")), false, QStringLiteral("q1"));
    f.ProzentChk->click();
    vergleiche(haeufigkeiten(*tabelle(t, "q1")), true, QStringLiteral("q1 %"));
    f.ProzentChk->click();
    // scale with its statistics
    f.StatistikBtn->setChecked(true);
    f.MM1SpinEd->setValue(2);
    vergleiche(haeufigkeiten(*tabelle(t, "q2")), false, QStringLiteral("q2"));
    const PsppTabelle& d = *tabelle(t, "Descriptive Statistics");
    const int nValid = d.zeilen.value(1).value(1).toInt();
    EXPECT_EQ(nValid % 2, 1);
    EXPECT_EQ(zaehl->AnzahlN, nValid);
    EXPECT_NEAR(zahl(f.MittelWertLblA->text()), zahl(d.zeilen.value(1).value(2)), 0.0051);
    EXPECT_NEAR(zahl(f.StandardabwLblA->text()), zahl(d.zeilen.value(1).value(3)), 0.0051);
    const PsppTabelle* median = tabelle(t, "Statistics", 1);
    ASSERT_TRUE(median);
    EXPECT_NEAR(zahl(f.MedianLblA->text()), zahl(median->zeilen.last().value(2)), 0.0051);
    EXPECT_TRUE(f.StatistikPnlA->isVisible());
}

TEST_F(PsppFensterTest, KlassierteZahlfrage) {
    TAuswertform& f = gefiltert();
    // A number question with a filter of its own counts in one class: its filter goes off here.
    f.FilterGridMouseUp(3, 3, true);
    ASSERT_EQ(f.FilterModell->Cell(3, 3), QStringLiteral("aus"));
    f.TabSet1->setCurrentIndex(0);
    f.MM1SpinEd->setValue(3);
    f.KlassenSpinEdA->setValue(5);
    TMM& m = *f.MerkmalA();
    ASSERT_EQ(m.fKlassenGrenzen.size(), 6);
    // The window's class bounds as PSPP conditions: class k+1 for b(k) <= q3 < b(k+1).
    QString klassen = QStringLiteral("COMPUTE kl = $SYSMIS.\n");
    for (int k = 0; k < 5; ++k)
        klassen += QStringLiteral("IF (q3 >= %1 AND q3 < %2) kl = %3.\n")
                       .arg(m.fKlassenGrenzen[k].Wert, 0, 'g', 17)
                       .arg(m.fKlassenGrenzen[k + 1].Wert, 0, 'g', 17)
                       .arg(k + 1);
    const auto t = pspp(klassen + QStringLiteral("FORMATS kl (F2.0).\nFREQUENCIES /VARIABLES=kl.\n"), false);
    ASSERT_TRUE(tabelle(t, "kl"));
    vergleiche(haeufigkeiten(*tabelle(t, "kl")), false, QStringLiteral("Klassen"));
    EXPECT_TRUE(f.TabelleA->Cell(1, 1).contains(QStringLiteral(" .. ")));
}

TEST_F(PsppFensterTest, KreuztabelleMitZeilenSpaltenUndGesamtprozenten) {
    TAuswertform& f = gefiltert();
    f.MM1SpinEd->setValue(1);
    f.merkmal2Btn->click();
    f.MM2SpinEd->setValue(2);
    seiteWaehlen(f, TAuswertform::SeiteKreuz);
    const auto t = pspp(QStringLiteral("CROSSTABS /TABLES=q2 BY q1 /CELLS=COUNT ROW COLUMN TOTAL.\n"));
    const PsppTabelle* k = tabelle(t, QStringLiteral("q2 × q1"));
    ASSERT_TRUE(k);
    // PSPP's header row with the values of q1, then per value of q2 four rows.
    const QStringList kopf = k->zeilen.value(1);
    QMap<QString, QMap<int, QMap<int, double>>> pspp; // kind -> q2 -> q1 -> figure
    int q2Wert = 0;
    for (int r = 2; r < k->zeilen.size(); ++r) {
        const QStringList& z = k->zeilen.at(r);
        if (!z.value(1).isEmpty())
            q2Wert = z.value(1).toInt();
        if (z.value(0) == QLatin1String("Total"))
            break;
        for (int c = 3; c < z.size() - 1; ++c)
            pspp[z.value(2)][q2Wert][kopf.value(c).toInt()] = zahl(z.at(c));
    }
    ASSERT_FALSE(pspp[QStringLiteral("Count")].isEmpty());
    struct {
        QRadioButton* knopf;
        const char* art;
    } arten[] = {{nullptr, "Count"}, {f.ZeilenProzentBtn, "Row %"}, {f.SpaltenProzentBtn, "Column %"},
                 {f.GesamtprozentBtn, "Total %"}};
    for (const auto& a : arten) {
        if (a.knopf && !f.KreuzProzentChk->isChecked())
            f.KreuzProzentChk->click();
        if (a.knopf)
            a.knopf->click();
        const TGridModel& g = *f.Kreuz;
        const auto& erwartet = pspp[QString::fromUtf8(a.art)];
        int zellen = 0;
        for (int r = 1; r <= 7; ++r)
            for (int c = 1; c <= 5; ++c) {
                if (!erwartet.contains(r) || !erwartet[r].contains(c))
                    continue; // PSPP leaves out values that never occur
                EXPECT_NEAR(zahl(g.Cell(c, r)), erwartet[r][c], a.knopf ? 0.1001 : 0) << a.art << " " << r << "," << c;
                ++zellen;
            }
        EXPECT_GT(zellen, 25) << a.art;
    }
}
