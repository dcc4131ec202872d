// Groups and couplings in the window: a group edited through the item selection (the click on
// row 5 edits row 3, members move between groups, names lose the separators of the stored text and
// survive a reload), the default grouping of a scale without centre, a regrouped count; coupling
// tables whose rows equal each question's own count, also of 60 questions and of list questions of
// 150 entries; a cross table of such list questions refused in German.
#include "auswertfixture.h"

#include "common/controls/tabsetx.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/dialogs/itemdlg.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Answers the item selection: the name and the items (from 1) to check.
ModalResponder gruppe(const QString& name, QList<int> items) {
    return [name, items](QDialog* d) {
        auto* dlg = qobject_cast<TItemSelDlg*>(d);
        if (!dlg)
            return 2;
        for (QCheckBox* b : dlg->Boxen)
            b->setChecked(false);
        for (int i : items)
            dlg->Boxen.at(i - 1)->setChecked(true);
        dlg->GrNameEd->setText(name);
        dlg->OKBtn->click();
        return kDialogResult;
    };
}

} // namespace

class GruppenTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        umfrage(QStringLiteral("asas"), 5);
        for (int i = 0; i < 20; ++i)
            sb->addRecord({1 << (i % 5), 1 + i % 5, 1 << ((i * 3) % 5), 1 + (i * 2) % 5});
    }
};

TEST_F(GruppenTest, GruppeBearbeitenUndNeuLaden) {
    TAuswertform& f = fenster(4);
    TGridModel& g = *f.NeuGruppenA;
    {
        ScopedModalResponder r(gruppe(QStringLiteral("vorn"), {1, 2}));
        f.NeuGruppenGridMouseUp(1, 1);
    }
    {
        ScopedModalResponder r(gruppe(QStringLiteral("Mitte"), {3}));
        f.NeuGruppenGridMouseUp(1, 2);
    }
    // A click on row 5 below two filled rows edits row 3; item 2 leaves group 1 for it.
    {
        ScopedModalResponder r(gruppe(QStringLiteral("hinten;|x"), {2, 4, 5}));
        f.NeuGruppenGridMouseUp(1, 5);
    }
    EXPECT_EQ(g.Cell(1, 1), QStringLiteral("vorn"));
    EXPECT_EQ(g.Cell(2, 1), QStringLiteral("a"));
    EXPECT_EQ(g.Cell(2, 3), QStringLiteral("bde"));
    EXPECT_EQ(g.Cell(1, 3), QStringLiteral("hintenx"));
    EXPECT_TRUE(f.GruppenCbxA->isChecked());
    // The count follows the groups: three categories.
    EXPECT_EQ(f.TabelleA->RowCount(), 5);
    EXPECT_EQ(f.TabelleA->Cell(1, 3), QStringLiteral("hintenx"));
    EXPECT_EQ(f.TabelleA->Cell(2, 3), QStringLiteral("12"));
    // The stored group text reads back whole.
    ASSERT_TRUE(tf.FragenEinlesen(false));
    const TFrage& q = *tf.Fragenliste()[1];
    EXPECT_EQ(q.GruppenText.mid(0, 3), (QStringList{"vorn", "Mitte", "hintenx"}));
    EXPECT_EQ(q.GruppenWahl.mid(0, 3), (QStringList{"A", "C", "BDE"}));
    EXPECT_TRUE(q.gruppiert);
    // A group that loses all its members loses its name; the rows below move up.
    {
        ScopedModalResponder r(gruppe(QStringLiteral("alle"), {1, 2, 3, 4, 5}));
        f.NeuGruppenGridMouseUp(1, 1);
    }
    EXPECT_EQ(g.Cell(1, 1), QStringLiteral("alle"));
    EXPECT_TRUE(g.Cell(1, 2).isEmpty());
    EXPECT_TRUE(g.Cell(2, 2).isEmpty());
}

TEST_F(GruppenTest, SkalaOhneMitteUndLetzteGruppierung) {
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET noCenter = 1 WHERE Nr = 4"));
    TAuswertform& f = fenster(4);
    f.MM1SpinEd->setValue(4);
    // Items 1, 2, 4 and 5 are groups of their own; the middle stays out.
    EXPECT_EQ(f.NeuGruppenA->Cell(2, 1), QStringLiteral("1"));
    EXPECT_EQ(f.NeuGruppenA->Cell(2, 3), QStringLiteral("4"));
    EXPECT_EQ(f.NeuGruppenA->Cell(1, 4), QStringLiteral("Antwort 5"));
    EXPECT_TRUE(f.GruppenCbxA->isEnabled());
    EXPECT_TRUE(f.GruppenCbxA->isChecked());
    EXPECT_FALSE(tf.Fragenliste()[4]->gruppiert);
    // Question 4 takes over the grouping of question 2, the scale of the same size before it.
    f.MM1SpinEd->setValue(2);
    {
        ScopedModalResponder r(gruppe(QStringLiteral("gut"), {1, 2}));
        f.NeuGruppenGridMouseUp(1, 1);
    }
    {
        ScopedModalResponder r(gruppe(QStringLiteral("schlecht"), {3, 4, 5}));
        f.NeuGruppenGridMouseUp(1, 2);
    }
    f.MM1SpinEd->setValue(4);
    f.LetzteGruppierungUebernehmen(1);
    EXPECT_EQ(tf.Fragenliste()[4]->GruppenWahl.mid(0, 2), (QStringList{"AB", "CDE"}));
    EXPECT_TRUE(tf.Fragenliste()[4]->gruppiert);
    EXPECT_EQ(f.TabelleA->RowCount(), 4); // two groups, heading and total
    EXPECT_EQ(f.TabelleA->Cell(1, 1), QStringLiteral("gut"));
}

TEST_F(GruppenTest, KopplungWieEinzeln) {
    TAuswertform& f = fenster(4);
    // Each question counted alone.
    QList<QStringList> einzeln;
    for (int nr : {1, 3}) {
        f.MM1SpinEd->setValue(nr);
        QStringList z;
        for (int r = 1; r < f.TabelleA->RowCount(); ++r)
            z << f.TabelleA->Cell(2, r);
        einzeln << z;
    }
    // The coupling, also while a second feature is in use.
    f.merkmal2Btn->click();
    f.MM2SpinEd->setValue(2);
    f.KopplungSetzen(1, QStringLiteral("Wahl"), QStringLiteral("1;3"));
    f.KopplungWaehlen(1);
    TGridModel& k = *f.KoppelDaten;
    ASSERT_EQ(k.RowCount(), 3);
    ASSERT_EQ(k.ColCount(), 5 + 3 + 1); // and the means
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(k.Cell(0, r), QString::number(r == 1 ? 1 : 3));
        for (int c = 2; c < k.ColCount() - 1; ++c)
            EXPECT_EQ(k.Cell(c, r).trimmed(), einzeln[r - 1].value(c - 2).trimmed()) << r << "," << c;
    }
    EXPECT_EQ(k.Cell(k.ColCount() - 2, 0), QStringLiteral("Summe"));
    EXPECT_EQ(k.Cell(k.ColCount() - 1, 0), QStringLiteral("Mittelwert"));
}

class GrosseKopplungTest : public AuswertTest {};

TEST_F(GrosseKopplungTest, SechzigFragenUndListenMit150Eintraegen) {
    umfrage(QString(60, QLatin1Char('a')) + QStringLiteral("AA"), 3);
    QStringList liste{QStringLiteral("--;- bitte wählen -")};
    for (int i = 1; i <= 150; ++i)
        liste << QStringLiteral("%1;Eintrag %1").arg(i);
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Dropdowntext = ?, Dropdown = 1 WHERE Nr > 60"),
                       {liste.join(QStringLiteral("\r\n"))});
    for (int i = 0; i < 12; ++i) {
        QList<QVariant> s;
        for (int q = 0; q < 60; ++q)
            s << (1 << ((i + q) % 3));
        s << 1 + (i * 13) % 150 << 1 + (i * 7) % 150;
        sb->addRecord(s);
    }
    TAuswertform& f = fenster(4);
    QStringList alle;
    for (int i = 1; i <= 60; ++i)
        alle << QString::number(i);
    f.KopplungSetzen(1, QStringLiteral("alle"), alle.join(QLatin1Char(';')));
    f.KopplungWaehlen(1);
    ASSERT_EQ(f.KoppelDaten->RowCount(), 61);
    for (int r = 1; r <= 60; ++r)
        EXPECT_EQ(f.KoppelDaten->Cell(f.KoppelDaten->ColCount() - 2, r).trimmed(), QStringLiteral("12")) << r;
    // Two list questions of 150 entries: one column per entry.
    f.KopplungSetzen(2, QStringLiteral("Listen"), QStringLiteral("61;62"));
    f.KopplungWaehlen(2);
    ASSERT_EQ(f.KoppelDaten->RowCount(), 3);
    EXPECT_GE(f.KoppelDaten->ColCount(), 150 + 3);
    EXPECT_EQ(f.KoppelDaten->Cell(f.KoppelDaten->ColCount() - 2, 2).trimmed(), QStringLiteral("12"));
    // Their cross table does not fit: a German message, the cross grid keeps what it showed.
    prompt.asked.clear();
    f.MM1SpinEd->setValue(61);
    f.merkmal2Btn->click();
    f.MM2SpinEd->setValue(62);
    f.KreuzAuszaehlen();
    bool gemeldet = false;
    for (const QString& t : prompt.asked)
        gemeldet |= t.contains(QStringLiteral("Die Kreuztabelle kann nicht gebildet werden"));
    EXPECT_TRUE(gemeldet) << prompt.asked.join(QLatin1Char('|')).toStdString();
}

TEST_F(GrosseKopplungTest, GruppenkopplungGibtAllenDieGruppenDerZweiten) {
    umfrage(QStringLiteral("sss"), 5);
    for (int i = 0; i < 15; ++i)
        sb->addRecord({1 + i % 5, 1 + (i * 2) % 5, 1 + (i * 3) % 5});
    // Groups on the second question only: positions 1-2 and 3-5.
    tf.GruppenTextSpeichern(2, QStringLiteral("tief\r\nhoch\r\n|AB\r\nCDE\r\n|1"));
    TAuswertform& f = fenster(4);
    f.KopplungSetzen(1, QStringLiteral("Skalen"), QStringLiteral("1;2;3"));
    f.KoppelListeModell->SetCell(3, 1, QStringLiteral("X"));
    f.KopplungWaehlen(1);
    TGridModel& k = *f.KoppelDaten;
    ASSERT_EQ(k.RowCount(), 4);
    ASSERT_EQ(k.ColCount(), 2 + 3); // two groups and the total
    EXPECT_EQ(k.Cell(2, 0), QStringLiteral("tief"));
    EXPECT_EQ(k.Cell(3, 0), QStringLiteral("hoch"));
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(tf.Fragenliste()[r]->GruppenWahl.mid(0, 2), (QStringList{"AB", "CDE"})) << r;
        EXPECT_EQ(k.Cell(2, r).trimmed().toInt() + k.Cell(3, r).trimmed().toInt(), 15) << r;
        EXPECT_EQ(k.Cell(2, r).trimmed(), QStringLiteral("6")) << r; // positions 1 and 2: 3 + 3 of 15
    }
}
