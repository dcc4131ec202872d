// Pieces of the evaluation window: the documentation step's edits take the focused-edit colour (the
// text edit also its sunken border) while they have the focus and give both up when left; the
// coupling list's "gruppieren" reads "X" or nothing; a coupled question's name typed in its cell is
// written by Enter only, Escape and leaving the cell discard it.
#include "auswertfixture.h"
#include "browserumgebung.h"

#include "common/controls/colorscheme.h"
#include "common/controls/tabsetx.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/doku/dokuseite.h"
#include "platform/ui/modalresponder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <functional>

namespace {

class LetzteTeileTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        datenOrdnerImTest();
        umfrage(QStringLiteral("sss"), 4);
        for (int i = 0; i < 30; ++i)
            sb->addRecord({i % 4 + 1, (i * 3) % 4 + 1, (i / 3) % 4 + 1});
    }

    void klick(QTableView* v, int spalte, int zeile) {
        const QRect r(v->columnViewportPosition(spalte), v->rowViewportPosition(zeile), v->columnWidth(spalte),
                      v->rowHeight(zeile));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }

    static QColor grund(const QWidget* w) { return w->palette().color(QPalette::Base); }
};

} // namespace

TEST_F(LetzteTeileTest, TheDocumentationEditsShowTheFocusAndGiveItUpWhenLeft) {
    TDokuSeite& d = dokuSeite();
    {
        ScopedModalResponder r(bildnameAntwort(QStringLiteral("bild")));
        d.TabSet2->setCurrentIndex(1);
    }
    ASSERT_EQ(d.Notebook2->currentIndex(), 1);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const QColor edit = ColorScheme[csTextEditor], fokus = ColorScheme[csEdit];
    ASSERT_NE(edit, fokus);
    // The introduction's heading item chosen in the tree: its edit is marked, the text edit not.
    d.AbschnittWaehlen(d.Doku.Index(QStringLiteral("Einleitung_")), 1);
    EXPECT_EQ(grund(d.HeaderEd), fokus);
    EXPECT_EQ(grund(d.KommentarEd), edit);
    d.AbschnittWaehlen(d.Doku.Index(QStringLiteral("Einleitung_")), 2);
    EXPECT_EQ(grund(d.HeaderEd), edit);
    EXPECT_EQ(grund(d.KommentarEd), fokus);
    // The section itself chosen: neither is marked.
    d.AbschnittWaehlen(d.Doku.Index(QStringLiteral("Einleitung_")));
    EXPECT_EQ(grund(d.HeaderEd), edit);
    EXPECT_EQ(grund(d.KommentarEd), edit);

    const struct {
        const char* name;
        QWidget* ziel;
        bool kopf;      // the heading edit marked
        bool text;      // the text edit marked, with its border
    } schritte[] = {
        {"Überschrift", d.HeaderEd, true, false},
        {"Text", d.KommentarEd, false, true},
        {"Baum", d.TreeView1, false, false},
        {"Text wieder", d.KommentarEd, false, true},
        {"Überschrift wieder", d.HeaderEd, true, false},
    };
    for (const auto& s : schritte) {
        s.ziel->setFocus(Qt::OtherFocusReason);
        ereignisse();
        ASSERT_TRUE(s.ziel->hasFocus()) << s.name;
        EXPECT_EQ(grund(d.HeaderEd), s.kopf ? fokus : edit) << s.name;
        EXPECT_EQ(grund(d.KommentarEd), s.text ? fokus : edit) << s.name;
        EXPECT_EQ(d.KommentarEd->frameShape(), s.text ? QFrame::Panel : QFrame::NoFrame) << s.name;
        if (s.text) {
            EXPECT_EQ(d.KommentarEd->frameShadow(), QFrame::Sunken) << s.name;
        }
    }
    // Leaving takes the texts over.
    d.HeaderEd->setText(QStringLiteral("Zur Einleitung"));
    d.HeaderEd->setModified(true);
    d.TreeView1->setFocus(Qt::OtherFocusReason);
    ereignisse();
    EXPECT_EQ(d.Doku.Abschnitte.at(d.Doku.Index(QStringLiteral("Einleitung_"))).Eintraege.value(0),
              QStringLiteral("Zur Einleitung"));
}

TEST_F(LetzteTeileTest, GroupingReadsXOrNothing) {
    TAuswertform& f = fenster(4);
    seiteZeigen(f, TAuswertform::SeiteKopplung);
    f.KopplungSetzen(1, QStringLiteral("Skalen"), QStringLiteral("1;2;3"));
    const TGridModel& g = *f.KoppelListeModell;
    EXPECT_EQ(g.Cell(3, 1), QString());
    const char* folge[] = {"X", "", "X"};
    for (const char* erwartet : folge) {
        klick(f.KoppelGrid, 3, 1);
        EXPECT_EQ(g.Cell(3, 1), QString::fromUtf8(erwartet));
        // Grouped, the coupling's figures have no mean column.
        EXPECT_EQ(f.KoppelDaten->Cell(f.KoppelDaten->ColCount() - 1, 0) == QStringLiteral("Mittelwert"),
                  QString::fromUtf8(erwartet).isEmpty());
    }
    // Saved with the evaluation and read back: the same mark.
    const QString zeile = f.AuswertungZuText(QStringLiteral("gruppiert"));
    f.KopplungSetzen(1, QString(), QString());
    f.KoppelListeModell->SetCell(3, 1, QString());
    ASSERT_TRUE(f.AuswertungAusText(zeile));
    EXPECT_EQ(g.Cell(3, 1), QStringLiteral("X"));
    for (int r = 2; r <= 10; ++r)
        EXPECT_EQ(g.Cell(3, r), QString()) << r;
}

TEST_F(LetzteTeileTest, ACoupledQuestionsNameIsWrittenByEnterOnly) {
    TAuswertform& f = fenster(4);
    seiteZeigen(f, TAuswertform::SeiteKopplung);
    f.KopplungSetzen(1, QStringLiteral("Skalen"), QStringLiteral("1;2;3"));
    f.KopplungWaehlen(1);
    ASSERT_EQ(f.KoppelDaten->RowCount(), 4);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTableView* v = f.KoppelDatenGrid;
    const struct {
        const char* name;
        int zeile;
        std::function<void(QLineEdit*)> ende;
    } enden[] = {
        {"Enter", 1, [](QLineEdit* ed) { QTest::keyClick(ed, Qt::Key_Return); }},
        {"Esc", 2, [](QLineEdit* ed) { QTest::keyClick(ed, Qt::Key_Escape); }},
        {"andere Zelle", 3, [&](QLineEdit*) { klick(v, 0, 3); }},
        {"Fokus woanders", 2, [&](QLineEdit*) { f.KoppelGrid->setFocus(Qt::OtherFocusReason); }},
    };
    for (const auto& [name, zeile, ende] : enden) {
        const int nr = f.KoppelDaten->Cell(0, zeile).toInt();
        const QString vorher = f.KoppelDaten->Cell(1, zeile);
        klick(v, 1, zeile);
        // The edit shown over the cell (an edit closed before may wait for its deletion).
        QLineEdit* ed = nullptr;
        for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                ed = e;
        ASSERT_NE(ed, nullptr) << name;
        const QPointer<QLineEdit> bearbeitet(ed);
        ed->setFocus(Qt::OtherFocusReason);
        ed->setText(QStringLiteral("Neuer Name"));
        ende(ed);
        ereignisse();
        const bool geschrieben = std::string(name) == "Enter";
        EXPECT_EQ(f.KoppelDaten->Cell(1, zeile), geschrieben ? QStringLiteral("Neuer Name") : vorher) << name;
        EXPECT_EQ(tf.Fragenliste()[nr]->KoppelText == QStringLiteral("Neuer Name"), geschrieben) << name;
        EXPECT_TRUE(!bearbeitet || !bearbeitet->isVisible()) << name << ": the edit is hidden";
    }
}
