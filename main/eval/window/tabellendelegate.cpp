// Cell painting of the evaluation window's grids.
#include "main/eval/window/tabellendelegate.h"

#include "common/controls/colorscheme.h"

#include <QPainter>

// Three delegates that paint grid cells by hand, choosing ground, font and pen from the cell's row
// and column. Colours come from public fields, partly filled from ColorScheme, and two of the
// delegates also ask an optional callback at each painting, so a changed answer shows at the next
// repaint. Painter changes stay between save and restore, so that pen, font and clip do not leak
// into the next cell.
TTabellenDelegate::TTabellenDelegate(int ersteZahlSpalte, QObject* parent)
    : QStyledItemDelegate(parent), ersteZahlSpalte_(ersteZahlSpalte) {}

void TTabellenDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QAbstractItemModel* m = index.model();
    const int letzteZeile = m->rowCount() - 1;
    const int letzteSpalte = m->columnCount() - 1;
    const int r = index.row(), c = index.column();
    const QRect rect = option.rect;
    QColor grund = Qt::white; // the body in the window colour
    if (r == 0 && c == 0)
        grund = ColorScheme[csGridFixed];
    else if (c == 0)
        grund = KopfSpalte;
    else if (r == 0)
        grund = KopfZeile;
    p->save();
    p->fillRect(rect, grund);
    // A translucent tint, so the cell's own ground still shows through; headings are left out of
    // the selection.
    if (option.state & QStyle::State_Selected && r > 0 && c > 0)
        p->fillRect(rect, QColor(0, 0, 0, 24));
    // In a table of one row the heading is also the last row; r > 0 keeps it from being drawn as
    // totals.
    const bool summenZeile = SummenZeile && r == letzteZeile && r > 0;
    const bool summe = summenZeile || (c == letzteSpalte && c > 0);
    p->setPen(summe ? QColor(Qt::red) : QColor(Qt::black));
    QFont f = option.font;
    // Totals and the heading row are bold, the labels in column 0 are not; other cells keep the
    // view's font.
    if (r == 0 || c == 0 || summe)
        f.setBold(r == 0 || summe);
    p->setFont(f);
    // With ersteZahlSpalte_ 1 the heading row is right-aligned from column 1 on as well; with 2
    // only body cells from column 2 on are.
    const QRect innen = rect.adjusted(1, 1, -3, -2);
    // Numbers and the headings above them stand right-aligned.
    const bool rechts = c >= ersteZahlSpalte_ && (r > 0 || ersteZahlSpalte_ == 1);
    // Labels padded with blanks are drawn without them, so that they align as numbers do.
    p->drawText(innen, Qt::AlignVCenter | (rechts ? Qt::AlignRight : Qt::AlignLeft),
                index.data(Qt::DisplayRole).toString().trimmed());
    p->setPen(QPen(Qt::black, 1));
    if (r == 0)
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (c == 0)
        p->drawLine(rect.topRight(), rect.bottomRight());
    if (summenZeile)
        p->drawLine(rect.topLeft(), rect.topRight());
    if (c == letzteSpalte && c > 0)
        p->drawLine(rect.topLeft(), rect.bottomLeft());
    p->restore();
}

TStreifenDelegate::TStreifenDelegate(QObject* parent) : QStyledItemDelegate(parent) {
    Zeile1 = ColorScheme[csGridCell];
    Zeile2 = ColorScheme[csGridOddRow];
    Kopf = ColorScheme[csGridFixed];
    Hervorhebung = ColorScheme[csGridHighlight];
}

void TStreifenDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect rect = option.rect;
    p->save();
    QFont f = option.font;
    if (index.row() == 0) {
        p->fillRect(rect, Kopf);
        p->setPen(Qt::black);
    } else {
        // Row 1, the first below the heading, takes Zeile1.
        QColor grund = index.row() % 2 ? Zeile1 : Zeile2;
        // The highlight replaces the stripe; a selection tint is laid over it afterwards.
        if (Hervorheben && Hervorheben(index))
            grund = Hervorhebung;
        p->fillRect(rect, grund);
        if (option.state & QStyle::State_Selected)
            p->fillRect(rect, QColor(0, 0, 0, 30));
        p->setPen(Text);
        // Size and weight apply to body rows only; the heading keeps the view's font.
        f.setPointSize(Schriftgroesse);
        f.setBold(Fett);
    }
    p->setFont(f);
    p->drawText(rect.adjusted(3, 1, -2, -1), Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
    p->setPen(QColor(0, 0, 0, 40));
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->restore();
}

// The class grids have a fixed colour of their own, the light grey of their cells.
TKlassenDelegate::TKlassenDelegate(QObject* parent) : QStyledItemDelegate(parent), Fest(0xEB, 0xEB, 0xEB) {}

void TKlassenDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int r = index.row(), c = index.column();
    const bool eigene = EigeneGrenzenSichtbar && EigeneGrenzenSichtbar();
    QFont f = option.font;
    QColor schrift = Qt::black;
    QColor grund = Zelle;
    if (r == 0 || c == 0) {
        grund = Fest;
    } else if (c == 1 && eigene) {
        // Takes the button face from the view's palette, not from Zelle.
        grund = option.palette.color(QPalette::Button);
        schrift = Qt::gray;
    } else if (c == 2) {
        schrift = QColor(0, 0, 128);
        f.setBold(true);
    }
    const QRect rect = option.rect;
    p->save();
    p->fillRect(rect, grund);
    p->setFont(f);
    p->setPen(schrift);
    p->setClipRect(rect.adjusted(0, 0, -3, 0));
    p->drawText(rect.adjusted(1, 1, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    p->restore();
}
