// The table views of the raw-data list and its duplicate view, drawn as the list is drawn: striped
// rows, records filtered out in grey on the marked-row colour, records marked for deletion in their
// own colour, a cell holding the invalid-answer character on the invalid-cell colour.
#pragma once
#include <QStyledItemDelegate>
#include <QTableView>

// How a row is marked.
enum class TZeilenMarke { Keine, Gefiltert, Loeschen, Behalten };

class TUrlistDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using MarkeVon = std::function<TZeilenMarke(const QModelIndex&)>;
    TUrlistDelegate(MarkeVon marke, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    MarkeVon marke_;
};

class TUrlistGrid : public QTableView {
    Q_OBJECT
public:
    explicit TUrlistGrid(QWidget* parent = nullptr);

signals:
    // A mouse button was released over a cell (row and column of the model).
    void mausLos(int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The mouse moved over a column / a cell.
    void mausUeber(int row, int col, const QPoint& pos);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
