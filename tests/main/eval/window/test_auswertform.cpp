// The evaluation window offscreen: levels and tabs, features and the two-feature mode, the feature
// edits, "sofort", closing and the swap of features; every grid model under the model tester.
#include "auswertfixture.h"
#include "platform/ui/modalresponder.h"

#include "common/controls/tabsetx.h"
#include "common/counting/answercolumns.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/core/zeilenmodell.h"
#include "platform/ui/windowmessage.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFileDialog>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QFrame>
#include <QTest>

namespace {

// Records the message numbers the window posts to its host.
class Host : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == WindowMessage(2295)) {
            ++gezeigt;
            return true;
        }
        return QObject::event(e);
    }
    int gezeigt = 0;
};

QStringList refs(TAuswertform& w) { return w.TabSet1->TabPageRef(); }

} // namespace

class FensterTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        umfrage(QStringLiteral("aswmfw"), 4);
        // a (bit mask), s (position), w (bit mask), m (number), f (text), w
        const QList<QList<QVariant>> saetze = {
            {1, 1, 3, 12.5, 1, 1}, {2, 2, 1, 3, QVariant(), 2}, {2, 4, 4, 7, 1, 4}, {4, 3, 6, 20, QVariant(), 8},
            {8, 3, 0, 1, QVariant(), 1}, {1, QVariant(), 2, 15, 1, 3}, {QVariant(), 1, 8, 9, QVariant(), 1},
        };
        for (const auto& s : saetze) {
            const qint64 ref = sb->addRecord(s);
            if (s.value(4).isValid())
                sb->addText(ref, 5, QStringLiteral("Text %1").arg(ref));
        }
    }
};

TEST_F(FensterTest, StufenUndDieSeitenDerErstenZaehlung) {
    struct {
        int stufe;
        QStringList seiten;
    } faelle[] = {
        {1, {"0"}}, {2, {"0", "1"}}, {3, {"0", "1", "3"}}, {4, {"0", "1", "3", "4", "8", "5", "9"}},
        {5, {"0", "1", "3", "4", "5"}}, {0, {}}, {6, {}}, {-4, {"0", "1", "3", "4", "8", "5", "9"}},
    };
    TAuswertform& f = fenster(1);
    for (const auto& fall : faelle) {
        f.SetStufe(fall.stufe);
        f.TabsNachStufe();
        EXPECT_EQ(refs(f), fall.seiten) << fall.stufe;
    }
    // The first count adds the chart and documentation tabs to a level without them.
    f.SetStufe(1);
    f.TabsNachStufe();
    f.CountBtnClick();
    EXPECT_EQ(refs(f), (QStringList{"0", "5", "9"}));
    EXPECT_EQ(f.TabSet1->tabText(1), QStringLiteral("&Grafik"));
    EXPECT_EQ(f.TabSet1->currentIndex(), 0);
}

TEST_F(FensterTest, ErsteZaehlungNachDerVorbereitung) {
    TAuswertform& f = fenster(4);
    // Message 1847 switched "sofort" on and counted question 1.
    EXPECT_TRUE(f.soCount->isChecked());
    EXPECT_TRUE(f.IstAusgezaehlt());
    EXPECT_EQ(f.mm1Ed->text(), QStringLiteral("Frage 1"));
    ASSERT_EQ(f.TabelleA->RowCount(), 6);
    EXPECT_EQ(f.TabelleA->Cell(2, 1), QStringLiteral("2")); // item 1: records 1 and 6
    EXPECT_EQ(f.TabelleA->Cell(1, 5), QStringLiteral("Summe"));
}

TEST_F(FensterTest, FreiesMerkmalVerweigertDieGrafikseite) {
    TAuswertform& f = fenster(4);
    f.MM1SpinEd->setValue(5);
    ereignisse();
    EXPECT_FALSE(f.AustabelleA->isVisible());
    EXPECT_TRUE(f.FreiAntPnlA->isVisible());
    EXPECT_EQ(f.FreiTexteA->Zeilen(), 6); // three numbered texts, two lines each
    const int seite = f.Notebook1->currentIndex();
    f.TabSet1->setCurrentIndex(int(refs(f).indexOf(QStringLiteral("5"))));
    EXPECT_EQ(f.Notebook1->currentIndex(), seite);
    EXPECT_EQ(refs(f).value(f.TabSet1->currentIndex()), QString::number(seite));
    // The filter page (4) is no chart page.
    f.TabSet1->setCurrentIndex(int(refs(f).indexOf(QStringLiteral("4"))));
    EXPECT_EQ(f.Notebook1->currentIndex(), 4);
}

TEST_F(FensterTest, ZweitesMerkmalUndNull) {
    TAuswertform& f = fenster(4);
    f.merkmal2Btn->click();
    ereignisse();
    EXPECT_TRUE(f.ZweiMerkmale());
    EXPECT_EQ(f.MM2SpinEd->value(), 2);
    EXPECT_EQ(f.mm2Ed->text(), QStringLiteral("Frage 2"));
    EXPECT_TRUE(f.mm2TablePnl->isVisible());
    // B = 0 ends the two-feature mode.
    f.MM2SpinEd->setValue(0);
    ereignisse();
    EXPECT_FALSE(f.ZweiMerkmale());
    EXPECT_TRUE(f.mm2Ed->text().isEmpty());
    EXPECT_FALSE(f.merkmal2Btn->isChecked());
    EXPECT_FALSE(f.mm2TablePnl->isVisible());
}

TEST_F(FensterTest, MerkmalEditNimmtKeineEingabeEnterOeffnetDieListe) {
    TAuswertform& f = fenster(4);
    QTest::keyClicks(f.mm1Ed, QStringLiteral("xyz"));
    QTest::keyClick(f.mm1Ed, Qt::Key_Backspace);
    EXPECT_EQ(f.mm1Ed->text(), QStringLiteral("Frage 1"));
    EXPECT_FALSE(f.FragenLbx->isVisible());
    QTest::keyClick(f.mm1Ed, Qt::Key_Return);
    ASSERT_TRUE(f.FragenLbx->isVisible());
    EXPECT_EQ(f.FragenLbx->count(), 6);
    EXPECT_EQ(f.FragenLbx->item(2)->text(), QStringLiteral("3. Frage 3"));
    EXPECT_EQ(f.FragenLbx->currentRow(), 0);
    // A choice in the list makes the question feature A and counts it.
    f.FragenLbx->setCurrentRow(2);
    QTest::keyClick(f.FragenLbx, Qt::Key_Return);
    ereignisse();
    EXPECT_FALSE(f.FragenLbx->isVisible());
    EXPECT_EQ(f.MM1SpinEd->value(), 3);
    EXPECT_EQ(f.TabelleA->Cell(1, 0), QStringLiteral("Nennung"));
    EXPECT_EQ(f.TabelleA->Cell(0, 1), QStringLiteral("A"));
    // MerkmalNachNummer keeps within the list.
    f.MerkmalNachNummer(1, 0);
    EXPECT_EQ(f.MM1SpinEd->value(), 1);
    f.MerkmalNachNummer(1, 99);
    EXPECT_EQ(f.MM1SpinEd->value(), 6);
}

TEST_F(FensterTest, SofortAusLaesstDieTabellenStehen) {
    TAuswertform& f = fenster(4);
    const QString vorher = f.TabelleA->Cell(2, 1);
    f.soCountClick(false);
    EXPECT_FALSE(f.soKreuzCount->isChecked());
    f.ProzentChk->click();
    EXPECT_EQ(f.TabelleA->Cell(2, 1), vorher);
    EXPECT_FALSE(f.IstAusgezaehlt());
    f.CountBtnClick();
    EXPECT_TRUE(f.TabelleA->Cell(2, 1).endsWith(QLatin1Char('%')));
    // "sofort" on the cross page checks both boxes and counts at once.
    f.ProzentChk->click();
    f.soKreuzCount->click();
    EXPECT_TRUE(f.soCount->isChecked());
    EXPECT_EQ(f.TabelleA->Cell(2, 1), vorher);
}

TEST_F(FensterTest, SchliessenMeldetSichBeimHost) {
    Host host;
    TAuswertform& f = fenster(4);
    f.SetHostHandle(&host);
    prompt.answer = mrNo;
    f.fertigBtn->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(host.gezeigt, 0);
    prompt.answer = mrYes;
    f.fertigBtn->click();
    ereignisse();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(host.gezeigt, 1);
    EXPECT_TRUE(prompt.asked.last().contains(QStringLiteral("Wollen Sie die Auswertung jetzt beenden?")));
    EXPECT_EQ(f.MerkmalA(), nullptr); // the counting data is released
}

TEST_F(FensterTest, TauschBehaeltKlassenBeimMerkmal) {
    TAuswertform& f = fenster(4);
    // A: the number question with 3 manual classes; B: the scale.
    f.MM1SpinEd->setValue(4);
    f.KlassenSpinEdA->setValue(3);
    f.KlassenChkA->click();
    f.merkmal2Btn->click();
    f.MM2SpinEd->setValue(2);
    ereignisse();
    ASSERT_TRUE(f.ZweiMerkmale());
    f.MM1SpinEdDblClick();
    ereignisse();
    EXPECT_EQ(f.MM1SpinEd->value(), 2);
    EXPECT_EQ(f.MM2SpinEd->value(), 4);
    EXPECT_EQ(f.KlassenSpinEdB->value(), 3);
    EXPECT_TRUE(f.KlassenChkB->isChecked());
    EXPECT_FALSE(f.KlassenChkA->isChecked());
    // And back.
    f.MM1SpinEdDblClick();
    EXPECT_EQ(f.KlassenSpinEdA->value(), 3);
    EXPECT_TRUE(f.KlassenChkA->isChecked());
    // One feature: nothing to swap.
    f.MM2SpinEd->setValue(0);
    f.MM1SpinEdDblClick();
    EXPECT_EQ(f.MM1SpinEd->value(), 4);
}

TEST_F(FensterTest, AlleModelleBestehenDenModelltest) {
    w = std::make_unique<TAuswertform>();
    TAuswertform& f = *w;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> tester;
    for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{
             f.TabelleA, f.TabelleB, f.FreiTexteA, f.FreiTexteB, f.ItemsA, f.ItemsB, f.NeuGruppenA, f.NeuGruppenB,
             f.KlassenA, f.KlassenB, f.Kreuz, f.FilterModell, f.KoppelListeModell, f.KoppelDaten})
        tester.push_back(std::make_unique<QAbstractItemModelTester>(m, QAbstractItemModelTester::FailureReportingMode::Fatal));
    f.SetStufe(4);
    f.InitAuswertung();
    f.show();
    ereignisse();
    for (int nr : {2, 3, 4, 5, 6, 1}) {
        f.MM1SpinEd->setValue(nr);
        ereignisse();
    }
    f.ProzentChk->click();
    f.merkmal2Btn->click();
    f.MM2SpinEd->setValue(4);
    f.TabSet1->setCurrentIndex(1);
    f.TabSet1->setCurrentIndex(2);
    f.KopplungSetzen(1, QStringLiteral("Fächer"), QStringLiteral("3;6"));
    f.KopplungWaehlen(1);
    EXPECT_EQ(f.KoppelDaten->RowCount(), 3);
    EXPECT_GT(f.Kreuz->RowCount(), 1);
}

TEST_F(FensterTest, FusszeileUndRohwerte) {
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Minskala = -2 WHERE Nr = 2"));
    TAuswertform& f = fenster(4);
    EXPECT_EQ(f.FilterZeile(), QStringLiteral("N [6] "));
    // One filter: the descriptions before the N line, joined by a non-breaking blank.
    tf.Fragenliste()[1]->Filter = QStringLiteral("A");
    tf.Fragenliste()[1]->FilterAn = true;
    f.FilterGeaendert();
    const QString zeile = f.FilterZeile();
    EXPECT_TRUE(zeile.startsWith(QStringLiteral("Filter:   1 - "))) << zeile.toStdString();
    EXPECT_TRUE(zeile.endsWith(QString(QChar(0xA0)) + QStringLiteral("  N [2] "))) << zeile.toStdString();
    tf.Fragenliste()[1]->FilterAn = false;
    f.FilterGeaendert();
    // The raw values of the scale whose start is -2: position 1 reads -2.
    f.MM1SpinEd->setValue(2);
    std::vector<double> werte = f.WerteHolen(false, f.MerkmalA());
    EXPECT_EQ(werte, (std::vector<double>{-2, -1, 1, 0, 0, -2}));
    f.mitLeerChk->click();
    werte = f.WerteHolen(false, f.MerkmalA());
    ASSERT_EQ(werte.size(), 7u);
    EXPECT_TRUE(std::isnan(werte[5]));
    // Pairs of the scale and the number question where both are answered.
    f.merkmal2Btn->click();
    f.MM2SpinEd->setValue(4);
    const auto paare = f.WertePaareHolen(false, f.MerkmalA(), f.MerkmalB());
    ASSERT_EQ(paare.size(), 6u);
    EXPECT_EQ(paare.front(), (std::pair<double, double>{-2, 12.5}));
}

TEST_F(FensterTest, AnderesProgrammSchliesstDieTabellenDieSpaltenBleiben) {
    TAuswertform& f = fenster(4);
    f.MM1SpinEd->setValue(3);
    const qint64 gelesen = AnswerColumns::columnsRead();
    // Another program takes the focus: the survey's tables close, the held columns stay.
    f.FormDeactivate();
    EXPECT_FALSE(tf.TableA.isOpen());
    // Work that needs the tables opens them again; counting needs no read of a held column.
    f.MM1SpinEd->setValue(1);
    f.MM1SpinEd->setValue(3);
    EXPECT_EQ(AnswerColumns::columnsRead(), gelesen);
    EXPECT_TRUE(tf.TableA.isOpen());
    f.FormDeactivate();
    f.FormActivate();
    EXPECT_TRUE(tf.TableA.isOpen());
}

TEST_F(FensterTest, FreieAntwortenAlsTextdatei) {
    TAuswertform& f = fenster(4);
    f.MM1SpinEd->setValue(5);
    ASSERT_EQ(f.FreiTexteA->Zeilen(), 6);
    f.OhneNummerierungChk->click();
    EXPECT_EQ(f.FreiTexteA->Zeilen(), 3);
    EXPECT_EQ(f.FreiTexteA->Zeile(0), QStringLiteral(">> Text 1"));
    {
        // The save dialog proposes <survey in lower case>_frei<number>.txt in the survey's folder.
        ScopedModalResponder r([](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            EXPECT_NE(fd, nullptr);
            if (fd) {
                EXPECT_TRUE(fd->selectedFiles().value(0).endsWith(QStringLiteral("/umfrage_frei5.txt")));
            }
            return 1;
        });
        f.SpeedButton2Click(1);
    }
    EXPECT_EQ(readFile(path(QStringLiteral("umfrage_frei5.txt"))), QByteArray(">> Text 1\r\n>> Text 3\r\n>> Text 6\r\n"));
    EXPECT_TRUE(prompt.asked.last().contains(QStringLiteral("umfrage_frei5.txt")));
}
