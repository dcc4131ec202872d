// How the evaluation window paints its grids. TTabellenDelegate draws the frequency and cross
// tables: heading row and column in the features' colours, red totals in the last row and column,
// black rules below the heading row, right of the heading column, above the last row and left of
// the last column, numbers right-aligned. TStreifenDelegate draws the group, class, filter and
// coupling grids: a heading row in the grid's fixed colour and body rows on alternating colours,
// with cells a rule may highlight.
#pragma once
#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

class TTabellenDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `ersteZahlSpalte`: the first column whose body cells are numbers (right-aligned).
    TTabellenDelegate(int ersteZahlSpalte, QObject* parent = nullptr);
    QColor KopfSpalte; // colour of column 0
    QColor KopfZeile;  // colour of row 0
    bool SummenZeile = true; // the last row holds totals (red, with a rule above)

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int ersteZahlSpalte_;
};

class TStreifenDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TStreifenDelegate(QObject* parent = nullptr);
    QColor Zeile1, Zeile2; // alternating body rows
    QColor Text = Qt::black;
    QColor Kopf;           // heading row
    QColor Hervorhebung;   // highlighted cells
    bool Fett = false;
    int Schriftgroesse = 10;
    // Whether a body cell is highlighted.
    std::function<bool(const QModelIndex&)> Hervorheben;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The class grids: column 0 the class number, column 1 the computed bounds, column 2 the user's
// bounds. While column 2 is shown, column 1 stands greyed on the button face and column 2 in navy
// bold; the heading row and column 0 in the grid's fixed colour, which is the light grey of the
// other cells.
class TKlassenDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TKlassenDelegate(QObject* parent = nullptr);
    // Whether the user's bounds (column 2) are shown.
    std::function<bool()> EigeneGrenzenSichtbar;
    QColor Fest;
    QColor Zelle = QColor(0xEB, 0xEB, 0xEB);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
