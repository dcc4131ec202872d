// Text sheet layout (caret codes, word wrap, pages) and the header, frame and line panels.
#include "common/controls/framepanel.h"
#include "common/controls/headerpanel.h"
#include "common/controls/linepanel.h"
#include "common/controls/textfolie.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "controlstest.h"

namespace {

// Groups the text sheet and panel tests; the sheets and panels are local to each test, so no
// layout state passes between them.
class TextPanels : public ControlsTest {};

// Changes a copy, so the caller's font stays plain and both metrics can be compared.
QFont boldOf(const QFont& f) {
    QFont b = f;
    b.setBold(true);
    return b;
}

TEST_F(TextPanels, WidthsExcludeCaretCodes) {
    TTextFolie folie;
    folie.resize(400, 100);
    const QFont plain = folie.font();
    QFont italic = plain;
    italic.setItalic(true);
    QFont underline = plain;
    underline.setUnderline(true);
    // Each run is measured with its own font and the widths are added, because bold and italic
    // letters differ in width. The caret codes switch a style on and, when repeated, off again;
    // they take no room themselves.
    const int expected =
        QFontMetrics(plain).horizontalAdvance("ab ") + QFontMetrics(boldOf(plain)).horizontalAdvance("cd") +
        QFontMetrics(plain).horizontalAdvance(" ") + QFontMetrics(italic).horizontalAdvance("ef") +
        QFontMetrics(underline).horizontalAdvance("gh");
    const QString line = "ab ^fcd^f ^kef^k^ugh^u";
    EXPECT_EQ(folie.TextWidth(line), expected);

    folie.SetAlignText(taCenter);
    folie.SetLines({line});
    const QList<TFolieLine> layout = folie.Layout();
    ASSERT_EQ(layout.size(), 1);
    EXPECT_EQ(layout[0].width, expected);
    // Two pixels at the right edge stay free, so centring and right alignment work with 398
    // instead of 400.
    const int right = 400 - 2;
    EXPECT_EQ(layout[0].x, (right - expected) / 2);

    folie.SetAlignText(taRightJustify);
    EXPECT_EQ(folie.Layout()[0].x, right - expected);
    folie.SetAlignText(taLeftJustify);
    // The left edge also keeps 2 pixels, and the distance of 10 is added to them, giving 12.
    folie.SetLeftDist(10);
    EXPECT_EQ(folie.Layout()[0].x, 12);
}

TEST_F(TextPanels, OpenBoldCodeDoesNotLeakIntoTheNextLayout) {
    TTextFolie folie;
    folie.resize(400, 100);
    // The bold code is never closed, so bold carries on into the second line of the same layout.
    // If it also survived into the next layout, the code would switch bold off there and "zu"
    // would come out with its plain width.
    folie.SetLines({"^fauf", "zu"});
    const QList<TFolieLine> first = folie.Layout();
    const QList<TFolieLine> second = folie.Layout();
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[1].width, QFontMetrics(boldOf(folie.font())).horizontalAdvance("zu"));
    EXPECT_EQ(second[1].width, first[1].width);
}

TEST_F(TextPanels, WordWrapBreaksAtBlanksAndCutsLongWords) {
    TTextFolie folie;
    const QFontMetrics fm(folie.font());
    const QString word = "Fragebogenauswertungsprogramm";
    // Half the word plus 4 makes the sheet too narrow for the word, which has no blank to break
    // at, so it has to be cut between letters.
    folie.resize(fm.horizontalAdvance(word) / 2 + 4, 200);
    const int right = folie.width() - 2;
    folie.SetLines({word});
    const QList<TFolieLine> lines = folie.Layout();
    ASSERT_GE(lines.size(), 2);
    QString joined;
    for (const TFolieLine& l : lines) {
        // Strictly less: a line whose width reaches the right limit already counts as too long.
        EXPECT_LT(l.width, right);
        EXPECT_FALSE(l.text.isEmpty());
        joined += l.text;
    }
    // The pieces joined give the word again, so cutting neither loses a letter nor adds a hyphen.
    EXPECT_EQ(joined, word);
    // The first line is the longest start that fits.
    EXPECT_GE(fm.horizontalAdvance(word.left(lines[0].text.size() + 1)), right);
    EXPECT_EQ(lines[1].y - lines[0].y, folie.LineHeight());

    // The extra 6 pixels leave 4 after the right margin, enough for "eins zwei " but not for
    // another word. The blank at the break stays at the end of the first line.
    folie.resize(fm.horizontalAdvance("eins zwei ") + 6, 200);
    folie.SetLines({"eins zwei drei"});
    const QList<TFolieLine> words = folie.Layout();
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0].text, "eins zwei ");
    EXPECT_EQ(words[1].text, "drei");

    // Without wrapping the text remains one line even though it is wider than the sheet.
    folie.SetWordWrap(false);
    EXPECT_EQ(folie.ZeilenZahl(), 1);
    EXPECT_EQ(folie.Layout()[0].text, "eins zwei drei");
}

TEST_F(TextPanels, TinySheetStillAdvances) {
    TTextFolie folie;
    // The usable width is 3 - 2 = 1 pixel, where no letter fits. Each line must still take one
    // letter, or wrapping would never get to the end of the text.
    folie.resize(3, 50);
    folie.SetLines({"abc"});
    EXPECT_EQ(folie.ZeilenZahl(), 3);
}

TEST_F(TextPanels, PagesStartBehindTheirMark) {
    TTextFolie folie;
    folie.resize(300, 100);
    folie.SetLines({"A^pB"});
    QList<TFolieLine> lines = folie.Layout();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].text, "A");
    folie.SetSeite(2);
    // Anfang counts characters from 1 and includes the codes: A is 1, the mark takes 2 and 3, B is
    // 4.
    EXPECT_EQ(folie.Anfang(), 4);
    lines = folie.Layout();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].text, "B");

    struct Case {
        int asked, page, anfang;
    } cases[] = {{2, 2, 4}, {3, 3, 7}, {7, 3, 7}, {0, 3, 7}, {1, 1, 1}};
    for (const Case& c : cases) {
        TTextFolie three;
        three.SetLines({"a^pb^pc"});
        three.SetSeite(c.asked);
        EXPECT_EQ(three.Seite(), c.page) << c.asked;
        EXPECT_EQ(three.Anfang(), c.anfang) << c.asked;
    }
    TTextFolie plain;
    plain.SetLines({"ohne", "Seiten"});
    // Without a page mark there is just page 1, and a request for page 2 falls back to it.
    plain.SetSeite(2);
    EXPECT_EQ(plain.Seite(), 1);
    EXPECT_EQ(plain.Anfang(), 1);
    // Positions start at 1, so 0 is raised to 1.
    plain.SetAnfang(0);
    EXPECT_EQ(plain.Anfang(), 1);
}

TEST_F(TextPanels, LinesAndEmptyText) {
    TTextFolie folie;
    EXPECT_EQ(folie.ZeilenZahl(), 0);
    folie.Lines()->Add("eins");
    folie.Lines()->Add("");
    folie.Lines()->Add("drei");
    EXPECT_EQ(folie.ZeilenZahl(), 3);
    // "eins" takes 1 to 4 and the line end counts as two characters, 5 and 6, so the second line
    // begins at 7.
    folie.SetAnfang(7); // the empty second line
    EXPECT_EQ(folie.Layout().first().text, "");
    folie.Lines()->Delete(1);
    // The layout starts at Anfang, and 7 was a position in the text before the deletion.
    folie.SetAnfang(1);
    EXPECT_EQ(folie.ZeilenZahl(), 2);
    folie.Lines()->Clear();
    EXPECT_EQ(folie.ZeilenZahl(), 0);
}

TEST_F(TextPanels, HeaderPanelHeight) {
    THeaderPanel panel;
    const int textHeight = QFontMetrics(panel.TitleFont()).height();
    // With space on top, room for a title is kept even while the caption is empty: text height, 3,
    // the line of 1 and another 3.
    EXPECT_EQ(panel.HeaderHeight(), textHeight + 3 + 1 + 3);
    panel.SetTopSpace(false);
    // Without that space an empty caption gives up the text row and one gap of 3.
    EXPECT_EQ(panel.HeaderHeight(), 3 + 1);
    panel.SetLineOnTop(true);
    panel.SetLineWidth(2);
    EXPECT_EQ(panel.HeaderHeight(), 3 + 2 + 2);
    panel.SetCaption("Titel");
    // A caption brings the text row and its gap back although the top space is off. The two lines
    // of width 2 stay in the sum.
    EXPECT_EQ(panel.HeaderHeight(), textHeight + 3 + 2 + 3 + 2);
    // Child widgets start below the header plus a gap of 3.
    EXPECT_EQ(panel.contentsMargins().top(), 3 + panel.HeaderHeight());
}

TEST_F(TextPanels, FramePanelDrawsChosenSides) {
    TFramePanel panel;
    panel.resize(40, 30);
    panel.SetColor(Qt::white);
    panel.SetBorderColor(Qt::black);
    // The value is a set of bits: 5 draws the top and bottom edges, and 15 adds the left and right
    // ones.
    panel.SetBorderPos(5);
    QImage image(panel.size(), QImage::Format_RGB32);
    panel.render(&image);
    EXPECT_EQ(image.pixelColor(20, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(20, 29), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 15), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(39, 15), QColor(Qt::white));
    panel.SetBorderPos(15);
    panel.render(&image);
    EXPECT_EQ(image.pixelColor(0, 15), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(39, 15), QColor(Qt::black));
}

TEST_F(TextPanels, LinePanelKeepsThicknessWhenTurned) {
    TLinePanel line;
    EXPECT_EQ(line.height(), 3);
    // Thickness is the height of a lying line and the width of a standing one, so turning it has
    // to carry the 3 over to the other dimension.
    line.SetAlign(alLeft);
    EXPECT_EQ(line.width(), 3);
    line.SetAlign(alRight);
    EXPECT_EQ(line.width(), 3);
    line.SetAlign(alBottom);
    EXPECT_EQ(line.height(), 3);
    // A line cannot fill its parent: alClient is turned into alTop, and the thickness becomes 2.
    line.SetAlign(alClient);
    EXPECT_EQ(line.Align(), alTop);
    EXPECT_EQ(line.height(), 2);
}

TEST_F(TextPanels, PanelLinesAreTheStandardGrey) {
    const QColor grey(128, 128, 128);
    EXPECT_EQ(THeaderPanel().BorderColor(), grey);
    EXPECT_EQ(TFramePanel().BorderColor(), grey);
    TLinePanel line;
    line.resize(20, 3);
    QImage image(line.size(), QImage::Format_RGB32);
    // The sample at row 1 is the middle of the three rows.
    line.render(&image);
    EXPECT_EQ(image.pixelColor(10, 1), grey);
}

TEST_F(TextPanels, RenderIntoImage) {
    TTextFolie folie;
    folie.SetLines({"Normal ^fFett^f ^uunter^u ^kkursiv^k ^crot^c", "zweite Zeile"});
    THeaderPanel header;
    header.SetCaption("Kopf\tmit Tab");
    header.SetUniColored(false);
    header.SetBorderLine(true);
    header.SetLineOnTop(true);
    TFramePanel frame;
    frame.SetBorderLineWidth(3);
    TLinePanel line;
    // The element type is spelled out because pointers to four different classes give the compiler
    // no common type to deduce. This loop checks no pixels; it exercises painting with mixed
    // styles and a tab in the caption.
    for (QWidget* w : std::initializer_list<QWidget*>{&folie, &header, &frame, &line}) {
        QImage image(w->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        w->render(&image);
    }
    // The sheet really draws: some pixels are not white.
    QImage image(folie.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    folie.render(&image);
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
}

} // namespace
