// Table series: layout, sheet, headers and cells.
#include "main/eval/charts/tableseries.h"

#include "platform/chart/chart.h"

#include <QFontMetrics>
#include <cmath>

// Draws a table as a set of chart series, each series being one value column. The series with
// Spalte 1 comes first: it computes the layout and paints the sheet, headers, row labels, titles
// and totals. The series after it add only their own cells, using the layout that the first one
// left in a shared object. When the plot has no room, that layout is marked invalid and the later
// columns draw nothing either.
void TCustomTableSeries::SetChartDekor(TChart& chart, bool wert) {
    chart.legend.visible = wert;
    chart.frameVisible = wert;
    chart.walls.backSolid = wert;
}

TTableLayout& TTableSeries::Layout() {
    // One object for all table series, so a column relies on column 1 of the same table having
    // been drawn last.
    static TTableLayout layout;
    return layout;
}

TTableSeries::TTableSeries() {
    for (QFont* f : {&CellFont, &LeftFont, &TopFont}) {
        f->setFamily(QStringLiteral("Times New Roman"));
        f->setPointSize(14);
    }
    BottomFont.setFamily(QStringLiteral("Arial"));
    BottomFont.setPointSize(8);
    showInLegend = false;
}

QString TTableSeries::CellText(double value, const QLocale& locale) const {
    // Values this large stand for an empty cell, not for a number.
    if (value >= 1e301)
        return QString();
    if (inProzent)
        return locale.toString(value, 'f', 1) + QLatin1Char('%');
    QString text = locale.toString(value, 'f', qBound(0, Nachkommastellen, 10));
    // Only the decimal sign is kept: in a German locale 1234.5 with one decimal gives "1234,5",
    // not "1.234,5".
    text.remove(locale.groupSeparator());
    return text;
}

namespace {

QFont Sized(const QFont& font, double factor) {
    QFont f = font;
    // Cuts to whole points, whereas Rounded rounds: 14 points times 0.75 is 10.5, which gives 10
    // here and 11 there. Neither goes below 1 point, as Qt refuses sizes of 0 or less.
    f.setPointSizeF(qMax(1.0, std::trunc(font.pointSizeF() * factor)));
    return f;
}

QFont Rounded(const QFont& font, double factor) {
    QFont f = font;
    f.setPointSizeF(qMax(1.0, double(qRound(font.pointSizeF() * factor))));
    return f;
}

} // namespace

// Finds the table's natural size at scale 1, then the largest scale that fits both directions, and
// centres the result. The layout counts as invalid until the end, so an early return leaves
// nothing to draw.
void TTableSeries::Berechnen(int wb, int hb) const {
    TTableLayout& L = Layout();
    L.gueltig = false;
    L.KopfFaktor = 1;
    L.Spaltenbreite = 80;
    L.Zeilenhoehe = 24;
    L.KopfHoehe = 24;
    // The margin on each side is a fifteenth of the plot.
    const int rl = wb / 15, rt = hb / 15;
    const QFontMetrics top(Rounded(TopFont, L.TopFP));
    const int b = top.horizontalAdvance(QStringLiteral(" 100.0% "));
    int d = b;
    for (int c = 1; c < HeadLine.size(); ++c)
        d = qMax(d, top.horizontalAdvance(HeadLine[c]));
    const QFontMetrics left(Rounded(LeftFont, L.LeftFP));
    int f = HeadLine.isEmpty() ? 0 : left.horizontalAdvance(HeadLine[0]);
    for (int i = 0; i < count(); ++i)
        f = qMax(f, left.horizontalAdvance(label(i)));
    L.LabelBreite = f + 10;
    d += 10;
    // Without headers the columns still share the width by the number of value columns.
    const int teiler = qMax(1, int(HeadLine.size()) > 0 ? int(HeadLine.size()) : Spalten + 1);
    // Columns get the width of the widest header if that fits; otherwise they share what is left,
    // but never go below the width of " 100.0% ".
    if (d * teiler + L.LabelBreite < wb - 2 * rl)
        L.Spaltenbreite = d;
    else
        L.Spaltenbreite = qMax(b, int(std::trunc(double(wb - 2 * rl - L.LabelBreite) / teiler)));
    // With 10 rows the height is 11 * 24 + 24 = 288. In a plot 600 high the margins take 80, so
    // the height allows a scale of 520 / 288, about 1.8; the smaller of this and the width's scale
    // is used.
    const double E = (count() + 1) * L.Zeilenhoehe + L.KopfHoehe;
    const double F = (hb - 2 * rt) / E;
    const double G = Spalten * L.Spaltenbreite + L.LabelBreite;
    const double H = (wb - 2 * rl) / G;
    const double J = qMin(F, H);
    // Written as a negation so that a NaN would be caught too.
    if (!(J > 0) || wb <= 0 || hb <= 0)
        return; // no room: nothing is drawn
    L.Skala = J;
    L.Spaltenbreite = int(std::trunc(L.Spaltenbreite * J));
    L.LabelBreite = int(std::trunc(J * L.LabelBreite));
    L.Zeilenhoehe = int(std::trunc(J * 24 * L.LeftFP));
    L.KopfHoehe = int(std::trunc(J * 24 * L.TopFP));
    L.VersatzX = int(std::trunc((wb - 2 * rl - G * J) / 2)) + rl;
    L.VersatzY = int(std::trunc((hb - 2 * rt - E * J) / 2)) + rt;
    L.KopfWinkel = 0;
    // Headers too wide for the scaled column first shrink to 10/13 and, if that is not enough,
    // turn by 45 degrees. With d = 130, a column of 110 shrinks them and one of 90 turns them.
    if (L.Spaltenbreite < d) {
        L.KopfFaktor = 10.0 / 13;
        if (L.Spaltenbreite < d * 10.0 / 13) {
            L.KopfWinkel = 45;
            L.KopfFaktor = 1;
            // Slanted headers need height above the table. If it is short they shrink as well, and
            // the table may move down by a third of the space below it.
            if (L.VersatzY * 1.3 < d) {
                L.KopfFaktor = 1 / 1.3;
                const int unten = hb - (L.VersatzY + L.KopfHoehe + (count() + 1) * L.Zeilenhoehe);
                if (L.VersatzY * 1.2 < d / 1.3 && hb / 12 < unten)
                    L.VersatzY += unten / 3;
            }
        }
    }
    // From here on the factor contains the scale, so the header font is not multiplied by Skala
    // again.
    L.KopfFaktor *= J;
    L.gueltig = L.Spaltenbreite > 0 && L.Zeilenhoehe > 0;
}

namespace {

// Draws a text into a cell: 3 pixels above the bottom, 5 pixels in from the side.
void CellOut(QPainter& p, const QRect& cell, const QString& text, bool rechts) {
    const QFontMetrics fm(p.font());
    const int w = fm.horizontalAdvance(text);
    const int y = cell.bottom() - fm.height() - 3;
    const int x = rechts ? cell.right() - 5 - w : cell.left() + 5;
    // The extra pixel of width gives the last character some room.
    p.drawText(QRect(x, y, w + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace

void TTableSeries::drawBackground(TChartCanvas& canvas) const {
    QPainter& p = *canvas.painter;
    const QRect& B = Bereich_;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x80, 0x80, 0x80));
    // The grey shadow comes first; the white sheet, 10 pixels further up and left, then leaves
    // only its right and bottom edges visible.
    p.drawRect(QRect(QPoint(B.left() + 20, B.top() + 20), QPoint(B.right() - 10, B.bottom() - 10)));
    p.setPen(QPen(Qt::black));
    p.setBrush(Qt::white);
    p.drawRect(QRect(QPoint(B.left() + 10, B.top() + 10), QPoint(B.right() - 20, B.bottom() - 20)));
}

void TTableSeries::draw(TChartCanvas& canvas) {
    QPainter& p = *canvas.painter;
    // A reference, so the values computed by Berechnen below are seen here.
    const TTableLayout& L = Layout();
    Bereich_ = canvas.plot;
    if (Spalte == 1) {
        Berechnen(Bereich_.width(), Bereich_.height());
        if (!L.gueltig)
            return;
        drawBackground(canvas);
    }
    if (!L.gueltig)
        return;
    // The sheet less 2 pixels on each side; it clips the texts that could run past the edge.
    const QRect innen(QPoint(Bereich_.left() + 12, Bereich_.top() + 12),
                      QPoint(Bereich_.right() - 22, Bereich_.bottom() - 22));
    // Gives the left edge of the label column for 1. A value column begins LabelBreite further
    // right, which callers add themselves.
    auto xPos = [&](int spalte) { return Bereich_.left() + L.VersatzX + (spalte - 1) * L.Spaltenbreite; };
    auto yPos = [&](int i) { return Bereich_.top() + L.VersatzY + L.KopfHoehe + i * L.Zeilenhoehe; };
    const QFont cellFont = Sized(CellFont, L.Skala * L.InnerFP);
    p.setPen(Qt::black);
    if (Spalte == 1) {
        // Header row above row 0.
        p.setFont(Sized(TopFont, L.KopfFaktor * L.TopFP));
        for (int c = 0; c < HeadLine.size(); ++c) {
            const int x = c == 0 ? xPos(1) : xPos(1) + L.LabelBreite + (c - 1) * L.Spaltenbreite;
            const QRect cell(x, yPos(0) - L.Zeilenhoehe, c == 0 ? L.LabelBreite : L.Spaltenbreite, L.Zeilenhoehe);
            if (c >= 1 && Spalten > 1 && L.KopfWinkel != 0) {
                // Saving and restoring keeps the clipping and the rotation away from the cells
                // drawn next.
                p.save();
                p.setClipRect(innen);
                const QFontMetrics fm(p.font());
                // The origin moves to the cell's lower right first, so that the text turns about
                // its own start and rises to the right.
                p.translate(cell.right() - fm.height(), cell.bottom() - 3);
                p.rotate(-L.KopfWinkel);
                p.drawText(0, 0, HeadLine[c]);
                p.restore();
            } else {
                CellOut(p, cell, HeadLine[c], c >= 1);
            }
        }
        // Label column.
        p.setFont(Sized(LeftFont, L.Skala * L.LeftFP));
        for (int i = 0; i < count(); ++i) {
            const QRect cell(xPos(1), yPos(i), L.LabelBreite, L.Zeilenhoehe);
            CellOut(p, cell, label(i), false);
            // Rules above the first and the last row; the last row also takes the entries of
            // SumRow.
            if (i == 0 || i == count() - 1)
                p.drawLine(cell.topLeft(), cell.topRight());
        }
        if (!BottomTitle.isEmpty()) {
            p.save();
            p.setClipRect(innen);
            p.setFont(Sized(BottomFont, L.Skala * L.LeftFP * 0.75));
            const int h = QFontMetrics(p.font()).height();
            p.drawText(QPoint(innen.left() + h, innen.bottom() - 2 * h + QFontMetrics(p.font()).ascent()), BottomTitle);
            p.restore();
        }
        if (Spalten > 1) {
            p.setFont(cellFont);
            if (!LeftHeader.isEmpty()) {
                const QString text = LeftHeader.endsWith(QLatin1String("\r\n")) ? LeftHeader.chopped(2) : LeftHeader;
                const int w = QFontMetrics(p.font()).horizontalAdvance(text);
                p.save();
                p.setClipRect(innen);
                // The text will run upwards, so it starts half of the spare height above the
                // bottom and ends up centred.
                p.translate(innen.left() + 5 + QFontMetrics(p.font()).ascent(), innen.bottom() - (innen.height() - w) / 2);
                p.rotate(-90);
                p.drawText(0, 0, text);
                p.restore();
            }
            for (int c = 1; c < SumRow.size(); ++c) {
                const QRect cell(xPos(1) + L.LabelBreite + (c - 1) * L.Spaltenbreite, yPos(qMax(0, count() - 1)),
                                 L.Spaltenbreite, L.Zeilenhoehe);
                CellOut(p, cell, SumRow[c], true);
            }
            for (int i = 0; i < count() && i < SumCol.size(); ++i) {
                // The right edge of the last value column, to which the row totals are aligned.
                const int right = xPos(Spalten) + L.LabelBreite + L.Spaltenbreite;
                CellOut(p, QRect(right - L.LabelBreite, yPos(i), L.LabelBreite, L.Zeilenhoehe), SumCol[i], true);
            }
        }
    }
    // The value cells of this column.
    p.setFont(cellFont);
    for (int i = 0; i < count(); ++i) {
        const QColor c = pointColor(i);
        // A fully transparent point leaves its cell out altogether: no text, no lines and no hit
        // area.
        if (c.alpha() == 0)
            continue;
        const QRect cell(xPos(Spalte) + L.LabelBreite, yPos(i), L.Spaltenbreite, L.Zeilenhoehe);
        p.setPen(Qt::black);
        CellOut(p, cell, CellText(y(i), canvas.locale), true);
        if (Spalte == 1 || Spalte == Spalten)
            p.drawLine(cell.topLeft(), cell.bottomLeft());
        if (i == 0 || i == count() - 1)
            p.drawLine(cell.topLeft(), cell.topRight());
        QPainterPath hit;
        hit.addRect(cell);
        // Registers the whole cell, not just its text, under this series and row.
        canvas.addHit(this, i, hit);
    }
}
