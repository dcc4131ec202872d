// Nothing of the user's work is lost on the evaluation window's way out, and couplings keep what
// belongs to them: closing with unsaved documentation asks (yes saves, no discards, a save that did
// not happen keeps the window; with the documentation steps in front closing leads back to the
// evaluation); a coupling counts under the filter it was defined with, and one left unnamed is
// saved and read back as "Kopplung <n>".
#include "auswertfixture.h"
#include "browserumgebung.h"

#include "common/controls/tabsetx.h"
#include "main/eval/charts/zrteeexport.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/dialogs/koppldlg.h"
#include "main/eval/doku/dokuseite.h"
#include "platform/ui/modalresponder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

// Answers each question by its text.
class FragenNachText : public TestPrompt {
public:
    std::function<int(const QString&)> antwort;
    int message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override {
        TestPrompt::message(text, type, buttons);
        return buttons == mbOK ? mrOk : antwort(text);
    }
};

const QString kDokuFrage = QStringLiteral("Die Dokumentation wurde noch nicht gesichert!\r\nJetzt sichern?");

class SchliessenTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        datenOrdnerImTest();
        umfrage(QStringLiteral("as"), 4);
        for (int i = 0; i < 20; ++i)
            sb->addRecord({1 << (i % 4), i % 3 + 1});
    }
    void TearDown() override {
        SetPrompt(&prompt);
        AuswertTest::TearDown();
    }

    // A new window whose documentation holds one evaluation more than it had: the documentation
    // page entered, the picture named, the step "Seite aufbauen" shown.
    TDokuSeite& geaenderteDoku() {
        TDokuSeite& d = dokuSeite();
        ScopedModalResponder r(bildnameAntwort(QStringLiteral("bild")));
        d.TabSet2->setCurrentIndex(1);
        return d;
    }
};

} // namespace

TEST_F(SchliessenTest, ClosingWithUnsavedDocumentationAsksAndKeepsTheWindowWhenNothingWasSaved) {
    struct Fall {
        const char* name;
        int antwort;      // to the documentation question
        QString ziel;     // chosen in the save dialog (empty: cancelled)
        bool offen;       // the window stays
        bool gesichert;   // the tree file exists afterwards
    };
    const QString doku = path(QStringLiteral("daten/doku/"));
    // A folder where the text file should go: the save fails after the tree file.
    QDir().mkpath(doku + QStringLiteral("kaputt.dok"));
    const Fall faelle[] = {
        {"ja", mrYes, doku + QStringLiteral("ja.asw"), false, true},
        {"nein", mrNo, doku + QStringLiteral("nein.asw"), false, false},
        {"abgebrochen", mrYes, QString(), true, false},
        {"misslungen", mrYes, doku + QStringLiteral("kaputt.asw"), true, true},
    };
    for (const Fall& fall : faelle) {
        TDokuSeite& d = geaenderteDoku();
        ASSERT_TRUE(d.Doku.Geaendert) << fall.name;
        d.TabSet2->setCurrentIndex(3); // back to the evaluation: the page tabs show again
        ASSERT_FALSE(w->TabSet1->isHidden()) << fall.name;
        FragenNachText fragen;
        fragen.antwort = [&](const QString& text) { return text == kDokuFrage ? fall.antwort : int(mrYes); };
        SetPrompt(&fragen);
        bool dateiDialog = false;
        {
            ScopedModalResponder r([&](QDialog* dlg) {
                auto* fd = qobject_cast<QFileDialog*>(dlg);
                if (!fd)
                    return int(mrCancel);
                dateiDialog = true;
                if (fall.ziel.isEmpty())
                    return int(mrCancel);
                fd->selectFile(fall.ziel);
                return int(mrOk);
            });
            w->close();
        }
        SetPrompt(&prompt);
        EXPECT_TRUE(fragen.asked.contains(kDokuFrage)) << fall.name;
        EXPECT_EQ(dateiDialog, fall.antwort == mrYes) << fall.name;
        EXPECT_EQ(w->isVisible(), fall.offen) << fall.name;
        if (!fall.ziel.isEmpty()) {
            EXPECT_EQ(QFileInfo::exists(fall.ziel), fall.gesichert) << fall.name;
        }
        if (fall.offen) {
            EXPECT_TRUE(d.Doku.Geaendert) << fall.name;
        }
        if (QString::fromUtf8(fall.name) == QLatin1String("misslungen")) {
            EXPECT_TRUE(fragen.asked.last().startsWith(QStringLiteral("Die Dokumentation konnte nicht gespeichert werden.")))
                << fragen.asked.last().toStdString();
        }
        if (fall.offen) {
            w->SetSteuermodus(true);
            w->close();
        }
    }
}

TEST_F(SchliessenTest, ClosingWithTheDocumentationStepsInFrontLeadsBackToTheEvaluation) {
    TDokuSeite& d = geaenderteDoku();
    ASSERT_TRUE(w->TabSet1->isHidden());
    prompt.asked.clear();
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->TabSet1->isHidden());
    EXPECT_EQ(w->Notebook1->currentIndex(), int(TAuswertform::SeiteGrafik));
    EXPECT_TRUE(d.Doku.Geaendert);
    // From the evaluation the close asks for the documentation (the save is cancelled here).
    ScopedModalResponder r([](QDialog*) { return int(mrCancel); });
    w->close();
    EXPECT_TRUE(prompt.asked.contains(kDokuFrage));
    EXPECT_TRUE(w->isVisible());
}

namespace {

class KopplungFilterTest : public AuswertTest {
protected:
    // Question 1 (choice) is the filter, questions 2 and 3 (scales of four) are coupled.
    void SetUp() override {
        AuswertTest::SetUp();
        umfrage(QStringLiteral("ass"), 4);
        for (int i = 0; i < 60; ++i) {
            const int a = i % 3, s2 = 1 + (i * 7) % 4, s3 = 1 + (i / 5) % 4;
            sb->addRecord({1 << a, s2, s3});
            saetze.append({a, s2, s3});
        }
    }

    // The counts of questions 2 and 3 by position among the records whose item of question 1 is `a`.
    QList<QList<int>> handzaehlung(int a) const {
        QList<QList<int>> n{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
        for (const auto& s : saetze)
            if (s[0] == a)
                for (int q = 0; q < 2; ++q) {
                    ++n[q][s[q + 1] - 1];
                    ++n[q][4];
                }
        return n;
    }

    // The coupling's figures: per question the four positions and the answers counted.
    QList<QList<int>> gezaehlt(TAuswertform& f) const {
        QList<QList<int>> n;
        const TGridModel& k = *f.KoppelDaten;
        for (int r = 1; r <= 2; ++r) {
            QList<int> zeile;
            for (int c = 2; c <= 6; ++c)
                zeile << k.Cell(c, r).trimmed().toInt();
            n << zeile;
        }
        return n;
    }

    void filterAuf(TAuswertform& f, const QString& item) {
        TFrage* q = tf.Fragenliste()[1];
        q->Filter = item;
        q->FilterAn = true;
        f.FilterGeaendert();
    }

    void klick(TAuswertform& f, int spalte, int zeile) {
        QTableView* v = f.KoppelGrid;
        const QRect r(v->columnViewportPosition(spalte), v->rowViewportPosition(zeile), v->columnWidth(spalte),
                      v->rowHeight(zeile));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }

    QList<QList<int>> saetze;
};

} // namespace

TEST_F(KopplungFilterTest, ACouplingCountsWithTheFilterItWasDefinedWithAndKeepsItsName) {
    TAuswertform& f = fenster(4);
    seiteZeigen(f, TAuswertform::SeiteKopplung);
    ASSERT_TRUE(f.KoppelGrid->isVisible());
    filterAuf(f, QStringLiteral("A"));
    // The questions chosen in the dialog, no name given.
    QStringList namen;
    {
        ScopedModalResponder r([&](QDialog* d) {
            auto* dlg = qobject_cast<TKoppelDlg*>(d);
            if (!dlg)
                return int(mrCancel);
            for (int z = 0; z < dlg->KGrid->rowCount(); ++z)
                namen << dlg->KGrid->item(z, 1)->text();
            dlg->SetAuswahl(QStringLiteral("2;3"));
            dlg->OKBtn->click();
            return kDialogResult;
        });
        klick(f, 2, 1);
    }
    // The dialog lists the questions' coupling names (their texts while they have none).
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Frage 1"), QStringLiteral("Frage 2"), QStringLiteral("Frage 3")}));
    EXPECT_EQ(f.KoppelListeModell->Cell(1, 1), QStringLiteral("Kopplung 1"));
    EXPECT_EQ(f.KoppelListeModell->Cell(2, 1), QStringLiteral("2;3"));
    EXPECT_EQ(gezaehlt(f), handzaehlung(0));

    // Another filter on: choosing the coupling by its letter brings its own filter back.
    filterAuf(f, QStringLiteral("B"));
    klick(f, 0, 1);
    EXPECT_EQ(tf.Fragenliste()[1]->Filter, QStringLiteral("A"));
    EXPECT_EQ(f.FilterModell->Cell(2, 1), QStringLiteral("A"));
    EXPECT_EQ(gezaehlt(f), handzaehlung(0));
    EXPECT_EQ(f.KopLbl->text(), QStringLiteral("A"));
    EXPECT_EQ(f.KopplungNameLbl->text(), QStringLiteral("Kopplung 1"));

    // One click on "gruppieren" switches it; a second switches it back.
    klick(f, 3, 1);
    EXPECT_EQ(f.KoppelListeModell->Cell(3, 1), QStringLiteral("X"));
    klick(f, 3, 1);
    EXPECT_EQ(f.KoppelListeModell->Cell(3, 1), QString());

    // The unnamed coupling is saved with the evaluation and read back under its name.
    {
        ScopedModalResponder r([](QDialog* d) {
            auto* dlg = qobject_cast<TzrTeeExportForm*>(d);
            if (!dlg)
                return int(mrCancel);
            dlg->Edit1->setText(QStringLiteral("mit Kopplung"));
            dlg->OKBtn->click();
            return kDialogResult;
        });
        f.AuswertungSpeichernDialog(false);
    }
    f.KopplungSetzen(1, QString(), QString());
    ASSERT_EQ(f.AuswertungLaden(f.GetAuswertListeName(), QStringLiteral("mit Kopplung")), 0);
    EXPECT_EQ(f.KoppelListeModell->Cell(1, 1), QStringLiteral("Kopplung 1"));
    EXPECT_EQ(f.KoppelListeModell->Cell(2, 1), QStringLiteral("2;3"));

    // The dialog confirmed with nothing chosen clears the name.
    {
        ScopedModalResponder r([](QDialog* d) {
            auto* dlg = qobject_cast<TKoppelDlg*>(d);
            if (!dlg)
                return int(mrCancel);
            dlg->SetAuswahl(QString());
            dlg->OKBtn->click();
            return kDialogResult;
        });
        klick(f, 2, 1);
    }
    EXPECT_EQ(f.KoppelListeModell->Cell(1, 1), QString());
}

TEST_F(KopplungFilterTest, ChoosingACouplingSwitchesTheSecondFeatureOffAndTheLastRowIsNotChosen) {
    TAuswertform& f = fenster(4);
    seiteZeigen(f, TAuswertform::SeiteKopplung);
    f.KopplungSetzen(1, QStringLiteral("Skalen"), QStringLiteral("2;3"));
    f.KopplungSetzen(10, QStringLiteral("Letzte"), QStringLiteral("2;3"));
    f.merkmal2Btn->click();
    ASSERT_TRUE(f.ZweiMerkmale());
    klick(f, 0, 10);
    EXPECT_TRUE(f.ZweiMerkmale());
    EXPECT_EQ(f.KopplungNameLbl->text(), QStringLiteral("Kopplung"));
    klick(f, 1, 1);
    EXPECT_FALSE(f.ZweiMerkmale());
    EXPECT_FALSE(f.merkmal2Btn->isChecked());
    EXPECT_EQ(f.KopplungNameLbl->text(), QStringLiteral("Skalen"));
    EXPECT_EQ(f.KoppelDaten->Cell(1, 1), QStringLiteral("Frage 2"));
}
