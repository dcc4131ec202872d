// Comment bubbles: place, style, outline, text and in-place editing.
#include "main/eval/charts/zrshape.h"

#include "common/controls/colorvalue.h"
#include "main/eval/charts/ovtchart.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cmath>

namespace {

// The in-place editor: Shift+Enter and Escape end the editing, as does losing the focus.
class TZrShapeEditor : public QPlainTextEdit {
public:
    explicit TZrShapeEditor(QWidget* parent) : QPlainTextEdit(parent) {}
    std::function<void()> onEnd;

protected:
    // The press is swallowed so that Shift+Enter inserts no line break; the editing itself ends in
    // keyReleaseEvent.
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ShiftModifier))
            return; // ends on release
        if (e->key() == Qt::Key_Escape)
            return;
        QPlainTextEdit::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        const bool shiftEnter =
            (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ShiftModifier);
        if ((shiftEnter || e->key() == Qt::Key_Escape) && onEnd) {
            onEnd();
            return;
        }
        QPlainTextEdit::keyReleaseEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusOutEvent(e);
        if (onEnd)
            onEnd();
    }
};

} // namespace

TZrShape::TZrShape(TOvTChart* chart) : Chart(chart) {
    Stift = QPen(Qt::black, 1);
    Font.setFamily(QStringLiteral("Arial"));
    Font.setPixelSize(13);
    // Without a chart there is no editor, and SetBearbeiten then returns at once.
    if (chart) {
        auto* editor = new TZrShapeEditor(chart);
        editor->setFrameStyle(QFrame::NoFrame);
        editor->hide();
        editor->onEnd = [this] {
            if (Bearbeitung)
                SetBearbeiten(false);
        };
        editor_ = editor;
    }
}

TZrShape::~TZrShape() {
    if (editor_) {
        // The callback captures this bubble, so it is dropped first: a focus loss during the
        // delete must not call into a bubble that is being destroyed.
        static_cast<TZrShapeEditor*>(editor_)->onEnd = nullptr;
        delete editor_;
    }
}

// Copies place and look only. The text, the fonts and text size, the pixel bounds and the editor
// stay as they are, and GroesseX and GroesseY still belong to the old bounds until the next
// GrenzenSetzen.
void TZrShape::Assign(const TZrShape& q) {
    LinksProzent = q.LinksProzent;
    ObenProzent = q.ObenProzent;
    BreiteProzent = q.BreiteProzent;
    HoeheProzent = q.HoeheProzent;
    Chart = q.Chart;
    EntwurfsRect = q.EntwurfsRect;
    Ausrichtung = q.Ausrichtung;
    Stift = q.Stift;
    Farbe = q.Farbe;
    Stil = q.Stil;
    Shadow = q.Shadow;
    Schattenabstand = q.Schattenabstand;
    Transparent = q.Transparent;
}

// Measures against the plot area kept by the last Anordnen; before the first one its width and
// height are 0 and the percentages stay. With a plot at left 50 and 400 wide, left 90 and width
// 100 give 10 and 25 percent. The pixel bounds are taken in either case, but the next layout
// derives them from the percentages again.
void TZrShape::SetBounds(int left, int top, int width, int height) {
    const QRect& P = plot_;
    if (P.width() != 0 && width > 10) {
        LinksProzent = double(left - P.left()) / P.width() * 100;
        BreiteProzent = double(width) / P.width() * 100;
    }
    if (P.height() != 0 && height > 10) {
        ObenProzent = double(top - P.top()) / P.height() * 100;
        HoeheProzent = double(height) / P.height() * 100;
    }
    GrenzenSetzen(QRect(left, top, width, height));
    if (Chart)
        Chart->update();
}

void TZrShape::SetStyle(int wert) {
    if (wert == Stil)
        return;
    const auto commands = ParseShapeDescription(ShapeDescription(wert));
    if (const TShapeCommand* b = FindShapeCommand(commands, QStringLiteral("BoundsRect"), 4)) {
        const int x = b->numbers[0], y = b->numbers[1], w = b->numbers[2], h = b->numbers[3];
        // In design units, like the polygon points; Umriss scales it to pixels. A design width of
        // 125 gives 5.
        Schattenabstand = w / 25.0;
        // Built from two corners because right() must be exactly x + w: the scale divides by
        // right() and bottom(), and a QRect made from a width would end one unit earlier.
        EntwurfsRect = QRect(QPoint(x, y), QPoint(x + w, y + h));
    }
    Stil = qBound(0, wert, kZrShapeStyleCount - 1);
    if (Chart)
        Chart->update();
}

void TZrShape::SetTransparent(bool wert) {
    if (wert == Transparent)
        return;
    Transparent = wert;
    if (Chart)
        Chart->update();
}

void TZrShape::SetTextProzent(int p) {
    TextProzent = p;
    if (Chart)
        Chart->update();
}

// Changes only the percentages. The pixel bounds follow with the next Anordnen, and no repaint is
// asked for here.
void TZrShape::SetPositionProzent(int links, int oben, int breite, int hoehe) {
    LinksProzent = links / 100.0;
    ObenProzent = oben / 100.0;
    BreiteProzent = breite / 100.0;
    HoeheProzent = hoehe / 100.0;
}

std::array<int, 4> TZrShape::GetPositionProzent() const {
    // Rounded, not truncated: 29 is stored as 0.29, and 0.29 * 100 comes out just below 29 in a
    // double.
    return {qRound(LinksProzent * 100), qRound(ObenProzent * 100), qRound(BreiteProzent * 100),
            qRound(HoeheProzent * 100)};
}

// Position and size are rounded separately. In a plot at left 50 and 400 wide, 10 and 20 percent
// give left 90 and width 80.
QRect TZrShape::BoundsIn(const QRect& P) const {
    const double w = P.width(), h = P.height();
    return QRect(qRound(w / 100 * LinksProzent + P.left()), qRound(h / 100 * ObenProzent + P.top()),
                 qRound(w / 100 * BreiteProzent), qRound(h / 100 * HoeheProzent));
}

void TZrShape::Anordnen(const QRect& plot) {
    // Kept as the base from which SetBounds turns pixels back into percentages, so both must use
    // the same plot area.
    plot_ = plot;
    GrenzenSetzen(BoundsIn(plot));
}

// The design runs from 0 to right() and bottom(), so these, not width() and height(), are the
// divisors: 240 pixels over a right edge of 120 give 2 pixels per unit. An edge of 0 keeps the
// previous scale and avoids a division by zero.
void TZrShape::GrenzenSetzen(const QRect& r) {
    bounds_ = r;
    if (EntwurfsRect.right() > 0)
        GroesseX = double(r.width()) / EntwurfsRect.right();
    if (EntwurfsRect.bottom() > 0)
        GroesseY = double(r.height()) / EntwurfsRect.bottom();
}

// Derives the scale from `r` instead of using GroesseX and GroesseY, because `r` may belong to a
// drawing other than the chart widget's own. With `r` at left 90 and 240 wide and a design right
// edge of 120, x = 30 lands on 30 * 2 + 90 = 150.
QPoint TZrShape::Abbild(const QRect& r, int x, int y) const {
    const double gx = EntwurfsRect.right() > 0 ? double(r.width()) / EntwurfsRect.right() : GroesseX;
    const double gy = EntwurfsRect.bottom() > 0 ? double(r.height()) / EntwurfsRect.bottom() : GroesseY;
    return QPoint(int(std::trunc(x * XSkala * gx + r.left())), int(std::trunc(y * YSkala * gy + r.top())));
}

// Uses the first well-formed polygon of the style and stays empty when there is none, which
// Enthaelt treats as not hit. The shadow is the same polygon moved by Schattenabstand, scaled
// along with the bubble.
QPolygon TZrShape::Umriss(const QRect& r, bool schatten) const {
    QPolygon poly;
    const auto commands = ParseShapeDescription(ShapeDescription(Stil));
    for (const auto& c : commands) {
        if (c.name != QLatin1String("polygon") || !c.ok)
            continue;
        const double gx = EntwurfsRect.right() > 0 ? double(r.width()) / EntwurfsRect.right() : GroesseX;
        const double gy = EntwurfsRect.bottom() > 0 ? double(r.height()) / EntwurfsRect.bottom() : GroesseY;
        const QPoint shift = schatten ? QPoint(int(std::trunc(Schattenabstand * XSkala * gx)),
                                               int(std::trunc(Schattenabstand * YSkala * gy)))
                                      : QPoint();
        for (const QPoint& pt : c.points)
            poly << Abbild(r, pt.x(), pt.y()) + shift;
        break;
    }
    return poly;
}

// Works on the bounds of the last layout for the chart widget. The ellipse style is tested as the
// oval filling these bounds, the others by their polygon.
int TZrShape::Enthaelt(int x, int y) const {
    if (Stil == chsxEllipse) {
        QPainterPath oval;
        oval.addEllipse(QRectF(bounds_));
        return oval.contains(QPointF(x, y)) ? 0 : -1;
    }
    const QPolygon poly = Umriss(bounds_);
    if (poly.isEmpty())
        return -1;
    return poly.containsPoint(QPoint(x, y), Qt::OddEvenFill) ? 0 : -1;
}

// The pairs are fill and outline with blue in the highest byte: 0xE6FFE1 is the default Farbe with
// red E1, green FF and blue E6. The alpha of `fill` is dropped before comparing, so only red,
// green and blue count.
QColor TZrShape::Umrissfarbe(const QColor& fill) {
    static const quint32 paare[8][2] = {{0xE6FFFD, 0x17CEDD}, {0xE1E4FF, 0x231FCB}, {0xFFF4DF, 0xA06000},
                                        {0xE6FFE1, 0x408000}, {0xCEF0FF, 0x008BF2}, {0xFFE1FC, 0xD101A8},
                                        {0xFDFFE6, 0xA39816}, {0xE6E6E6, 0x202020}};
    for (const auto& p : paare)
        if (TColorToQColor(p[0]) == QColor(fill.rgb()))
            return TColorToQColor(p[1]);
    return QColor();
}

// If nine characters of equal width fit, "Hello big world" gives "Hello big" and "world". If only
// eight fit, the cut would fall inside "big", so the piece goes back to the blank before it and
// the result is "Hello", "big", "world". An empty text gives one empty line.
QStringList TZrShape::TextZeilen(const QString& text, const QFontMetrics& fm, int breite) {
    QStringList zeilen;
    QString rest = text;
    const QStringList absaetze = rest.split(QStringLiteral("\r\n"));
    for (QString absatz : absaetze) {
        absatz = absatz.left(10000);
        if (absatz.isEmpty()) {
            zeilen << QString();
            continue;
        }
        while (!absatz.isEmpty()) {
            // The longest beginning that fits, at least one character so that the layout ends.
            int n = 0;
            while (n < absatz.size() && fm.horizontalAdvance(absatz.left(n + 1)) <= breite)
                ++n;
            n = qMax(1, n);
            if (n < absatz.size() && absatz.at(n) != QLatin1Char(' ')) {
                const qsizetype blank = absatz.left(n).lastIndexOf(QLatin1Char(' '));
                // A blank at index 0 is no break, as it would yield an empty line; with no blank
                // at all the word stays cut at `n`.
                if (blank > 0)
                    n = int(blank);
            }
            QString stueck = absatz.left(n);
            if (stueck.startsWith(QLatin1Char(' ')))
                stueck.remove(0, 1);
            if (stueck.endsWith(QLatin1Char(' ')))
                stueck.chop(1);
            zeilen << stueck;
            // Behind the first piece at most 1000 characters of the paragraph are kept; what lies
            // beyond does not appear in the lines.
            absatz = absatz.mid(n).left(1000);
            if (absatz.startsWith(QLatin1Char(' ')))
                absatz.remove(0, 1);
        }
    }
    return zeilen;
}

void TZrShape::Zeichnen(QPainter& p, const QRect& plot, const QRect& zeichenflaeche, bool merken) {
    QRect r = BoundsIn(plot).normalized();
    // Comes before the early return, so that Enthaelt and the editor get current bounds even when
    // nothing is painted.
    if (merken)
        Anordnen(plot);
    if (r.width() < 1 || r.height() < 1 || !r.intersects(zeichenflaeche))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen = Stift;
    const QColor umriss = Umrissfarbe(Farbe);
    const auto commands = ParseShapeDescription(ShapeDescription(Stil));
    QPoint stift;
    // The commands are painted in the order of the description, so later ones cover earlier ones.
    for (const auto& c : commands) {
        if (!c.ok)
            continue;
        if (c.name == QLatin1String("polygon")) {
            if (c.points.isEmpty())
                continue;
            // The shadow goes first so that the filled bubble covers all but its offset edge.
            if (Shadow) {
                p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), pen.widthF()));
                p.setBrush(QColor(0xA0, 0xA0, 0xA0));
                p.drawPolygon(Umriss(r, true));
            }
            // `pen` outlives this command, so lineto strokes that follow take the outline colour
            // as well.
            pen.setColor(umriss.isValid() ? umriss : Stift.color());
            p.setPen(pen);
            p.setBrush(Transparent ? QBrush(Qt::NoBrush) : QBrush(Farbe));
            p.drawPolygon(Umriss(r));
        } else if (c.name == QLatin1String("oval") && c.numbers.size() >= 4) {
            const QRect oval(Abbild(r, c.numbers[0], c.numbers[1]), Abbild(r, c.numbers[2], c.numbers[3]));
            if (Shadow) {
                p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), pen.widthF()));
                p.setBrush(QColor(0xA0, 0xA0, 0xA0));
                p.drawEllipse(oval.translated(20, 20));
            }
            pen.setColor(umriss.isValid() ? umriss : Stift.color());
            p.setPen(pen);
            p.setBrush(Transparent ? QBrush(Qt::NoBrush) : QBrush(Farbe));
            p.drawEllipse(oval);
        } else if (c.name == QLatin1String("moveto") && c.numbers.size() >= 2) {
            // moveto only places the drawing position; each lineto draws from it and moves it on,
            // so several in a row form a chain.
            stift = Abbild(r, c.numbers[0], c.numbers[1]);
        } else if (c.name == QLatin1String("lineto") && c.numbers.size() >= 2) {
            const QPoint ziel = Abbild(r, c.numbers[0], c.numbers[1]);
            p.setPen(pen);
            p.drawLine(stift, ziel);
            stift = ziel;
        } else if (c.name == QLatin1String("textrect") && c.numbers.size() >= 4 && !Bearbeitung) {
            const QPoint a = Abbild(r, c.numbers[0], c.numbers[1]), b = Abbild(r, c.numbers[2], c.numbers[3]);
            QFont f = Font;
            // A 13 pixel font at 150 percent gives 19.5, rounded to 20. The floor of 1 is needed
            // because setPixelSize does not accept 0 or less. SetBearbeiten uses the same formula,
            // so text looks equally large in the editor.
            f.setPixelSize(qMax(1, qRound(Font.pixelSize() * YSkala * TextProzent / 100.0 * Zoom)));
            p.setFont(f);
            p.setPen(Qt::black);
            const QFontMetrics fm(f);
            const int w = b.x() - a.x();
            const int h = fm.boundingRect(QLatin1Char('W')).height() > 0 ? fm.height() : 1;
            int y = a.y();
            bool erste = true;
            for (const QString& zeile : TextZeilen(Lines.join(QStringLiteral("\r\n")), fm, w)) {
                // The first line is drawn even when it is too tall; later ones must fit
                // completely. From 10 to 50 with a line height of 16, lines start at 10 and 26,
                // and a third would end at 58.
                if (!erste && y + h > b.y())
                    break;
                if (!zeile.isEmpty()) {
                    const int tw = fm.horizontalAdvance(zeile);
                    int x = a.x();
                    if (Ausrichtung == 1)
                        x = a.x() + w - tw;
                    else if (Ausrichtung == 2)
                        x = a.x() + (w - tw) / 2;
                    p.drawText(QRect(x, y, tw + 1, h), Qt::AlignLeft | Qt::AlignTop, zeile);
                }
                // Empty lines advance too, which keeps the gaps between paragraphs.
                y += h;
                erste = false;
            }
        }
    }
    p.restore();
}

// Starting needs a style with a text rectangle; otherwise nothing changes. Calling it with true
// during an edit reloads the editor from Lines and drops what was typed. While Bearbeitung is set,
// Zeichnen leaves out the text that the editor shows.
void TZrShape::SetBearbeiten(bool ein) {
    if (!editor_)
        return;
    if (ein) {
        const auto commands = ParseShapeDescription(ShapeDescription(Stil));
        const TShapeCommand* t = FindShapeCommand(commands, QStringLiteral("TextRect"), 4);
        if (!t)
            return;
        Bearbeitung = true;
        const int a = qRound(t->numbers[0] * XSkala), b = qRound(t->numbers[1] * YSkala);
        const int c = qRound(t->numbers[2] * XSkala), d = qRound(t->numbers[3] * YSkala);
        // Placed with the scale of the last layout, plus a margin of 2 pixels on each side: a text
        // rectangle from 10 to 110 at scale 2 gives a width of 204.
        editor_->setGeometry(Left() + int(std::trunc(a * GroesseX)) - 2, Top() + int(std::trunc(b * GroesseY)) - 2,
                             int(std::trunc((c - a) * GroesseX)) + 4, int(std::trunc((d - b) * GroesseY)) + 4);
        QFont f = Font;
        f.setPixelSize(qMax(1, qRound(Font.pixelSize() * YSkala * TextProzent / 100.0 * Zoom)));
        editor_->setFont(f);
        editor_->setPlainText(Lines.join(QLatin1Char('\n')));
        QTextBlockFormat format;
        format.setAlignment(Ausrichtung == 1 ? Qt::AlignRight : Ausrichtung == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        QTextCursor all(editor_->document());
        all.select(QTextCursor::Document);
        all.mergeBlockFormat(format);
        editor_->show();
        editor_->raise();
        editor_->setFocus();
        editor_->moveCursor(QTextCursor::Start);
    } else {
        if (!Bearbeitung)
            return;
        // Cleared before hide(), because hiding the focused editor makes it lose the focus and
        // calls onEnd again; the flag stops that second call.
        Bearbeitung = false;
        NachEditor();
        editor_->hide();
        if (Chart)
            Chart->update();
    }
}

// The whole text becomes a single entry of Lines, with CR LF between paragraphs because TextZeilen
// splits there: "A" and "B" on two lines are stored as one string.
void TZrShape::NachEditor() {
    QString text = editor_->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    Lines = QStringList{text};
}
