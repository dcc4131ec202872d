// Text frame: line breaking, graphic lines, column balancing and the drawing of kept lines with
// their inline markup.
#include "common/layout/textframe.h"

#include "common/base/htmlurl.h"

#include <algorithm>
#include <cmath>

namespace {
// Breaks marked-up text into lines for one column, collects them with rules, spaces and pictures,
// and draws them later. MakeFrame sets up the column; text then runs through fuellen, ZeileFuellen
// and StueckAbtrennen into the open line fAktZ, which ZeileAnhaengen moves to fZeilen, while
// graphics get there through element. A full column is reported to the caller, who can take lines
// back with Zuruecknehmen or mark the last one to keep. OutPutFrame spreads spare height, draws up
// to that mark and empties the list. Bold, size and hanging state live in members during drawing,
// so lines must be drawn in order.
const QString kSample = QStringLiteral("EinÜgemoschter WextDMustExtrasG");

bool IstZeilenende(QChar c) { return c == Steuer::Ende || c == QChar(10) || c == QChar(13); }

// HtmlToFolieText, skipped for the plain texts it would leave as they are (no tag, no entity and
// none of the private characters it uses to protect "<>", "< >" and "<->").
QString FolieText(const QString& s) {
    for (const QChar c : s)
        if (c == QLatin1Char('<') || c == QLatin1Char('&') || (c.unicode() >= 0xE000 && c.unicode() <= 0xE002))
            return HtmlToFolieText(s);
    return s;
}
} // namespace

int TFontList::GetFontNr(const TCanvas& canvas) {
    for (int i = Count() - 1; i >= 0; --i)
        if (fFonts[static_cast<size_t>(i)].Font == canvas.Font)
            return i;
    TExtFont e;
    e.Font = canvas.Font;
    // The sample has 31 characters, so this is the average width of one character, from which
    // StueckAbtrennen makes its first guess at a line's length.
    e.Width = canvas.TextWidth(kSample) / 31.0;
    fFonts.push_back(e);
    return Count() - 1;
}

TTextFrame::TTextFrame() { AttributeAus(); }

QString TTextFrame::OhneCodes(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A caret takes the character after it along, so "^fTitel^f" becomes "Titel". CodeAnwenden
        // also consumes two characters for whatever code, which keeps measured and drawn widths in
        // step.
        if (c == QLatin1Char('^')) {
            ++i;
            continue;
        }
        if (c.unicode() < 32 || c == Steuer::Kasten)
            continue;
        out += c;
    }
    return out;
}

int TTextFrame::breiteOhneCodes(QStringView s) const {
    if (!fCanvas)
        return 0;
    // Text without codes is measured directly, which saves building a stripped copy.
    const bool codes = std::any_of(s.cbegin(), s.cend(), [](QChar c) {
        return c == QLatin1Char('^') || c.unicode() < 32 || c == Steuer::Kasten;
    });
    return codes ? fCanvas->TextWidth(OhneCodes(s.toString())) : fCanvas->TextWidth(s);
}

int TTextFrame::Zeilenhoehe() const {
    int h = fCanvas ? fCanvas->Font.Height : 20;
    // A negative font height is turned into a line height by adding a fifth: -20 gives 24.
    // Positive heights are taken as they are.
    if (h < 0)
        h = RundeGerade(std::abs(h) * 1.2);
    // While a continuation indent is in force, the percentage for line spacing is left out.
    if (fEinzugBreite > 0)
        return h;
    return RundeGerade(h * (fItemSection ? fItemDistanz : fZeilenDistanz) / 100.0);
}

int TTextFrame::Ueberhang() const {
    for (auto it = fZeilen.rbegin(); it != fZeilen.rend(); ++it) {
        // Lines set without moving down (boxes' placeholders) carry no letters of their own.
        if (it->Element != TGrafikElement::noGraphic || !it->mitVorschub || it->FontNr < 0 ||
            it->FontNr >= fFontList.Count())
            continue;
        // A canvas of its own does the measuring, so the font of fCanvas stays untouched. With the
        // line's top at 100, a text height of 23 and the position at 120, the letters reach 3
        // below it.
        TCanvas mass;
        mass.Font = fFontList.FontAt(it->FontNr);
        return qMax(0, it->r.Top + mass.TextHeight() - fAktPos.y());
    }
    return 0;
}

void TTextFrame::AttributeAus() {
    fMarkup = TMarkup();
    if (fCanvas) {
        fCanvas->Font.Bold = false;
        fCanvas->Font.Italic = false;
        fCanvas->Font.Underline = false;
    }
    // Filling and drawing happen at different times. The flag marks the next appended line, so
    // that ZeileZeichnen resets the attributes at the same place in the text.
    fBereichsstart = true;
}

void TTextFrame::neueAktZeile() {
    fAktZ = TZeile();
    fAktZ.r.Left = fMargins.Left;
    fHatAktZ = true;
}

void TTextFrame::MakeFrame(const TRect& r) {
    fItemSection = false;
    fZeilen.clear();
    fSpalte = r;
    fMargins = r;
    SetAktPos(QPoint(r.Left, r.Top));
    fIndentLeft = 0;
    fIndentRight = 0;
    if (fCanvas) {
        fCanvas->Font = TLayoutFont();
        fCanvas->Font.Name = QStringLiteral("Arial");
        fCanvas->Font.Height = 20;
        fAktFont = fFontList.GetFontNr(*fCanvas);
        fCharBreite = fFontList.CharWidth(fAktFont);
    }
    // A line already started stays in use, but its left edge, tab stops and graphic kind belonged
    // to the old column.
    if (fHatAktZ) {
        fAktZ.r.Left = fMargins.Left;
        fAktZ.tabs.clear();
        fAktZ.filled = false;
        fAktZ.Element = TGrafikElement::noGraphic;
        fAktZ.Mark = 0;
        fAktZ.verAdjust = TColAdjust::caParagraphs;
        fAktZ.expandable = false;
    }
    fMarkLast = -1;
    fIsHanging = false;
    // Balancing is off for a new column until a kind is set after this call.
    fFrameColAdjust = TColAdjust::canoAdjust;
    fAktColAdjust = TColAdjust::caParagraphs;
    fEinzugBreite = 0;
    fExtraEinzug = 0;
}

void TTextFrame::SetIndentLeft(int v) {
    if (v == fIndentLeft)
        return;
    // The old indent is taken out before the new one goes in, so indents replace each other: a
    // margin of 120 with indent 20 becomes 150 with indent 50.
    fMargins.Left = fMargins.Left - fIndentLeft + v;
    fIndentLeft = v;
    fAktZ.r.Left = fMargins.Left;
}

void TTextFrame::SetIndentright(int v) {
    if (v == fIndentRight)
        return;
    fMargins.Right = fMargins.Right + fIndentRight - v;
    fIndentRight = v;
    fAktZ.r.Right = fMargins.Right;
}

int TTextFrame::FillFrame(const QString& s, const QColor& bg, bool last) { return fuellen(s, bg, last, true); }

// The text is set without moving down, so whatever follows starts at the same height. The line is
// ended whatever the third argument says.
int TTextFrame::FillFrameK(const QString& s, const QColor& bg, bool) { return fuellen(s, bg, true, false); }

int TTextFrame::fuellen(QString s, const QColor& bg, bool last, bool vorschub) {
    s.replace(QLatin1String("^m"), QString(QChar(13)));
    s = FolieText(s);
    // Empty text still gets an end mark, so it closes an open line or yields a blank one.
    if (s.isEmpty())
        last = true;
    fMargins.Left = fSpalte.Left + fIndentLeft;
    fMargins.Right = fSpalte.Right - fIndentRight;
    // Text that is not the last and ends in a space or a hanging mark gets no end mark. Its line
    // stays open and the next call continues behind it; other text ends its line here.
    if (last)
        s += Steuer::Ende;
    else if (!(s.endsWith(QLatin1Char(' ')) || s.endsWith(Steuer::Haengen) || s.endsWith(Steuer::HaengenAus)))
        s += Steuer::Ende;
    if (!fHatAktZ)
        neueAktZeile();
    fAktZ.aktbgcolor = bg;
    if (fCanvas)
        fAktZ.FontNr = fFontList.GetFontNr(*fCanvas);
    // A continuation indent set by "^1" does not outlast the call that contained it.
    fEinzugBreite = 0;
    fExtraEinzug = 0;
    int result = 0;
    do {
        // Closing an open line without adding text: what it holds is taken back and cut anew from
        // the left margin.
        if (s.size() == 1 && s.at(0) == Steuer::Ende && !fAktZ.txt.isEmpty()) {
            s = fAktZ.txt + QChar(13) + QChar(10);
            fAktZ.txt.clear();
            fAktPos.setX(fMargins.Left);
        }
        result = ZeileFuellen(s, vorschub);
        if (vorschub) {
            fMitKasten = fAktZ.txt.contains(Steuer::Kasten);
            if (fMitKasten)
                fKastenstart.setY(fAktZ.r.Bottom);
        }
        if (fAktZ.filled) {
            if (!vorschub)
                fAktZ.mitVorschub = false;
            fAktZ.expandable = fExpandableState;
            ZeileAnhaengen();
            // Just the first line of a paragraph keeps the flag, so balancing puts extra height
            // between paragraphs and not between their lines.
            if (fAktColAdjust == TColAdjust::caParagraphs)
                fExpandableState = false;
            // The box becomes an entry of its own right behind its text line. Drawing relies on
            // that order, because the text line supplies the box's position.
            if (vorschub && fMitKasten) {
                extrasrect(1);
                fExtraStart.setY(fKastenstart.y());
            }
        }
    } while (!s.isEmpty() && result == 0);
    return result;
}

int TTextFrame::ZeileFuellen(QString& s, bool vorschub) {
    const int y = fAktPos.y();
    // A result of 1 leaves s uncut and stops the loop in fuellen; lines appended before it stay in
    // the list. With the bottom at 800 and a height of 24, a line at 775 still fits and one at 776
    // does not.
    if (Zeilenhoehe() + y >= fSpalte.Bottom)
        return 1;
    const int avail = fMargins.Right - fAktPos.x() - fEinzugBreite;
    if (avail <= 20)
        return 1;
    const QString p = StueckAbtrennen(s, avail);
    if (!p.isEmpty()) {
        // "^1" and "^0" set the indent of continuation lines; the later code in the piece wins.
        const qsizetype an = p.lastIndexOf(QLatin1String("^1"));
        const qsizetype aus = p.lastIndexOf(QLatin1String("^0"));
        // The indent applies from the next line on, since ZeileAnhaengen adds it to the left edge
        // of the line after this one. The line holding "^1" keeps its own left edge, but already
        // loses the spacing percentage in Zeilenhoehe.
        if (an >= 0 || aus >= 0) {
            fExtraEinzug = aus > an ? 2 : 1;
            fEinzugBreite = an > aus ? fItemEinzug : 0;
        }
        fAktZ.txt += p;
        const bool umbruch = IstZeilenende(p.back());
        // Text left over or an end mark closes the line. Otherwise it stays open and the position
        // moves right by the width of the piece.
        if (!s.isEmpty() || umbruch) {
            ZeileBeenden(vorschub);
            if (umbruch)
                fAktZ.txt.chop(1);
        } else {
            fAktPos.setX(fAktPos.x() + breiteOhneCodes(p));
        }
    } else if (!s.isEmpty()) {
        // The next word does not fit behind the text already on this line. The line ends as it is
        // and fuellen tries the word again from the left margin.
        ZeileBeenden(vorschub);
    }
    return 0;
}

QString TTextFrame::StueckAbtrennen(QString& s, int avail) {
    const int L = static_cast<int>(s.size());
    const int k = static_cast<int>(s.indexOf(QChar(13))) + 1;
    // First guess: 400 of width at 10 per character gives 40 characters, lengthened to the next
    // space so that no word is split. From here on the piece can only get shorter.
    int n = fCharBreite > 0 ? RundeGerade(avail / fCharBreite) : L;
    if (n < 1)
        n = 1;
    if (n >= L)
        n = L;
    else
        while (s.at(n - 1) != QLatin1Char(' ') && n < L)
            ++n;
    // A carriage return inside the guess ends the piece and is included in it, so ZeileFuellen
    // sees the line end.
    if (k > 0 && k < n)
        n = k;
    const bool alterFett = fCanvas ? fCanvas->Font.Bold : false;
    // If bold occurs anywhere in the rest, all of it is measured in bold. Bold letters are usually
    // wider, so the estimate errs towards shorter lines; the old weight is restored after
    // measuring.
    if (fCanvas && (s.contains(QLatin1String("^f")) || s.contains(QLatin1String("<b>"))))
        fCanvas->Font.Bold = true;
    const int x = fAktPos.x();
    const int limit = fMargins.Right - 60;
    auto w = [&](int c) { return breiteOhneCodes(QStringView(s).left(c)) + x; };
    int c = n;
    if (w(c) >= limit) {
        for (;;) {
            // Stepping back first leaves the break that was just too wide. "Haus-Nr. 5 " is tried
            // as "Haus-Nr. " and then as "Haus-", since a line may break after a space or a
            // hyphen.
            --c;
            while (c > 0 && s.at(c - 1) != QLatin1Char(' ') && s.at(c - 1) != QLatin1Char('-'))
                --c;
            // A single word too long for an empty line is cut between characters. Taking at least
            // one guarantees progress; an empty piece here would keep fuellen looping on the same
            // word.
            if (c == 0 && x == fMargins.Left) {
                // The longest prefix that fits, at least one character (widths grow with length).
                int lo = 1, hi = n;
                while (lo < hi) {
                    const int mid = (lo + hi + 1) / 2;
                    if (w(mid) < limit)
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                c = lo;
                break;
            }
            if (c == 0 || w(c) < limit)
                break;
        }
    }
    if (fCanvas)
        fCanvas->Font.Bold = alterFett;
    // An empty piece tells ZeileFuellen to end the line and try again below.
    if (c <= 0)
        return {};
    const QString piece = s.left(c);
    if (piece.contains(Steuer::Kasten))
        fExtraStart.setX(breiteOhneCodes(piece) + x + 20);
    s = s.mid(c); // the rest is kept whole
    return piece;
}

void TTextFrame::ZeileBeenden(bool vorschub) {
    const int y = fAktPos.y();
    const int h = Zeilenhoehe();
    fAktZ.filled = true;
    fAktZ.r.Right = fMargins.Right;
    fAktZ.r.Top = y;
    if (fCanvas)
        fAktZ.FontNr = fFontList.GetFontNr(*fCanvas);
    // For text, Bottom lies above the line's top and is not its lower edge; SpaltenAusgleichen
    // uses Top plus hoehe instead.
    fAktZ.r.Bottom = y - 1;
    fAktZ.hoehe = h;
    SetAktPos(QPoint(fMargins.Left, vorschub ? y + h : y));
}

void TTextFrame::ZeileAnhaengen() {
    fAktZ.align = fTextAlign;
    fAktZ.filled = true;
    fAktZ.neuerBereich = fBereichsstart;
    fBereichsstart = false;
    // Font number and tab stops pass on to the next line, so wrapped text keeps its columns.
    const int fontNr = fAktZ.FontNr;
    const QList<TTab> tabs = fAktZ.tabs;
    fZeilen.push_back(fAktZ);
    fAktZ = TZeile();
    fAktZ.r.Left = fMargins.Left + (fExtraEinzug > 0 ? fEinzugBreite : 0);
    fAktZ.FontNr = fontNr;
    fAktZ.tabs = tabs;
    fHatAktZ = true;
}

bool TTextFrame::element(TGrafikElement e, const TRect& r, int fontNr, int neuY, bool expandable, bool setExpandable) {
    if (!fHatAktZ)
        neueAktZeile();
    fAktZ.Element = e;
    fAktZ.r = r;
    // For rules and boxes this field holds the pen width, not a font number.
    fAktZ.FontNr = fontNr;
    if (setExpandable)
        fAktZ.expandable = expandable;
    fAktZ.filled = true;
    // A box is laid over its text line, so it neither moves the position nor reports a full
    // column.
    if (e == TGrafikElement::LineRect) {
        fAktZ.r.Bottom = r.Top;
        ZeileAnhaengen();
        return false;
    }
    fAktZ.r.Bottom = neuY - 1;
    SetAktPos(QPoint(fMargins.Left, neuY));
    ZeileAnhaengen();
    // The entry is already in the list when this reports that the column is overfull, so a caller
    // who does not want it there must take it back.
    return neuY > fSpalte.Bottom;
}

bool TTextFrame::HorLine(int width) {
    // At position 100 with width 2 the rule lies at 103 and filling goes on at 108.
    const int top = fFillPos + 3;
    return element(TGrafikElement::LineHor, TRect{fSpalte.Left, top, fSpalte.Right, 0}, width, fFillPos + width + 6, true, true);
}

bool TTextFrame::VerSpace(int percent) {
    // The percentage refers to the current line height: 50 at a height of 24 moves down by 12.
    const int y = fFillPos + RundeGerade(Zeilenhoehe() / 100.0 * percent);
    return element(TGrafikElement::SpaceVer, TRect{fMargins.Left, y, fSpalte.Right, 0}, fAktZ.FontNr, y, false, false);
}

bool TTextFrame::VerPlus(int pix) {
    const int y = fFillPos + pix;
    return element(TGrafikElement::SpaceVer, TRect{fMargins.Left, y, fSpalte.Right, 0}, fAktZ.FontNr, y, false, false);
}

bool TTextFrame::Schreiblinie(int einzug, int width) {
    // The plain font height counts here, without the line spacing. With height 20, position 100
    // and width 1 the rule lies at 125 and filling goes on at 131.
    const int fh = fCanvas ? std::abs(fCanvas->Font.Height) : 20;
    const int top = fFillPos + fh + 5;
    return element(TGrafikElement::LineHor, TRect{fMargins.Left + einzug, top, fSpalte.Right, 0}, width, top + width + 5, false, false);
}

bool TTextFrame::extrasrect(int width) {
    return element(TGrafikElement::LineRect, TRect{fKastenstart.x(), fKastenstart.y(), fSpalte.Right, 0}, width, 0, false, true);
}

bool TTextFrame::BildEinfuegen(const QImage& bild) {
    const int top = fFillPos;
    const bool voll = element(TGrafikElement::SpaceVer, TRect{fMargins.Left, top, fSpalte.Right, 0}, fAktZ.FontNr,
                              top + bild.height(), false, false);
    // element has already appended the entry and begun a new open line, so the picture is attached
    // to the last entry of the list.
    fZeilen.back().bild = std::make_shared<QImage>(bild);
    fZeilen.back().r.Top = top;
    return voll;
}

void TTextFrame::MarkLastLine() { MarkLine(zeilencount() - 1); }

void TTextFrame::MarkLine(int index) {
    // At most one line carries the mark. An index outside the list just removes it, and
    // OutPutFrame then keeps all lines.
    if (fMarkLast >= 0 && fMarkLast < zeilencount())
        fZeilen[static_cast<size_t>(fMarkLast)].Mark = 0;
    fMarkLast = -1;
    if (index >= 0 && index < zeilencount()) {
        fZeilen[static_cast<size_t>(index)].Mark = 1;
        fMarkLast = index;
    }
}

void TTextFrame::Zuruecknehmen(int behalten, QPoint pos) {
    // behalten is the index of the last line to stay: 6 leaves seven lines, -1 leaves none. Text
    // in the open line is dropped as well, and the caller supplies the position that belongs to
    // the kept state.
    while (zeilencount() - 1 > behalten)
        fZeilen.pop_back();
    if (fMarkLast > behalten)
        fMarkLast = -1;
    MarkLine(behalten);
    neueAktZeile();
    fEinzugBreite = 0;
    fExtraEinzug = 0;
    SetAktPos(pos);
}

int TTextFrame::SetTab(int value) {
    // The value counts from the left margin, while the stored and returned position is absolute.
    // Stops belong to the open line, so they must be set before its text is filled.
    const int pos = fMargins.Left + value;
    if (!fHatAktZ)
        neueAktZeile();
    fAktZ.tabs.append(TTab(pos));
    return pos;
}

int TTextFrame::GetTabPos(int i) const { return i >= 0 && i < fAktZ.tabs.size() ? fAktZ.tabs.at(i).TabPos : 0; }

void TTextFrame::SpaltenAusgleichen() {
    if (!fSpaltenAusgleich || fMarkLast < 0)
        return;
    int count = 0;
    if (fFrameColAdjust == TColAdjust::caParagraphs) {
        for (int i = 0; i <= fMarkLast; ++i)
            if (fZeilen[static_cast<size_t>(i)].expandable)
                ++count;
    } else {
        // For the other kinds the divisor is the number of gaps between the kept lines, though the
        // loop below still adds height just at lines flagged expandable.
        count = fMarkLast;
    }
    if (count <= 0)
        return; // nothing to spread over
    // Spare height below the lower edge of the last kept line (a text line ends a line height
    // below its top, so stretching never pushes text below the column).
    const TZeile& m = fZeilen[static_cast<size_t>(fMarkLast)];
    const int unten = m.Element == TGrafikElement::noGraphic ? m.r.Top + m.hoehe : m.r.Bottom;
    const int gap = fSpalte.Bottom - unten;
    // A column with a quarter of the bottom coordinate or more to spare is left as it is: with the
    // bottom at 800, gaps from 1 to 199 are spread.
    if (!(gap > 0 && gap < fSpalte.Bottom / 4))
        return;
    // A gap of 22 over 4 places gives steps of 5 and a rest of 2, so the flagged lines move by 5,
    // 10, 15 and 17. The cap of 8 keeps spacing modest: a gap of 50 gives 8, 16, 24 and 26.
    int step = qMin(gap / count, 8);
    const int rest = qMin(gap % count, step);
    int sum = 0, k = 0;
    for (int i = 0; i <= fMarkLast; ++i) {
        TZeile& z = fZeilen[static_cast<size_t>(i)];
        if (z.expandable) {
            ++k;
            if (k == count)
                step = rest;
            sum += step;
            z.expandable = false;
        }
        // Lines without the flag move along by the sum so far. Top alone is shifted, because
        // drawing takes its heights from there.
        z.r.Top += sum;
        if (fPositionsliste)
            fPositionsliste->append(QLatin1String("p;") + QString::number(i) + QLatin1Char(';') + QString::number(sum));
    }
}

void TTextFrame::OutPutFrame(bool show) {
    if (fMarkLast == -1)
        fMarkLast = zeilencount() - 1;
    // Balancing runs even when nothing is shown, so the position list can be filled without
    // drawing.
    if (fFrameColAdjust != TColAdjust::canoAdjust)
        SpaltenAusgleichen();
    if (show && fCanvas) {
        for (int i = 0; i <= fMarkLast && i < zeilencount(); ++i)
            ZeileZeichnen(fZeilen[static_cast<size_t>(i)]);
        // The open line takes over the font, tabs and alignment of the last kept line, without its
        // text, which would otherwise be set twice.
        if (fMarkLast >= 0) {
            fAktZ = fZeilen[static_cast<size_t>(fMarkLast)];
            fAktZ.txt.clear();
            fHatAktZ = true;
        }
    }
    fZeilen.clear();
    fMarkLast = -1;
}

// ---------------------------------------------------------------- drawing

void TTextFrame::ZeileZeichnen(const TZeile& z) {
    if (z.neuerBereich) {
        AttributeAus();
        // AttributeAus raised this flag for filling. It is taken back so that drawing does not
        // mark the next filled line as a new area.
        fBereichsstart = false;
    }
    TCanvas& c = *fCanvas;
    switch (z.Element) {
    case TGrafikElement::LineHor:
        c.PenWidth = z.FontNr;
        c.PenColor = QColor(128, 128, 128);
        c.Line(z.r.Left, z.r.Top, z.r.Right, z.r.Top);
        return;
    case TGrafikElement::LineRect: {
        c.PenWidth = z.FontNr;
        const bool alt = c.BrushClear;
        c.BrushClear = true;
        // Left edge and height come from the text line drawn just before, not from z.r, so a box
        // needs its text line directly ahead. With a font height of 20 it reaches from 2 above to
        // 22 below that line's top.
        c.Rectangle(fKastenstart.x() + 20, fKastenstart.y() - 2, z.r.Right, fKastenstart.y() + RundeGerade(fAktFontHeight * 1.1));
        c.BrushClear = alt;
        return;
    }
    case TGrafikElement::noGraphic:
        break;
    default:
        if (z.bild)
            c.Draw(z.r.Left, z.r.Top, *z.bild);
        return;
    }
    if (z.FontNr >= 0 && z.FontNr < fFontList.Count())
        c.Font = fFontList.FontAt(z.FontNr);
    // The line's font is the one stored at filling, before its codes took effect. Markup switched
    // on in earlier lines and not yet off is therefore added again.
    if (fMarkup.fett)
        c.Font.Bold = true;
    if (fMarkup.unterstrichen)
        c.Font.Underline = true;
    if (fMarkup.kursiv)
        c.Font.Italic = true;
    if (fMarkup.klein)
        c.Font.Height = RundeGerade(c.Font.Height / 1.4);
    if (fMarkup.gross)
        c.Font.Height = RundeGerade(c.Font.Height * 1.4);
    fAktFontHeight = std::abs(c.Font.Height);
    // The strip is painted before the text so that it does not cover the letters. Lines set
    // without moving down get none.
    if (z.mitVorschub && z.aktbgcolor != QColor(Qt::white)) {
        c.PenWidth = 1;
        c.PenColor = z.aktbgcolor;
        c.FillRect(z.r.Left, z.r.Top - 1, z.r.Right, z.r.Top + std::abs(c.Font.Height) + 3, z.aktbgcolor);
        c.BrushColor = Qt::white;
    }
    ZeileAusgeben(z.r.Left, z.r.Top, z.r.Right, z.align, z.txt, z.tabs);
}

void TTextFrame::ZeileAusgeben(int x, int y, int right, TZeilenAusrichtung align, QString t, const QList<TTab>& tabs) {
    const qsizetype h1 = t.indexOf(Steuer::Haengen);
    if (h1 >= 0)
        t.remove(h1, 1);
    const qsizetype h2 = t.indexOf(Steuer::HaengenAus);
    if (h2 >= 0)
        t.remove(h2, 1);
    const qsizetype h3 = t.indexOf(Steuer::Haengen);
    if (h3 >= 0)
        t.remove(h3, 1);
    // With "a)", the hanging mark and "Text", "a)" stands at x and "Text" at x plus fHangPos.
    // Later lines hang as well, until one holding the closing mark has been drawn.
    if (h1 >= 0 && !fIsHanging) {
        StueckAusgeben(x, y, t.left(h1));
        t = t.mid(h1);
        fIsHanging = true;
    }
    if (fIsHanging)
        x += fHangPos;
    if (t.contains(Steuer::Tab)) {
        int i = 0;
        qsizetype nt = t.indexOf(Steuer::Tab);
        const QString vor = t.left(nt);
        if (!vor.isEmpty())
            StueckAusgeben(x, y, vor);
        t = t.mid(nt + 1);
        for (;;) {
            if (i < tabs.size())
                x = tabs.at(i).TabPos + (fIsHanging ? fHangPos : 0);
            ++i;
            nt = t.indexOf(Steuer::Tab);
            if (nt < 0) {
                StueckAusgeben(x, y, t);
                t.clear();
                break;
            }
            const QString p = t.left(nt);
            int px = x;
            if (i < tabs.size()) {
                // The stop is the centre for "^z" and the right edge for "^r": at stop 300 a piece
                // 80 wide starts at 260 or 220. CodeAnwenden later swallows both codes without
                // effect.
                if (t.contains(QLatin1String("^z")))
                    px -= breiteOhneCodes(p) / 2;
                if (t.contains(QLatin1String("^r")))
                    px -= breiteOhneCodes(p);
            }
            StueckAusgeben(px, y, p);
            t = t.mid(nt + 1);
        }
    } else if (align == TZeilenAusrichtung::Rechts) {
        x = right - breiteOhneCodes(t);
    }
    const qsizetype r = t.indexOf(Steuer::Rechtsbuendig);
    if (r >= 0) {
        const QString vor = t.left(r), nach = t.mid(r + 1);
        // In a right-aligned line the first part ends fTabRight before the edge: 500 less 100 less
        // a width of 60 starts it at 340. The second part ends at the edge itself.
        if (align == TZeilenAusrichtung::Rechts)
            x = right - fTabRight - breiteOhneCodes(vor);
        StueckAusgeben(x, y, vor);
        StueckAusgeben(right - breiteOhneCodes(nach), y, nach);
    } else if (!t.isEmpty()) {
        StueckAusgeben(x, y, t);
    }
    if (h2 >= 0)
        fIsHanging = false;
}

void TTextFrame::StueckAusgeben(int x, int y, QString t) {
    TCanvas& c = *fCanvas;
    const bool box = t.contains(Steuer::Kasten);
    if (box) {
        fKastenstart.setX(x);
        t.remove(Steuer::Kasten);
    }
    qsizetype p = t.indexOf(QLatin1Char('^'));
    // Each plain run is drawn and measured before the codes behind it change the font, so x
    // advances by the width really used.
    while (p >= 0) {
        if (p > 0) {
            const QString teil = t.left(p);
            c.TextOut(x, y, teil);
            x += c.TextWidth(teil);
            if (box)
                fKastenstart.setX(x);
            t = t.mid(p);
        }
        while (!t.isEmpty() && t.at(0) == QLatin1Char('^'))
            CodeAnwenden(t);
        p = t.indexOf(QLatin1Char('^'));
    }
    if (!t.isEmpty()) {
        if (box)
            fKastenstart.setX(x + c.TextWidth(t));
        c.TextOut(x, y, t);
    }
    if (box)
        fKastenstart.setY(y);
}

void TTextFrame::CodeAnwenden(QString& t) {
    TLayoutFont& f = fCanvas->Font;
    const QChar code = t.size() > 1 ? t.at(1).toLower() : QChar();
    // The text must begin with a caret. Unknown codes vanish without effect, and a caret at the
    // very end leaves an empty text.
    t = t.mid(2);
    switch (code.unicode()) {
    case 'b':
    case 'f':
        fMarkup.fett = !fMarkup.fett;
        f.Bold = fMarkup.fett;
        break;
    case 'i':
    case 'k':
        fMarkup.kursiv = !fMarkup.kursiv;
        f.Italic = fMarkup.kursiv;
        break;
    case 'u':
        fMarkup.unterstrichen = !fMarkup.unterstrichen;
        f.Underline = fMarkup.unterstrichen;
        break;
    case 's':
    case 'g': {
        bool& dies = code == QLatin1Char('s') ? fMarkup.klein : fMarkup.gross;
        bool& anderes = code == QLatin1Char('s') ? fMarkup.gross : fMarkup.klein;
        // When the other size is on, the code just returns to normal: after "^g" has made 20 into
        // 28, "^s" brings back 20.
        if (anderes) {
            anderes = false;
            dies = false;
        } else {
            dies = !dies;
        }
        if (dies) {
            fMarkup.gespeicherteHoehe = f.Height;
            f.Height = RundeGerade(code == QLatin1Char('s') ? f.Height / 1.4 : f.Height * 1.4);
        } else if (fMarkup.gespeicherteHoehe != 0) {
            f.Height = fMarkup.gespeicherteHoehe;
        }
        break;
    }
    default:
        break;
    }
}
