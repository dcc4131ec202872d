// Text frame: line breaking, open lines, spacing, column balancing, inline markup and markers.
#include "common/layout/textframe.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Joins a canvas, a frame and a position list for one test. The frame is given the addresses of
// the other two members, so the object has to stay where it was built and must not be copied. Font
// height -40 is the default; without a painter the canvas only measures.
struct Rahmen {
    TCanvas canvas;
    TTextFrame tf;
    QStringList pos;
    explicit Rahmen(TRect r, int hoehe = -40, QPainter* p = nullptr) : canvas(p) {
        tf.SetCanvas(&canvas);
        tf.SetPositionsliste(&pos);
        tf.MakeFrame(r);
        // Set after the frame is made, which is early enough because the line height follows the
        // canvas font in force at the time.
        canvas.Font.Height = hoehe;
    }
    // Returns the closed lines without their control codes, so that joining them can be compared
    // with the text that was filled in.
    QStringList texte() const {
        QStringList l;
        for (const TZeile& z : tf.Zeilen())
            l << TTextFrame::OhneCodes(z.txt);
        return l;
    }
};

// Columns of ink in an image row range: first and last x with a dark pixel.
QPair<int, int> Tinte(const QImage& img, int y0, int y1, int x0 = 0, int x1 = -1) {
    // A negative x1 means up to the image width. Both ranges leave out their end, so y1 and x1
    // themselves are not looked at.
    if (x1 < 0)
        x1 = img.width();
    // Stays at (-1, -1) if the range holds no pixel darker than 128.
    int a = -1, b = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                // Rows are scanned one after another, so a lower row may start further left than
                // the ones above it.
                if (a < 0 || x < a)
                    a = x;
                b = qMax(b, x);
            }
    return {a, b};
}

} // namespace

// The three texts offer one kind of break each: blanks, hyphens, and none at all. The character at
// which a line was broken stays at its end, so the joined lines must give back the input exactly.
TEST(TextFrame, BreaksAtBlanksHyphensAndInsideOverlongWords) {
    struct Fall {
        const char* text;
        int breite;
    };
    const Fall faelle[] = {
        {"Ein ganz normaler Satz mit mehreren Woertern zum Umbrechen", 600},
        {"Selbst-verstaendlich-bindestrich-getrennte-Woerter", 500},
        {"Donaudampfschifffahrtsgesellschaftskapitaen", 300},
    };
    for (const Fall& f : faelle) {
        Rahmen r(TRect{0, 0, f.breite, 5000});
        // A result of 0 means that the whole text found room; a full column returns 1.
        ASSERT_EQ(r.tf.FillFrame(QString::fromUtf8(f.text), Qt::white, true), 0);
        const QStringList zeilen = r.texte();
        EXPECT_GT(zeilen.size(), 1) << f.text;
        EXPECT_EQ(zeilen.join(QString()), QString::fromUtf8(f.text)) << "nothing lost or doubled";
        // The last line is left out, since it ends with the text and not at a break.
        for (int i = 0; i + 1 < zeilen.size(); ++i) {
            // A line may use the frame width less 60: in a frame of 600 it measures 540 at most.
            EXPECT_LT(r.canvas.TextWidth(zeilen.at(i)), f.breite - 60 + 1) << f.text << " line " << i;
            const QChar ende = zeilen.at(i).back();
            if (QString::fromUtf8(f.text).contains(QLatin1Char(' '))) {
                EXPECT_EQ(ende, QLatin1Char(' '));
            } else if (QString::fromUtf8(f.text).contains(QLatin1Char('-'))) {
                EXPECT_EQ(ende, QLatin1Char('-'));
            }
        }
    }
}

// Follows the open line through a series of fills. A line enters the count only when it is closed,
// and a trailing blank keeps it open for the next fill.
TEST(TextFrame, OpenLinesContinueAndAnEmptyFillClosesThem) {
    Rahmen r(TRect{0, 0, 2000, 5000});
    EXPECT_EQ(r.tf.FillFrame(QStringLiteral("ab"), Qt::white, false), 0);
    EXPECT_EQ(r.tf.zeilencount(), 1) << "a text without trailing blank ends its paragraph";
    const int x0 = r.tf.AktPos().x();
    EXPECT_EQ(r.tf.FillFrame(QStringLiteral("cd "), Qt::white, false), 0);
    EXPECT_EQ(r.tf.zeilencount(), 1) << "a trailing blank leaves the line open";
    EXPECT_GT(r.tf.AktPos().x(), x0);
    EXPECT_EQ(r.tf.FillFrame(QStringLiteral("ef"), Qt::white, false), 0);
    // The text lands behind "cd " instead of on a new line and, having no trailing blank itself,
    // closes the line. The count is now 2.
    EXPECT_EQ(r.texte().last(), QStringLiteral("cd ef"));
    r.tf.FillFrame(QStringLiteral("gh "), Qt::white, false);
    const int y = r.tf.AktPos().y();
    r.tf.FillFrame(QString(), Qt::white, false);
    ASSERT_EQ(r.tf.zeilencount(), 4) << "the open line is closed and one empty line follows";
    EXPECT_EQ(r.texte().at(2), QStringLiteral("gh "));
    EXPECT_EQ(r.texte().at(3), QString());
    // One line height for the line just closed and one for the empty line after it.
    EXPECT_EQ(r.tf.AktPos().y(), y + 2 * r.tf.Zeilenhoehe());
}

TEST(TextFrame, LineSpacingOutsideItsRangeIsIgnored) {
    Rahmen r(TRect{0, 0, 2000, 5000});
    // The expected values fit a line of 48 at 100 %, that is 1.2 times the character height: 48 *
    // 0.9 = 43.2 gives 43, and 48 * 1.5 gives 72.
    EXPECT_EQ(r.tf.Zeilenhoehe(), 43) << "character height 40 at 90 %";
    // Just below and just above what is accepted. The old value of 90 stays; the input is not
    // clamped to the nearest limit.
    for (int v : {79, 151}) {
        r.tf.SetZeilenDistanz(v);
        EXPECT_EQ(r.tf.ZeilenDistanz(), 90) << v;
    }
    r.tf.SetZeilenDistanz(150);
    EXPECT_EQ(r.tf.Zeilenhoehe(), 72);
    r.canvas.Font.Height = 40;
    r.tf.SetZeilenDistanz(90);
    // A positive font height is a cell height and gets no factor of 1.2: 40 * 0.9 = 36.
    EXPECT_EQ(r.tf.Zeilenhoehe(), 36) << "a cell height counts as it is";
    r.tf.FillFrame(QStringLiteral("a"), Qt::white, true);
    r.tf.FillFrame(QStringLiteral("b"), Qt::white, true);
    EXPECT_EQ(r.tf.Zeilen().at(1).r.Top - r.tf.Zeilen().at(0).r.Top, 36);
}

// Each expected entry holds a line number and the distance that line was moved down. Distances add
// up from line to line: a gap of 30 over four lines gives steps of 7, hence 7, 14 and 21, and the
// marked last line moves only 2 further, to 23.
TEST(TextFrame, BalancingSpreadsTheGapOverExpandableLines) {
    struct Fall {
        int luecke;
        QStringList erwartet;
    };
    // Four lines of 43 end at 172; the gap is what lies between that and the column bottom.
    const Fall faelle[] = {
        {30, {"p;0;7", "p;1;14", "p;2;21", "p;3;23"}},
        {50, {"p;0;8", "p;1;16", "p;2;24", "p;3;26"}}, // steps capped at 8
        {60, {}},                                      // a quarter of the bottom or more: none
    };
    // For a gap of 60 the column bottom is 232 and a quarter of it 58, so nothing is moved. For 50
    // the bottom is 222 and the quarter 55.5, so balancing still takes place.
    for (const Fall& f : faelle) {
        Rahmen r(TRect{0, 0, 2000, 172 + f.luecke});
        r.tf.SetSpaltenAusgleich(true);
        for (int i = 0; i < 4; ++i) {
            r.tf.SetExpandableState(true);
            ASSERT_EQ(r.tf.FillFrame(QStringLiteral("Zeile"), Qt::white, true), 0);
        }
        r.tf.SetFrameColAdjust(TColAdjust::caParagraphs);
        // Has to come after the last fill and before the output, where the distances are worked
        // out.
        r.tf.MarkLastLine();
        // With false the frame needs no painter, yet the moves are still written to the position
        // list.
        r.tf.OutPutFrame(false);
        EXPECT_EQ(r.pos, f.erwartet) << f.luecke;
    }
    // No expandable line: nothing to divide by, no balancing.
    Rahmen r(TRect{0, 0, 2000, 202});
    // A bottom of 202 leaves the same gap of 30 that was spread above, so the size of the gap
    // cannot be the reason that nothing moves.
    r.tf.SetSpaltenAusgleich(true);
    for (int i = 0; i < 4; ++i)
        r.tf.FillFrame(QStringLiteral("Zeile"), Qt::white, true);
    r.tf.SetFrameColAdjust(TColAdjust::caParagraphs);
    r.tf.OutPutFrame(false);
    EXPECT_TRUE(r.pos.isEmpty());
}

TEST(TextFrame, FullColumnStopsAndA4000CharacterParagraphStaysWhole) {
    // The column is 40 high and a line needs 43, so not even the first one fits and no part of it
    // may be kept.
    Rahmen voll(TRect{0, 0, 2000, 40});
    EXPECT_EQ(voll.tf.FillFrame(QStringLiteral("passt nicht"), Qt::white, true), 1);
    EXPECT_EQ(voll.tf.zeilencount(), 0);

    QString absatz;
    for (int i = 0; absatz.size() < 4000; ++i)
        absatz += QStringLiteral("Wort%1 ").arg(i);
    // A blank at the end would leave the last line open, and it would then be missing from the
    // lines compared.
    absatz = absatz.trimmed();
    Rahmen r(TRect{0, 0, 900, 100000});
    ASSERT_EQ(r.tf.FillFrame(absatz, Qt::white, true), 0);
    EXPECT_EQ(r.texte().join(QString()), absatz);
}

// ^g follows while ^s is still in force. Both change the font height during drawing, so the height
// saved before the first change must be the one that returns.
TEST(TextFrame, SmallThenBigRestoresTheSavedHeight) {
    QImage img(2000, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    Rahmen r(TRect{0, 0, 2000, 400}, -40, &p);
    r.tf.FillFrame(QStringLiteral("a^sb^gc"), Qt::white, true);
    r.tf.OutPutFrame(true);
    EXPECT_FALSE(r.tf.Markup().klein);
    EXPECT_FALSE(r.tf.Markup().gross);
    EXPECT_EQ(r.canvas.Font.Height, -40);
}

// Draws six lines into an image and finds out from the ink where each one starts. Frame and image
// share the same origin, so frame positions are pixel positions.
TEST(TextFrame, HangingIndentTabCellsAndBoxMarkerAreDrawnInPlace) {
    QImage img(2000, 800, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    Rahmen r(TRect{0, 0, 1800, 800}, -40, &p);
    r.tf.SethangPos(300);
    // Text behind the hang mark starts at 300, and the lines that follow stay there until the end
    // mark. That mark works from the next line on, so the third line is still shifted and the
    // fourth is not.
    r.tf.FillFrame(QStringLiteral("1.") + Steuer::Haengen + QStringLiteral("erste"), Qt::white, true);
    r.tf.FillFrame(QStringLiteral("zweite"), Qt::white, true);
    r.tf.FillFrame(QStringLiteral("dritte") + Steuer::HaengenAus, Qt::white, true);
    r.tf.FillFrame(QStringLiteral("vierte"), Qt::white, true);
    r.tf.clearTabs();
    r.tf.SetTab(600);
    r.tf.SetTab(1200);
    // Two cells at the stops 600 and 1200. The first is centred on its stop because ^z occurs in
    // the line, although the mark stands in the second cell.
    r.tf.FillFrame(Steuer::Tab + QStringLiteral("MMMM") + Steuer::Tab + QStringLiteral("^zX"), Qt::white, true);
    r.tf.clearTabs();
    r.tf.FillFrame(QStringLiteral("Sonstiges") + Steuer::Kasten, Qt::white, true);
    r.tf.OutPutFrame(true);
    // The painter has to be finished before the image is read.
    p.end();
    const int lh = 43;
    auto zeile = [&](int i) { return Tinte(img, i * lh + 2, i * lh + lh - 2); };
    EXPECT_LT(zeile(0).first, 60) << "the number at the line start";
    // Starting at x = 150 leaves out the number, so the first ink found belongs to the text behind
    // the hang mark.
    EXPECT_GE(Tinte(img, 2, lh - 2, 150).first, 300) << "the text at the hang position";
    EXPECT_GE(zeile(1).first, 300);
    EXPECT_GE(zeile(2).first, 300) << "the line with the end mark is still shifted";
    EXPECT_LT(zeile(3).first, 60);
    // The border at x = 1000 lies between the two stops and separates the ink of the two cells.
    const auto zelle = Tinte(img, 4 * lh + 2, 5 * lh - 2, 0, 1000);
    EXPECT_GE(Tinte(img, 4 * lh + 2, 5 * lh - 2, 1000).first, 1195) << "the last cell starts at its stop";
    const int mitte = (zelle.first + zelle.second) / 2;
    EXPECT_NEAR(mitte, 600, 8) << "a cell of a line holding ^z is centred on its stop";
    const auto kasten = zeile(5);
    EXPECT_GE(kasten.second, 1795) << "the write-in box reaches the column's right edge";
}

TEST(LayoutCanvas, WidthsAreTheWidthsOfTheShapedText) {
    // Widths may be summed from character advances; they must be those of the shaped text for
    // every font of the layout, whatever the characters.
    const QStringList texte{
        QStringLiteral("Schifffahrt offizielle Affe fl fi ffl Th st"),
        QStringLiteral("Grüße aus Köln – „Zitat“ ‚halb‘ … € ß ÄÖÜ äöü"),
        QStringLiteral("Silben\u00ADtrennung mit weichem Strich"),
        QStringLiteral("geschützte\u00A0Leerstelle"),
        QStringLiteral("a\u0301 e\u0308 kombinierende Zeichen"),
        QStringLiteral("1\u20442 Bruch und 3\u20444"),
        QStringLiteral("Steuer\tzeichen\x19und\x1aHängen"),
        QStringLiteral("Kasten\u2122 und 漢字 und \U0001F600"),
        QStringLiteral("ſ ŉ Œ œ ǅ ȳ ɏ"),
        QStringLiteral("Zeilen\u2028trenner \u202Erichtung\u202C"),
    };
    TCanvas c;
    for (const char* name : {"Arial", "Times New Roman", "Tahoma", "Courier New"}) {
        // The two low bits choose the style: 0 is plain, 1 bold, 2 italic and 3 both.
        for (int stil = 0; stil < 4; ++stil) {
            for (int hoehe : {-24, -35, -51}) {
                // Starts from a fresh font each time, so nothing set for the previous combination
                // carries over.
                c.Font = TLayoutFont();
                c.Font.Name = QString::fromLatin1(name);
                c.Font.Bold = stil & 1;
                c.Font.Italic = stil & 2;
                c.Font.Height = hoehe;
                const QFontMetricsF& m = TCanvas::Metrics(c.Font);
                for (const QString& t : texte) {
                    // Measures ever shorter beginnings of the text, so cuts also fall inside
                    // letter groups. In the first text, 43 characters long, the beginning of 15
                    // ends between the "ff" and the "i" of "offizielle", where the full text may
                    // have a ligature.
                    for (qsizetype n = t.size(); n > 0; n -= 4) {
                        QString druckbar;
                        for (QChar ch : t.left(n))
                            if (ch.unicode() >= 32)
                                druckbar += ch;
                        // Control characters below 32 take no width, so they are dropped before
                        // the reference is measured. The reference is rounded once, after the
                        // whole text has been measured; rounding each character would add up to a
                        // different sum.
                        EXPECT_EQ(c.TextWidth(QStringView(t).left(n)), RundeGerade(m.horizontalAdvance(druckbar)))
                            << name << " " << stil << " " << hoehe << ": " << t.left(n).toStdString();
                    }
                }
            }
        }
    }
}
