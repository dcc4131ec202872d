// The weighting wizard as a user meets it: the grid with its panels stands only on the pages of the
// features, the targets and the result (never over another page's heading); sums of targets read
// as they add up and fit their column; the name of the weighted survey is always shown as it is
// saved.
#include "wichtumfrage.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>

namespace {

class WichtGebrauchTest : public WichtUmfrageTest {
protected:
    QString soll(int r, int c) const {
        return wiz->Modell->data(wiz->Modell->index(r, c), TWichtModell::SollRolle).toString();
    }
};

// Whether `w` lies within `in` (is it or one of its children).
bool Innerhalb(const QWidget* w, const QWidget* in) {
    for (; w; w = w->parentWidget())
        if (w == in)
            return true;
    return false;
}

} // namespace

TEST_F(WichtGebrauchTest, TheGridStandsOnlyOnThePagesOfFeaturesTargetsAndResult) {
    TWichtWizard& w = starten();
    for (int seite : {0, 1, 2, 3, 4, 1, 0}) {
        w.SeiteEinstellen(seite);
        QWidget* vorn = w.Notebook1->currentWidget();
        for (QWidget* teil : {w.GitterPnl, static_cast<QWidget*>(w.GitterHinweis), static_cast<QWidget*>(w.WichtGrid)}) {
            if (!teil->isVisible())
                continue;
            EXPECT_TRUE(seite >= 1 && seite <= 3) << "Seite " << seite << ": " << teil->metaObject()->className();
            EXPECT_TRUE(Innerhalb(teil, vorn)) << "Seite " << seite << ": " << teil->metaObject()->className();
        }
        // Nothing of the page set lies over the heading.
        const QRect kopf(w.HeaderPnl->mapTo(&w, QPoint(0, 0)), w.HeaderPnl->size());
        const QRect seitenRaum(w.Notebook1->mapTo(&w, QPoint(0, 0)), w.Notebook1->size());
        EXPECT_FALSE(kopf.intersects(seitenRaum)) << "Seite " << seite;
        if (w.GitterPnl->isVisible()) {
            const QRect gitter(w.GitterPnl->mapTo(&w, QPoint(0, 0)), w.GitterPnl->size());
            EXPECT_FALSE(kopf.intersects(gitter)) << "Seite " << seite;
        }
    }
}

TEST_F(WichtGebrauchTest, SumsOfTargetsReadAsTheyAddUpAndFitTheirColumn) {
    const struct {
        double wert;
        const char* text;
    } faelle[] = {
        {10.0 + 10.13 + 79.88, "100,01"}, // 100.00999999999999 in binary
        {33.33 + 33.33 + 33.34, "100"},   {24.11, "24,11"}, {0.1 + 0.2, "0,3"},
        {99.5, "99,5"},                   {1234.5, "1234,5"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TWichtModell::SollText(f.wert), QString::fromUtf8(f.text)) << f.text;

    // In the grid: the targets of feature A alone, typed as a user types them.
    TWichtWizard& w = starten();
    w.SeiteEinstellen(1);
    w.SeiteEinstellen(2);
    ASSERT_EQ(w.Modell->rowCount(), 6);
    const char* ziele[] = {"10", "10,13", "79,88", "0"};
    for (int r = 1; r <= 4; ++r)
        ASSERT_TRUE(w.Modell->setData(w.Modell->index(r, 1), QString::fromUtf8(ziele[r - 1])));
    EXPECT_EQ(soll(5, 1), QStringLiteral("100,01"));
    // The figures of the column fit it, in the bold type of the targets.
    QFont fett = w.WichtGrid->font();
    fett.setPointSize(11);
    fett.setBold(true);
    for (const char* lang : {"33,333333", "100,01"}) {
        ASSERT_TRUE(w.Modell->setData(w.Modell->index(1, 1), QString::fromUtf8(lang)));
        for (int r = 1; r <= 5; ++r)
            EXPECT_LE(QFontMetrics(fett).horizontalAdvance(soll(r, 1)) + 4, w.WichtGrid->columnWidth(1))
                << lang << ", Zeile " << r << ": " << soll(r, 1).toStdString();
    }
}

TEST_F(WichtGebrauchTest, TheNewNameIsShownAsItIsSaved) {
    TWichtWizard& w = starten();
    w.SeiteEinstellen(4);
    // Put in at once (pasted): the rules of typed keys apply, and the edit shows the result.
    const struct {
        const char* eingabe;
        const char* name;
        const char* fehler; // empty: no error, "Speichern" enabled
    } faelle[] = {
        {"Gewichtet", "gewichtet", ""},
        {"Gewicht Neu!", "gewichtneu", "Zeichen nicht erlaubt"},
        {"Neu_2.qdf", "neu_2", ""},
        {"abcdefghijabcdefghijabcdefghijXY", "abcdefghijabcdefghijabcdefghij", "max. 30 Zeichen"},
    };
    for (const auto& f : faelle) {
        w.NameNew->clear();
        w.NameNew->insert(QString::fromUtf8(f.eingabe));
        EXPECT_EQ(w.NameNew->text(), QString::fromUtf8(f.name)) << f.eingabe;
        const QString fehler = QString::fromUtf8(f.fehler);
        EXPECT_EQ(w.ErrorLbl->isVisible(), !fehler.isEmpty()) << f.eingabe;
        if (!fehler.isEmpty()) {
            EXPECT_EQ(w.ErrorLbl->text(), fehler) << f.eingabe;
        }
        EXPECT_EQ(w.SpeichernBtn->isEnabled(), fehler.isEmpty()) << f.eingabe;
    }
    // The page says the rule.
    bool gesagt = false;
    for (const QLabel* l : w.Notebook1->widget(4)->findChildren<QLabel*>())
        gesagt = gesagt || l->text().contains(QStringLiteral("Kleinbuchstaben"));
    EXPECT_TRUE(gesagt);
}
