// Colour palette strip and its palette file, image view fitting, turned text, colour scheme,
// progress window and tab set references.
#include "common/controls/advimage.h"
#include "common/controls/canvaspanel.h"
#include "common/controls/colorpanel.h"
#include "common/controls/colorscheme.h"
#include "common/controls/eventbevel.h"
#include "common/controls/highdpi.h"
#include "common/controls/printnotice.h"
#include "common/controls/progressdlg.h"
#include "common/controls/rotatepanel.h"
#include "common/controls/tabsetx.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

#include "controlstest.h"

namespace {

// Exercises the display controls without a visible main window: a test sets properties, then reads
// back geometry, colours or text, or renders the widget into an image and looks at pixels. Files
// go into a temporary folder that belongs to each test's fixture object. Because the base fixture
// turns Qt warnings into failures, a render whose image is thrown away is still a check.
class Display : public ControlsTest {
protected:
    struct Folder {
        QTemporaryDir tmp;
        QString path(const QString& name) const { return tmp.filePath(name); }
        // Returns nothing because ASSERT_TRUE can only be used in a void function.
        void writeFile(const QString& name, const QByteArray& bytes) const {
            QFile f(path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // A file that cannot be opened reads as empty, so compare with expected content that is
        // not empty.
        QByteArray readFile(const QString& file) const {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
    } dir;
};

QImage renderOf(QWidget& w) {
    QImage image(w.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before the widget paints over it.
    image.fill(Qt::white);
    w.render(&image);
    return image;
}

TEST_F(Display, ColorPanelDefaultPalette) {
    TColorPanel panel;
    EXPECT_EQ(panel.LastIndex(), 141);
    EXPECT_EQ(panel.GetColor(0), 0u);
    // Red sits in the lowest byte and blue in the third, so 255 is pure red.
    EXPECT_EQ(panel.GetColor(9), 255u);       // red
    EXPECT_EQ(panel.GetColor(15), 16777215u); // white
    // Shades of the first base colour (stored blue): blue stays 255, red and green lighten.
    const TColorValue lightest = panel.GetColor(16);
    // In this byte order the value is blue 255, green 239 and red 239; three cells on, green and
    // red are down to 95.
    EXPECT_EQ(lightest, 0xFFEFEFu);
    EXPECT_EQ(panel.GetColor(19), 0xFF5F5Fu);
    // Base $E00101 (stored): red code 1, green code 1, blue code 224.
    const TColorValue e0 = panel.GetColor(16 + 12 * 4);
    // The low byte is the red part, and the shift by 16 below picks out the blue part.
    EXPECT_EQ(e0 & 0xFF, 231u);
    EXPECT_EQ((e0 >> 16) & 0xFF, 215u);
    EXPECT_EQ(panel.GetColor(88), 0u);
}

TEST_F(Display, PaletteFileRoundTrips) {
    TColorPanel panel;
    panel.resize(400, 20);
    const QString file = dir.path(kUserColorsFile);
    // Both spellings, with $ and with #, are accepted in one file.
    dir.writeFile(kUserColorsFile, "$000000FF;#00FF00;$00FF0000");
    ASSERT_TRUE(panel.LoadFromFile(file, 0));
    // Three colours from the file give four cells, because a white one follows them.
    EXPECT_EQ(panel.LastIndex(), 3);
    EXPECT_EQ(panel.GetColor(0), 0x0000FFu);
    EXPECT_EQ(panel.GetColor(1), 0x00FF00u);
    EXPECT_EQ(panel.GetColor(2), 0xFF0000u);
    EXPECT_EQ(panel.GetColor(3), 0xFFFFFFu);
    // Four cells share 400 pixels, 100 each. Pixel 301 falls into cell 3, while 400 is already
    // past the strip and gives -1.
    const int w = 400 / 4;
    EXPECT_EQ(panel.CellAt(0), 0);
    EXPECT_EQ(panel.CellAt(3 * w + 1), 3);
    EXPECT_EQ(panel.CellAt(4 * w), -1);
    EXPECT_EQ(panel.ColorAt(w + 5), 0x00FF00);
    EXPECT_EQ(panel.ColorAt(4 * w), -1);

    // Save and load again keeps every colour, also at an offset.
    panel.SetColor(1, 0x123456);
    ASSERT_TRUE(panel.SaveToFile(file));
    // Saving leaves out the white end cell and writes each colour with $ and eight digits, even
    // the one read with #.
    EXPECT_EQ(dir.readFile(file).trimmed(), QByteArray("$000000FF;$00123456;$00FF0000"));
    TColorPanel other;
    ASSERT_TRUE(other.LoadFromFile(file, 5));
    // The three colours fill cells 5 to 7 and the white end cell is 8.
    EXPECT_EQ(other.LastIndex(), 8);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(other.GetColor(5 + i), panel.GetColor(i));
    EXPECT_EQ(other.GetColor(0), 0u); // cells before `first` keep the defaults

    // Long files stop at cell 140; a missing file changes nothing.
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << "$00010203";
    dir.writeFile("many.pal", many.join(';').toLatin1());
    TColorPanel full;
    ASSERT_TRUE(full.LoadFromFile(dir.path("many.pal"), 0));
    EXPECT_EQ(full.LastIndex(), 140);
    EXPECT_EQ(full.GetColor(139), 0x010203u);
    // The failed load must leave the palette from the long file in place.
    EXPECT_FALSE(full.LoadFromFile(dir.path("fehlt.pal"), 0));
    EXPECT_EQ(full.LastIndex(), 140);
    renderOf(full);
}

TEST_F(Display, AdvImageFitsAndLoads) {
    TAdvImage view;
    view.resize(100, 100);
    view.SetStretchRatio(true);
    view.SetPicture(QImage(400, 200, QImage::Format_RGB32));
    // The picture is shrunk by the tighter side: 400 x 200 is scaled by 1/4 to 100 x 50.
    EXPECT_EQ(view.PictureRect().size(), QSize(100, 50));
    view.SetPicture(QImage(50, 400, QImage::Format_RGB32));
    // 50 * 100 / 400 is 12.5, and the fraction is cut off.
    EXPECT_EQ(view.PictureRect().size(), QSize(12, 100));
    view.SetPicture(QImage(40, 30, QImage::Format_RGB32));
    // A picture that already fits is not enlarged.
    EXPECT_EQ(view.PictureRect(), QRect(0, 0, 40, 30));
    view.SetCenterView(true);
    // Half of the free space goes on each side: (100 - 40) / 2 = 30 and (100 - 30) / 2 = 35.
    EXPECT_EQ(view.PictureRect(), QRect(30, 35, 40, 30));
    view.SetShowFrame3D(true);
    view.SetBevelWidth(2);
    view.SetStretchRatio(false);
    view.SetPicture(QImage(400, 200, QImage::Format_RGB32));
    // Without the ratio fit the picture keeps its own size, even where it is larger than the view.
    EXPECT_EQ(view.PictureRect().size(), QSize(400, 200));

    QImage red(8, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.path("bild.bmp")));
    ASSERT_TRUE(red.save(dir.path("bild.jpg")));
    // The suffix promises a JPEG but the content is plain text, so loading must fail and the type
    // stay unknown.
    dir.writeFile("kaputt.jpg", "kein Bild");
    struct Case {
        QString file;
        bool loaded;
        TImageType type;
    } cases[] = {{"bild.bmp", true, itBmp},
                 {"bild.jpg", true, itJpeg},
                 {"kaputt.jpg", false, itUnknown},
                 {"fehlt.png", false, itUnknown}};
    for (const Case& c : cases) {
        TAdvImage image;
        image.SetImageName(dir.path(c.file));
        EXPECT_EQ(!image.Picture().isNull(), c.loaded) << qPrintable(c.file);
        EXPECT_EQ(image.ImageType(), c.type) << qPrintable(c.file);
    }

    TAdvImage checked;
    checked.resize(60, 60);
    checked.SetChecked(true);
    checked.SetCaption("Kachel mit langer Beschriftung");
    checked.SetPicture(red);
    checked.SetCenterView(true);
    const QImage image = renderOf(checked);
    // The picture is red too, but at 8 x 4 pixels in the middle of 60 x 60 it does not reach this
    // corner.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red)); // the surround in the check colour
    TAdvImage empty;
    empty.SetShowEmptyLabel(true);
    renderOf(empty);
}

TEST_F(Display, RotatedTextAndCanvas) {
    TRotatePanel panel;
    panel.resize(120, 120);
    panel.Settext("Gedreht");
    // Angles are in tenths of a degree, so 900 is a quarter turn. The text then runs upwards,
    // which is why it starts near the bottom at 110.
    panel.Settextangle(900);
    panel.SettextLeft(20);
    panel.SettextTop(110);
    QImage turned = renderOf(panel);
    panel.Settextangle(0);
    panel.SettextTop(10);
    QImage flat = renderOf(panel);
    // Finds the smallest rectangle around all pixels that differ from the top left one. Without
    // any such pixel it stays empty, hence the two assertions before the sizes are compared.
    auto inkBox = [](const QImage& img) {
        QRect box;
        const QColor bg = img.pixelColor(0, 0);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != bg)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect t = inkBox(turned);
    const QRect f = inkBox(flat);
    ASSERT_FALSE(t.isEmpty());
    ASSERT_FALSE(f.isEmpty());
    EXPECT_GT(f.width(), f.height());
    EXPECT_GT(t.height(), t.width()); // 90 degrees: the text runs upwards

    TCanvasPanel canvas;
    canvas.resize(30, 20);
    {
        // The painter lives in its own block so that it has ended before the resize.
        QPainter p(&canvas.Canvas());
        p.fillRect(0, 0, 10, 10, Qt::blue);
    }
    canvas.resize(40, 30);
    // Growing the panel must keep what was drawn; (5, 5) lies inside the blue square.
    EXPECT_EQ(renderOf(canvas).pixelColor(5, 5), QColor(Qt::blue));

    TEventBevel bevel;
    bevel.resize(30, 30);
    int clicks = 0;
    QObject::connect(&bevel, &TEventBevel::clicked, [&] { ++clicks; });
    QTest::mouseClick(&bevel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Display, SchemeProgressAndTabs) {
    InitColorScheme();
    EXPECT_EQ(GetFormColor(), QColor(234, 232, 232));
    EXPECT_EQ(ColorScheme[csControlBar], QColor(208, 208, 208));
    EXPECT_EQ(ColorScheme[csEdit], QColor(255, 250, 215));
    EXPECT_EQ(ColorScheme[csError], QColor(250, 215, 255));
    EXPECT_EQ(ColorScheme[csAccentB], QColor(197, 241, 188));
    EXPECT_EQ(ColorScheme[csCellB2], QColor(0, 128, 0));
    EXPECT_EQ(ColorScheme[53], QColor(128, 128, 128));

    TProgressDlg progress;
    EXPECT_EQ(progress.windowTitle(), "Fortschritt");
    EXPECT_EQ(progress.size(), QSize(312, 103));
    progress.Setmax(10);
    progress.SetBarPosition(4);
    EXPECT_EQ(progress.BarPosition(), 4);
    EXPECT_EQ(progress.ProgressBar1->value(), 4);
    // Set before show, which moves the window there.
    progress.userposition = QPoint(100, 200);
    progress.show();
    EXPECT_EQ(progress.pos(), QPoint(100, 200));
    renderOf(progress);
    progress.hide();

    TTabSetX tabs;
    QStringList refs{"1", "4", "9"};
    tabs.SetTabPageRef(refs);
    // The tab set holds its own list, so a later change to the caller's list does not reach it.
    refs[0] = "x";
    EXPECT_EQ(tabs.TabPageRef(), QStringList({"1", "4", "9"}));
    // The getter hands out the list itself, so appending to its result changes the tab set.
    tabs.TabPageRef().append("12");
    EXPECT_EQ(tabs.TabPageRef().size(), 4);
}

TEST_F(Display, PrintNoticeStatusLine) {
    TPrintNotice notice;
    EXPECT_EQ(notice.windowTitle(), "Druck");
    // The starting text is spaced differently from the line written later, so both forms are
    // checked exactly.
    EXPECT_EQ(notice.StatusPanel->text(), "Seite: 0   Frage: 0");
    // Setting the page only stores it; the line is rewritten by a changed question number or by
    // AnzeigeSchreiben.
    notice.SetSeite(3);
    notice.SetAnzeigeFrage(17);
    EXPECT_EQ(notice.StatusPanel->text(), "Seite :3  Frage: 17");
    // An unchanged question number leaves the line as it stands.
    notice.SetSeite(4);
    notice.SetAnzeigeFrage(17);
    EXPECT_EQ(notice.StatusPanel->text(), "Seite :3  Frage: 17");
    notice.AnzeigeSchreiben();
    EXPECT_EQ(notice.StatusPanel->text(), "Seite :4  Frage: 17");
}

TEST_F(Display, ButtonPicturesGrowOnlyAboveOneAndAHalfTimes) {
    QWidget form;
    auto* inner = new QWidget(&form);
    auto* big = new QToolButton(inner); // nested: found at any depth
    auto* small = new QPushButton(&form);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    big->setIcon(QIcon(picture));
    big->setIconSize(QSize(16, 16));
    small->setIcon(QIcon(picture));
    small->setIconSize(QSize(6, 6));

    ScaleButtonGlyphs(&form, 144); // exactly 150 %
    // 144 / 96 is 1.5, which is not yet above the limit.
    EXPECT_EQ(big->iconSize(), QSize(16, 16));
    ScaleButtonGlyphs(&form, 168);
    // 168 / 96 is 1.75, and 16 * 1.75 = 28.
    EXPECT_EQ(big->iconSize(), QSize(28, 28));
    // QIcon does not enlarge a pixmap on request, so this size shows that the picture itself was
    // scaled.
    EXPECT_EQ(big->icon().pixmap(QSize(28, 28)).size(), QSize(28, 28));
    // The 6-pixel icon keeps its size although the factor is the same.
    EXPECT_EQ(small->iconSize(), QSize(6, 6));
    ScaleButtonGlyphs(&form); // the widget pixels already carry the screen's scale
    EXPECT_EQ(big->iconSize(), QSize(28, 28));
}

} // namespace
