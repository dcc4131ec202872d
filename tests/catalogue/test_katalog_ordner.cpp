// "Katalog speichern": the folder the categories go to is the one chosen last, whether it was
// clicked or reached with the arrow keys.
#include "catalogue/windows/savekatalogdlg.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QTest>
#include <QTreeView>

// Chooses folders in the tree of the save dialog by mouse click and by arrow keys, and checks
// after each step that neuPfad follows the selection.
class KatalogOrdnerTest : public TempDirTest {};

TEST_F(KatalogOrdnerTest, TheFolderChosenLastByMouseOrKeyIsUsed) {
    for (const char* ordner : {"alt", "neu"})
        ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(ordner))));
    TSaveKatalogDlg d;
    d.show();
    d.SetInitialdir(path());
    auto* modell = qobject_cast<QFileSystemModel*>(d.DirectoryListBox1->model());
    ASSERT_NE(modell, nullptr);
    const QModelIndex wurzel = modell->index(path());
    d.DirectoryListBox1->expand(wurzel);
    // QFileSystemModel reads folders in the background, so the two entries appear only after
    // events have run.
    QTRY_COMPARE_WITH_TIMEOUT(modell->rowCount(wurzel), 2, 10000);
    // Sorted by name, "neu" stands directly below "alt", which the Down and Up keys rely on.
    modell->sort(0);
    const QModelIndex alt = modell->index(path("alt"));
    ASSERT_TRUE(alt.isValid());
    // The click needs a point inside the viewport, so the row is scrolled into view before its
    // visualRect is taken.
    d.DirectoryListBox1->scrollTo(alt);
    QTest::mouseClick(d.DirectoryListBox1->viewport(), Qt::LeftButton, {},
                      d.DirectoryListBox1->visualRect(alt).center());
    EXPECT_EQ(d.neuPfad(), path("alt"));

    QTest::keyClick(d.DirectoryListBox1, Qt::Key_Down);
    EXPECT_EQ(d.neuPfad(), path("neu"));
    EXPECT_EQ(d.PfadLbl->text(), QDir::toNativeSeparators(path("neu")));
    QTest::keyClick(d.DirectoryListBox1, Qt::Key_Up);
    EXPECT_EQ(d.neuPfad(), path("alt"));
}
