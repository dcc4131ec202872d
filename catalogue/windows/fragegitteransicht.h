// The view of a question grid (TFrageGitter): cells drawn in the catalogue's colours (marks,
// type and count columns, the row being moved), a click on the mark column marks, a row is moved
// by dragging it at its count cell and dropping it on another row of the same grid.
#pragma once
#include <QColor>
#include <QTableView>

class TFrageGitter;

class TFrageGitterAnsicht : public QTableView {
    Q_OBJECT
public:
    // `grundfarbe`: the grid's own colour (catalogue #EBFDE8, questionnaire #F3F3F3).
    explicit TFrageGitterAnsicht(const QColor& grundfarbe, QWidget* parent = nullptr);
    TFrageGitter* Gitter() const;
    QColor Grundfarbe() const { return grundfarbe_; }
    // Marks set with the mouse (the composer); the texter sets none.
    bool markierbar = true;
    // The row being edited (the texter), drawn as a marked row; -1 none.
    int HervorgehobeneZeile() const { return hervorgehoben_; }
    void SetHervorgehobeneZeile(int row);

signals:
    // The grid was pressed with the mouse (it becomes the grid last pressed and the active one).
    void gedrueckt();
    // A mark was set or cleared with the mouse.
    void markiert();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;

private:
    QColor grundfarbe_;
    int dragZeile_ = -1;
    int hervorgehoben_ = -1;
};
