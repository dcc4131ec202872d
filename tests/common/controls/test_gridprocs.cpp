// Grid routines: row texts with separators and substitutes, loading back, row operations and
// column fitting.
#include "common/base/listutils.h"
#include "common/controls/gridspalten.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include "controlstest.h"

namespace {

// Fills item models through the grid routines and compares them as lists of row texts. In these
// routines row 0 is the heading, kept in the model's header, so grid row 1 is model row 0, and
// cells are addressed by column first, then row. The separator between cells is shared state that
// a guard object switches for the length of a block; the '~' or '`' passed along replaces a
// separator that occurs inside a cell.
class Grids : public ControlsTest {};

// A grid of 3 columns: heading row and two rows.
void fill(QStandardItemModel& m) {
    ListToGrid({"Nr;Text;Wert", "1;eins;10", "2;zwei;20"}, &m, '~');
}

QStringList rows(const QAbstractItemModel& m) {
    QStringList list;
    GridToStringList(&m, list, '~');
    return list;
}

TEST_F(Grids, RowTextsRoundTrip) {
    QStandardItemModel m;
    // Attached before the model is filled, so that an inconsistent change signal aborts the test
    // where it happens.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    fill(m);
    // Two model rows plus the heading.
    EXPECT_EQ(GridRowCount(&m), 3);
    EXPECT_EQ(GridColCount(&m), 3);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Text");
    EXPECT_EQ(GridCell(&m, 1, 2), "zwei");

    SetGridCell(&m, 1, 1, "a;b");
    SetGridCell(&m, 2, 1, "Zeile\r\nzwei");
    SetGridCell(&m, 0, 2, " ");
    SetGridCell(&m, 1, 2, " ");
    // A lone blank survives in the first column but becomes empty in the second.
    EXPECT_EQ(rows(m), QStringList({"Nr;Text;Wert", "1;a~b;Zeile[CR][LF]zwei", " ;;20"}));

    QStandardItemModel back;
    ListToGrid(rows(m), &back, '~');
    EXPECT_EQ(GridCell(&back, 1, 1), "a;b");
    // The substitute turns back into a separator, but the line break marks stay as text.
    EXPECT_EQ(GridCell(&back, 2, 1), "Zeile[CR][LF]zwei");

    // Quotes around a cell are removed when read.
    TextToGrid("A;B\r\n\"x\";\"y z\"\r\n", &back, '~');
    EXPECT_EQ(GridRowCount(&back), 2);
    EXPECT_EQ(GridCell(&back, 0, 1), "x");
    EXPECT_EQ(GridCell(&back, 1, 1), "y z");
    EXPECT_EQ(GridToText(&back, '~'), "A;B\r\nx;y z\r\n");
}

TEST_F(Grids, OtherSeparatorAndEmptyRows) {
    QStandardItemModel m;
    fill(m);
    {
        ItemSeparatorGuard guard('|');
        ClearGrid(&m, 2);
        // The count of 2 includes the heading, which keeps its texts, so one empty row is left.
        EXPECT_EQ(rows(m), QStringList({"Nr|Text|Wert", "||"}));
    }
    ListToGrid({}, &m, '~');
    EXPECT_EQ(GridRowCount(&m), 1);
    EXPECT_EQ(GridCell(&m, 0, 0), "Nr");
    // An empty list leaves the first heading but blanks the next one.
    EXPECT_EQ(GridCell(&m, 1, 0), "");
}

TEST_F(Grids, RowOperations) {
    QStandardItemModel m;
    fill(m);
    DeleteGridRow(&m, 1);
    EXPECT_EQ(rows(m), QStringList({"Nr;Text;Wert", "2;zwei;20"}));
    // Row numbers outside the grid are ignored.
    DeleteGridRow(&m, 5);
    DeleteGridRow(&m, -1);
    EXPECT_EQ(GridRowCount(&m), 2);
    DeleteGridRow(&m, 1); // the last row goes too
    EXPECT_EQ(GridRowCount(&m), 1);

    fill(m);
    // Row 3 is one past the end and is therefore appended; the fourth field has no column and is
    // dropped.
    SetGridRow(&m, 3, "3;drei;30;überzählig");
    // Cells without a field in the new text are emptied.
    SetGridRow(&m, 1, "9");
    // Further past the end nothing happens.
    SetGridRow(&m, 9, "nichts");
    EXPECT_EQ(rows(m), QStringList({"Nr;Text;Wert", "9;;", "2;zwei;20", "3;drei;30"}));
    InsertGridRow(&m, 1, "0;null;0");
    AppendGridRow(&m, "4;vier;40");
    EXPECT_EQ(rows(m),
              QStringList({"Nr;Text;Wert", "0;null;0", "9;;", "2;zwei;20", "3;drei;30", "4;vier;40"}));
    ClearGridRow(&m, 2);
    InsertEmptyGridRow(&m, 99);
    EXPECT_EQ(GridRowCount(&m), 6);
    EXPECT_EQ(rows(m).at(2), ";;");

    // Inserting keeps a cell holding ";" and the separator of the caller.
    SetGridCell(&m, 1, 3, "x;y");
    {
        ItemSeparatorGuard guard('|');
        InsertEmptyGridRow(&m, 1);
        EXPECT_EQ(ItemSeparator(), QChar('|'));
    }
    // The row moved from 3 to 4 with its cell intact.
    EXPECT_EQ(GridCell(&m, 1, 4), "x;y");
    EXPECT_EQ(GridCell(&m, 1, 1), "");
}

TEST_F(Grids, FilesRoundTrip) {
    QTemporaryDir dir;
    QStandardItemModel m;
    fill(m);
    SetGridCell(&m, 1, 1, "Grüße;Ä");
    const QString file = dir.filePath("grid.txt");
    ASSERT_TRUE(SaveGridToFile(&m, file, '`'));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is UTF-8 with CR LF line ends, and the semicolon inside the cell is stored as the
    // substitute.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "Nr;Text;Wert\r\n1;Grüße`Ä;10\r\n2;zwei;20\r\n");
    QStandardItemModel back;
    ASSERT_TRUE(LoadGridFromFile(file, &back, '`'));
    EXPECT_EQ(rows(back), rows(m));
    QString error;
    EXPECT_FALSE(LoadGridFromFile(dir.filePath("fehlt.txt"), &back, '`', &error));
    EXPECT_FALSE(SaveGridToFile(&m, dir.filePath("kein/ordner/grid.txt"), '`', &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(Grids, FittingColumnsMeasuresTheRightRows) {
    QStandardItemModel m(99, 1); // grid rows 0 .. 99
    // A very wide heading, which would dominate the width if it were measured.
    m.setHeaderData(0, Qt::Horizontal, QString(80, 'W'));
    for (int r = 0; r < 99; ++r)
        m.setItem(r, 0, new QStandardItem("x"));
    QTableView view;
    view.resize(800, 300);
    view.setModel(&m);
    const QFontMetrics fm(view.font());
    // Grid row 68 is just outside the last 31 rows, grid row 69 inside.
    SetGridCell(&m, 0, 68, "WWWWWWWWWWWWWWWWWWWW");
    FitGridColumns(&view, 10);
    EXPECT_EQ(view.columnWidth(0), fm.horizontalAdvance("x") + 6);
    SetGridCell(&m, 0, 69, "WWWW");
    FitGridColumns(&view, 10);
    EXPECT_EQ(view.columnWidth(0), fm.horizontalAdvance("WWWW") + 6);
    FitGridColumns(&view, 500);
    // The second argument is a lower limit for the width.
    EXPECT_EQ(view.columnWidth(0), 500);

    // The other programs measure rows 1 to 30.
    FitGridColWidths(&view, 10);
    // The wide texts in rows 68 and 69 lie outside the measured range.
    EXPECT_EQ(view.columnWidth(0), fm.horizontalAdvance("x") + 10);
    SetGridCell(&m, 0, 30, QString(300, 'W'));
    FitGridColWidths(&view, 10);
    // Row 30 is still measured, but its text is too wide, so the width is capped at 710.
    EXPECT_EQ(view.columnWidth(0), 800 - 100 + 10);
}

} // namespace
