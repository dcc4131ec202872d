// Layout and drawing of the text sheet.
#include "common/controls/textfolie.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

namespace {

constexpr int kMaxPieceLength = 5000;

// Each code toggles its attribute, so the same code switches it on and off again. Other letters
// change nothing, although the callers still skip them along with the "^".
void applyCode(QChar code, bool& fett, bool& unterstrichen, bool& kursiv, bool& extraFarbe) {
    switch (code.unicode()) {
    case 'f':
        fett = !fett;
        break;
    case 'u':
        unterstrichen = !unterstrichen;
        break;
    case 'k':
        kursiv = !kursiv;
        break;
    case 'c':
        extraFarbe = !extraFarbe;
        break;
    default:
        break;
    }
}

// Used for both measuring and drawing, so that these characters affect neither the width nor the
// output.
QString withoutControlChars(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c != QChar('\b') && c != QChar('\t') && c != QChar('\n') && c != QChar('\r'))
            out += c;
    }
    return out;
}

} // namespace

TTextFolie::TTextFolie(QWidget* parent) : QWidget(parent), lines_(this) {
    resize(200, 150);
    // Taken once from the font at construction, a 13-pixel font giving 16; a later font change
    // leaves it as it is.
    lineHeight_ = QFontInfo(font()).pixelSize() + 3;
}

TTextFolie::~TTextFolie() {
    // lines_ is destroyed after this body has run, so its pointer back to the sheet is cleared
    // first.
    lines_.Folie = nullptr;
}

void TTextFolie::SetLines(const QStringList& lines) {
    lines_.Assign(lines);
}

void TTextFolie::SetAnfang(int value) {
    // anfang_ is the 1-based position of the first character shown, so 0 and negative values
    // become 1.
    value = std::max(value, 1);
    if (value == anfang_)
        return;
    anfang_ = value;
    update();
}

void TTextFolie::SetLineHeight(int value) {
    if (value == lineHeight_)
        return;
    lineHeight_ = value;
    update();
}

void TTextFolie::SetSeite(int value) {
    if (value == seite_)
        return;
    if (value == 1) {
        seite_ = 1;
        SetAnfang(1);
        return;
    }
    // Counts "^p" marks up to the wanted page. A number the count never meets, such as 9 in a text
    // of two pages, ends on the last page, and seite_ keeps the page really reached.
    const QString text = lines_.Text();
    int page = 1;
    int pageStart = 1;
    // Positions are 1-based: position i holds text[i - 1]; the scan stops two characters before the end.
    for (int i = 1; i + 1 < text.size(); ++i) {
        if (text[i - 1] == QLatin1Char('^') && text[i] == QLatin1Char('p')) {
            ++page;
            // The page starts behind the two characters of the mark: in "ab^pcd" the mark is at
            // position 3 and page 2 begins at 5.
            pageStart = i + 2;
            if (page == value)
                break;
        }
    }
    seite_ = page;
    SetAnfang(pageStart);
}

void TTextFolie::SetTopDist(int value) {
    if (value == topDist_)
        return;
    topDist_ = value;
    update();
}

void TTextFolie::SetLeftDist(int value) {
    if (value == leftDist_)
        return;
    leftDist_ = value;
    update();
}

void TTextFolie::SetRightDist(int value) {
    if (value == rightDist_)
        return;
    rightDist_ = value;
    update();
}

void TTextFolie::SetAlignText(TAlignment value) {
    if (value == alignText_)
        return;
    alignText_ = value;
    update();
}

void TTextFolie::SetHighLine(int value) {
    if (value == highLine_)
        return;
    highLine_ = value;
    update();
}

void TTextFolie::SetHighColor(const QColor& value) {
    if (value == highColor_)
        return;
    highColor_ = value;
    update();
}

void TTextFolie::SetWordWrap(bool value) {
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    update();
}

void TTextFolie::Setfont(const QFont& f) {
    // No update here: a changed font reaches changeEvent, which requests the repaint.
    setFont(f);
}

void TTextFolie::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

// Each attribute is set to on or off rather than added, so a code can also switch off the bold of
// the widget's own font.
QFont TTextFolie::styledFont(const Style& style) const {
    QFont f = font();
    f.setBold(style.fett);
    f.setUnderline(style.unterstrichen);
    f.setItalic(style.kursiv);
    return f;
}

// Returns the width and leaves style as it stands after the text, so a caller that measures the
// same text again must restore it first. In "ab^fcd" the "ab" is measured in the starting style
// and "cd" with bold toggled.
int TTextFolie::measure(const QString& text, Style& style) const {
    int width = 0;
    int start = 0;
    const int n = static_cast<int>(text.size());
    // Runs one step past the last character so that the piece after the final code is counted too.
    for (int i = 0; i <= n; ++i) {
        const bool end = i == n;
        if (!end && text[i] != QLatin1Char('^'))
            continue;
        const QString piece = withoutControlChars(text.mid(start, i - start));
        if (!piece.isEmpty())
            width += QFontMetrics(styledFont(style)).horizontalAdvance(piece);
        if (end)
            break;
        if (i + 1 < n)
            applyCode(text[i + 1], style.fett, style.unterstrichen, style.kursiv, style.extraFarbe);
        // Together with the loop's own increment this skips the "^" and its letter.
        i += 1;
        start = i + 1;
    }
    return width;
}

// Starts from the widget font's own attributes and a copy of its own, so codes in the text have no
// effect beyond this call.
int TTextFolie::TextWidth(const QString& text) const {
    Style style;
    style.fett = font().bold();
    style.unterstrichen = font().underline();
    style.kursiv = font().italic();
    return measure(text, style);
}

// Splits the line exactly as measure does; the two must stay alike, or the aligned x no longer
// fits the drawn width.
void TTextFolie::drawLine(QPainter& painter, const QString& line, int x, int y, Style& style) const {
    const QColor textColor = palette().color(foregroundRole());
    // One baseline from the plain font serves all pieces, so bold and italic parts stand level
    // with the rest.
    const int baseline = y + QFontMetrics(font()).ascent();
    int start = 0;
    const int n = static_cast<int>(line.size());
    for (int i = 0; i <= n; ++i) {
        const bool end = i == n;
        if (!end && line[i] != QLatin1Char('^'))
            continue;
        // Of a run between two codes, at most kMaxPieceLength characters are drawn.
        const QString piece = withoutControlChars(line.mid(start, std::min(i - start, kMaxPieceLength)));
        if (!piece.isEmpty()) {
            const QFont f = styledFont(style);
            painter.setFont(f);
            painter.setPen(style.extraFarbe ? highColor_ : textColor);
            painter.drawText(QPoint(x, baseline), piece);
            x += QFontMetrics(f).horizontalAdvance(piece);
        }
        if (end)
            break;
        if (i + 1 < n)
            applyCode(line[i + 1], style.fett, style.unterstrichen, style.kursiv, style.extraFarbe);
        i += 1;
        start = i + 1;
    }
}

// Layout and painting share this one pass: a null painter just collects the lines, so Layout and
// ZeilenZahl agree with what paintEvent shows. It runs from anfang_ to the page or text end and
// does not stop at the widget's lower edge.
QList<TFolieLine> TTextFolie::ausgeben(QPainter* painter) const {
    QList<TFolieLine> result;
    if (lines_.IsEmpty())
        return result;
    const int top = topDist_;
    const int left = leftDist_ + 2;
    // With both distances 0 and a width of 200, left is 2 and right is 198; words are added while
    // their summed width stays below right.
    const int right = width() - leftDist_ - rightDist_ - 2;
    // A negative line height still moves downwards.
    const int step = std::abs(lineHeight_);

    Style style;
    // Codes before anfang_ are not read, so a page begins in the widget's own font style.
    style.fett = font().bold();
    style.unterstrichen = font().underline();
    style.kursiv = font().italic();

    const QString text = lines_.Text();
    const int len = static_cast<int>(text.size());
    // Takes 1-based positions and returns a null character outside the text, so looking one past
    // the end needs no extra test.
    auto at = [&](int pos) { return pos >= 1 && pos <= len ? text[pos - 1] : QChar(); };
    bool pageEnd = false;
    // A position ends a line when it is the last one, holds CR, or starts "^p" (which ends the page).
    auto isBreak = [&](int pos, bool* page) {
        if (pos >= len)
            return true;
        if (at(pos) == QLatin1Char('\r'))
            return true;
        if (at(pos) == QLatin1Char('^') && at(pos + 1) == QLatin1Char('p')) {
            if (page)
                *page = true;
            return true;
        }
        return false;
    };

    int p = anfang_;
    int y = top;
    while (p <= len && !pageEnd) {
        // Build one line from p; measuring applies the codes, so the style is restored afterwards.
        const Style saved = style;
        QString line;
        int lineWidth = 0;
        int e = p;
        if (wordWrap_) {
            bool full = false;
            while (!isBreak(e, &pageEnd) && !full) {
                int k = e;
                // Looks ahead with nullptr because a "^p" found behind this word must not set
                // pageEnd yet; the flag is raised when e itself arrives there.
                while (!isBreak(k, nullptr) && at(k) != QLatin1Char(' '))
                    ++k;
                // The space after a word belongs to it and counts in its width: "ab cd" is split
                // into "ab " and "cd".
                const int wordEnd = (!isBreak(k, nullptr) && at(k) == QLatin1Char(' ')) ? k + 1 : k;
                QString word = text.mid(e - 1, wordEnd - e);
                const Style beforeWord = style;
                const int wordWidth = measure(word, style);
                if (lineWidth + wordWidth < right) {
                    line += word;
                    lineWidth += wordWidth;
                    e += static_cast<int>(word.size());
                } else if (line.isEmpty()) {
                    // A word wider than the sheet: its longest start that fits (at least one character).
                    for (;;) {
                        // The previous try applied the codes of the word, so each shorter start is
                        // measured from the same style again.
                        style = beforeWord;
                        const int w = measure(word, style);
                        if (w < right || word.size() <= 1) {
                            lineWidth = w;
                            break;
                        }
                        word.chop(1);
                    }
                    line = word;
                    e += static_cast<int>(word.size());
                    full = true;
                } else {
                    // e is not advanced, so the word opens the next line.
                    style = beforeWord;
                    full = true;
                }
            }
        } else {
            // Without wrapping the line runs to the next break, even when it is wider than the
            // sheet.
            while (!isBreak(e, &pageEnd))
                ++e;
            line = text.mid(p - 1, e - p);
            lineWidth = measure(line, style);
        }
        style = saved;

        int x = left;
        if (alignText_ == taRightJustify)
            x = right - lineWidth;
        else if (alignText_ == taCenter)
            x = (right - lineWidth) / 2;
        // Both branches apply the codes of the line once, so bold opened here carries on into the
        // next line with or without a painter.
        if (painter)
            drawLine(*painter, line, x, y, style);
        else
            (void)measure(line, style);
        // The stored text still holds its codes, y is the top of the line rather than the
        // baseline, and an empty line gets an entry of its own.
        result.append(TFolieLine{line, x, y, lineWidth});
        y += step;

        // Moves past the line, then past its CR and a following LF: in "ab\r\ncd" p goes from 1 to
        // 3, 4 and 5, where "c" stands. A wrapped line that ends right at a CR therefore adds no
        // empty line.
        p += static_cast<int>(line.size());
        if (isBreak(p, &pageEnd))
            ++p;
        if (at(p) == QLatin1Char('\n'))
            ++p;
        if (p >= len)
            break;
    }
    return result;
}

QList<TFolieLine> TTextFolie::Layout() const {
    return ausgeben(nullptr);
}

// Counts the lines from anfang_ to the end of that page, not those of the whole text, and lays
// them out anew at each call.
int TTextFolie::ZeilenZahl() const {
    return static_cast<int>(ausgeben(nullptr).size());
}

void TTextFolie::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ausgeben(&painter);
}

void TTextFolie::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Releasing the left button outside the sheet cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
