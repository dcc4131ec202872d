// Renaming in OrvShow's page tree, typed into the tree's editor as a user does: a page node's label
// becomes the page's title, a text box's label its only line; both reach the saved show file. Chart
// nodes keep their names.
#include "showfixture.h"

#include "present/core/showmodell.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace {

class ShowBaumTest : public ShowFensterTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        auswertungenAnlegen({{"Auswertung 1", 1}, {"Auswertung 2", 2}});
    }
    // Types a new label into the tree's editor of that node and confirms it with Enter.
    void umbenennen(const QModelIndex& knoten, const QString& text) {
        QTreeView* baum = show->PageTree;
        baum->setCurrentIndex(knoten);
        baum->setFocus();
        QTest::keyClick(baum, Qt::Key_F2);
        auto* editor = baum->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "no editor opened";
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        ereignisse();
    }
};

} // namespace

TEST_F(ShowBaumTest, PagesAndTextBoxesAreRenamedInTheTreeAndSavedSo) {
    TShowForm& s = oeffnen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(show.get()));
    s.NeueSeite();
    s.SeiteZeigen(0);
    s.TextObjektNeu(1, TShowForm::kNeuerText, TShowForm::kNeuerText);
    ASSERT_TRUE(s.ChartObjektNeu());
    s.Geaendert = false;
    QStandardItemModel* baum = s.Baum;
    ASSERT_EQ(baum->rowCount(), 2);

    // The second page's node: its title.
    umbenennen(baum->index(1, 0), QStringLiteral("Ergebnisse; Teil 2"));
    EXPECT_EQ(s.Show.seiten[1].titel, QStringLiteral("Ergebnisse; Teil 2"));
    EXPECT_TRUE(s.Geaendert);
    // The heading's node: the box's only line, drawn anew.
    const QModelIndex text = baum->index(0, 0, baum->index(0, 0));
    umbenennen(text, QStringLiteral("Willkommen zur Auswertung"));
    const TShowObjekt& o = s.Show.seiten[0].objekte[0];
    EXPECT_EQ(o.text, QStringList{QStringLiteral("Willkommen zur Auswertung")});
    EXPECT_EQ(s.Show.seiten[0].titel, QStringLiteral("Seite 1"));
    // The chart's node keeps its name: no editor opens.
    const QModelIndex chart = baum->index(1, 0, baum->index(0, 0));
    EXPECT_FALSE(baum->flags(chart) & Qt::ItemIsEditable);
    const QString name = s.Show.seiten[0].objekte[1].bezeichnung;
    s.PageTree->setCurrentIndex(chart);
    QTest::keyClick(s.PageTree, Qt::Key_F2);
    EXPECT_EQ(s.PageTree->viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(s.Show.seiten[0].objekte[1].bezeichnung, name);

    // The saved show holds the new names.
    const QString qas = path("umfrage.qas");
    ASSERT_TRUE(s.ShowSpeichern(qas));
    TShow gelesen;
    QString umfrage, fehler;
    ASSERT_TRUE(ShowDateiLesen(qas, gelesen, umfrage, &fehler)) << fehler.toStdString();
    ASSERT_EQ(gelesen.seiten.size(), 2);
    EXPECT_EQ(gelesen.seiten[1].titel, QStringLiteral("Ergebnisse; Teil 2"));
    ASSERT_FALSE(gelesen.seiten[0].objekte.isEmpty());
    EXPECT_EQ(gelesen.seiten[0].objekte[0].text, QStringList{QStringLiteral("Willkommen zur Auswertung")});
    // Reopened, the tree shows them.
    s.NeueShow(false);
    ASSERT_TRUE(s.ShowLaden(qas));
    EXPECT_EQ(s.Baum->index(1, 0).data().toString(), QStringLiteral("Ergebnisse; Teil 2"));
    EXPECT_EQ(s.Baum->index(0, 0, s.Baum->index(0, 0)).data().toString(), QStringLiteral("Willkommen zur Auswertung"));
}
