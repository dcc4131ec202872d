// TGridModel, the data of one grid of the evaluation window as a table model: a string grid whose
// row 0 and column 0 are the headings (as the window's grids lay them out), cells addressed
// (column, row). Views paint it with the window's delegates; the model knows nothing of painting
// beyond the column widths its owner gives.
#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int RowCount() const { return rows_; }
    int ColCount() const { return cols_; }
    // Changes the size; cells that still fit keep their text.
    void SetSize(int cols, int rows);
    void SetRowCount(int rows) { SetSize(cols_, rows); }
    void SetColCount(int cols) { SetSize(cols, rows_); }
    // The text of a cell; empty outside the grid.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // Replaces every cell: one string list per row (the longest row sets the column count unless
    // `cols` is given).
    void SetRows(const QList<QStringList>& rows, int cols = -1);
    QList<QStringList> Rows() const { return cells_; }
    QStringList Column(int col) const;

    // Columns whose body cells the user may edit (none by default).
    void SetEditableColumns(const QList<int>& cols) { editable_ = cols; }
    // Columns that cannot be selected.
    void SetUnselectableColumns(const QList<int>& cols) { unselectable_ = cols; }
    // Widths in pixels the views give the columns (missing entries: the view's default).
    QList<int> ColWidths;
    void SetColWidth(int col, int width);

signals:
    // A body cell was edited by the user.
    void CellEdited(int col, int row);
    // The column widths changed.
    void WidthsChanged();

private:
    int rows_ = 0;
    int cols_ = 0;
    QList<QStringList> cells_; // [row][col]
    QList<int> editable_;
    QList<int> unselectable_;
};
