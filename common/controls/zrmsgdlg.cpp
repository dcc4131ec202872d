// The message box: its two layouts, sizing to the message and the button row.
#include "common/controls/zrmsgdlg.h"

#include "common/controls/bilder.h"

#include "common/controls/textfolie.h"
#include "platform/ui/klingel.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <cmath>

// Builds the message box from nested panels, sizes it to its text and turns clicks and keys into a
// modal result. The constructor creates all widgets with the buttons hidden; SetMsgDlgMsg then
// fixes the size and SetMsgDlgButtons centres the buttons in a bar of that width, so the message
// has to be set before the buttons. Geometry is derived from the box's size in layoutPanels, which
// runs after each size change. Mouse, Return and caption letters all end in the same click
// handlers, which close the box through done().
TZRMsgDlg* ZRMsgDlg = nullptr;

namespace {

// Read when a box is constructed without an explicit layout; each box keeps its own copy, so a
// later change does not touch boxes that already exist.
TMsgDlgLayout g_layout = TMsgDlgLayout::Satellite;

// Pixel sizes of one layout. The left positions are only starting places: SetMsgDlgButtons moves
// the buttons for the combinations it knows.
struct LayoutSpec {
    int designWidth;
    int buttonWidth;
    int leftOK, leftYes, leftNo, leftCancel;
};

const LayoutSpec kMain{792, 113, 12, 64, 180, 244};
const LayoutSpec kSatellite{784, 96, 12, 100, 180, 299};

constexpr int kDesignHeight = 113;
constexpr int kMaxWidth = 800;
constexpr int kButtonBarHeight = 30;
constexpr int kPicturePanelWidth = 57;
constexpr int kLinkPanelWidth = 64;
constexpr int kTextBorder = 5;
const QColor kFormColor(0xE8, 0xE8, 0xE8);
const QColor kBarColor(0xD0, 0xD0, 0xD0);

const LayoutSpec& spec(TMsgDlgLayout layout) {
    return layout == TMsgDlgLayout::Main ? kMain : kSatellite;
}

QFont arialPixels(int pixels) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    return f;
}

// The letter after "&" of a caption as a key code (Qt's key codes of letters are the capitals).
int mnemonicKey(const QString& caption) {
    // "&Ja" gives the code of "J", 74. Without "&", or with "&" as the last character, the result
    // is 0.
    const qsizetype i = caption.indexOf(QLatin1Char('&'));
    return i >= 0 && i + 1 < caption.size() ? int(caption.at(i + 1).toUpper().unicode()) : 0;
}

// Such a key arrives as a key press of its own before the letter it modifies; keyPressEvent has to
// let it pass, or holding Alt for Alt+J would already ring the bell.
bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

// The fixed size stands in when there is no screen, so that the placement still has something to
// calculate with.
QRect screenRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

void SetMsgDlgLayout(TMsgDlgLayout layout) {
    g_layout = layout;
}
TMsgDlgLayout MsgDlgLayout() {
    return g_layout;
}

TMsgPanel::TMsgPanel(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {}

void TMsgPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    if (bevelTop) {
        // A dark line directly above a light one looks like an engraved groove. The buttons start
        // at y = 4 and leave both rows free.
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, 1, width() - 1, 1);
    }
}

void TMsgPanel::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // The widget that got the press also gets the release, even when the mouse has left it; the
    // rectangle test lets the user drag away to call the click off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

TZRMsgDlg::TZRMsgDlg(QWidget* parent, TMsgDlgLayout layout)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      layout_(layout) {
    const LayoutSpec& s = spec(layout_);
    setFont(arialPixels(13));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFormColor);
    setPalette(pal);
    setAutoFillBackground(true);

    Panel1 = new TMsgPanel(kBarColor, this);
    Panel1->bevelTop = layout_ == TMsgDlgLayout::Satellite;
    // The link panel covers the bar's right end: it carries the bar's top line on, so the line
    // runs across the whole box.
    Panel5 = new TMsgPanel(kBarColor, Panel1);
    Panel5->bevelTop = Panel1->bevelTop;
    Panel2 = new TMsgPanel(kFormColor, this);
    Panel3 = new TMsgPanel(kFormColor, Panel2);
    Panel4 = new TMsgPanel(kFormColor, Panel2);
    // A click on the panel behind the text closes the box like Abbruch, with result 2.
    Panel4->onClick = [this] { CancelBtnClick(); };

    // Every button starts hidden; SetMsgDlgButtons shows the answers and SetMsgDlgMsg the link
    // button. With autoDefault off, QDialog picks no default button of its own, and Return is left
    // to keyPressEvent.
    auto makeButton = [&](const QString& caption, QWidget* owner, int left, int width) {
        auto* b = new QPushButton(caption, owner);
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setFont(arialPixels(12));
        b->setGeometry(left, 4, width, 25);
        b->hide();
        return b;
    };
    OKBtn = makeButton(QStringLiteral("&OK"), Panel1, s.leftOK, s.buttonWidth);
    YesBtn = makeButton(QStringLiteral("&Ja"), Panel1, s.leftYes, s.buttonWidth);
    NoBtn = makeButton(QStringLiteral("&Nein"), Panel1, s.leftNo, s.buttonWidth);
    CancelBtn = makeButton(QStringLiteral("&Abbruch"), Panel1, s.leftCancel, s.buttonWidth);
    LinkBtn = makeButton(QStringLiteral("&Link"), Panel5, 0, 63);
    LinkBtn->setLayoutDirection(Qt::RightToLeft); // picture right of the caption
    connect(YesBtn, &QPushButton::clicked, this, &TZRMsgDlg::YesBtnClick);
    connect(NoBtn, &QPushButton::clicked, this, &TZRMsgDlg::NoBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TZRMsgDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TZRMsgDlg::CancelBtnClick);
    connect(LinkBtn, &QPushButton::clicked, this, &TZRMsgDlg::LinkBtnClick);

    aktpic = new QToolButton(Panel3);
    aktpic->setAutoRaise(true);
    aktpic->setFocusPolicy(Qt::NoFocus);
    aktpic->setIconSize(QSize(32, 32));
    aktpic->hide();

    Textfolie1 = new TTextFolie(Panel4);
    Textfolie1->setFont(arialPixels(13));
    Textfolie1->SetLineHeight(18);
    Textfolie1->SetAlignText(taCenter);
    Textfolie1->SetWordWrap(true);

    // Stays hidden; LinkBtnClick uses it to select the link text and copy the selection.
    Edit1 = new QLineEdit(this);
    Edit1->hide();

    setFixedSize(s.designWidth, kDesignHeight);
    layoutPanels();
}

int TZRMsgDlg::panel3Width() const {
    return kPicturePanelWidth;
}

// Splits the box into the button bar at the bottom, the picture at the left and the text in the
// rest. A box of 360 x 118 gives an upper panel 88 high, a text panel 303 wide and a text sheet of
// 293 x 78.
void TZRMsgDlg::layoutPanels() {
    const int w = width();
    const int h = height();
    Panel1->setGeometry(0, h - kButtonBarHeight, w, kButtonBarHeight);
    Panel5->setGeometry(w - kLinkPanelWidth, 0, kLinkPanelWidth, kButtonBarHeight);
    LinkBtn->move(0, 4);
    Panel2->setGeometry(0, 0, w, h - kButtonBarHeight);
    Panel3->setGeometry(0, 0, kPicturePanelWidth, Panel2->height());
    Panel4->setGeometry(kPicturePanelWidth, 0, w - kPicturePanelWidth, Panel2->height());
    Textfolie1->setGeometry(kTextBorder, kTextBorder, Panel4->width() - 2 * kTextBorder,
                            Panel4->height() - 2 * kTextBorder);
    // isHidden() reports only an explicit hide. isVisible() would also be false while the box
    // itself is not yet shown, and the picture would miss its place.
    if (!aktpic->isHidden())
        aktpic->setGeometry(0, 0, Panel3->width(), Panel3->height());
}

void TZRMsgDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutPanels();
}

void TZRMsgDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Platforms without a window system (tests, rendering without a screen) know no front.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
        raise();
        activateWindow();
    }
}

// Changes the width only; the height worked out for the message stays. The explicit layoutPanels
// is needed because a hidden widget gets its resize event only when it is shown.
void TZRMsgDlg::setDialogWidth(int width) {
    setFixedSize(std::min(width, kMaxWidth), height());
    layoutPanels();
}

void TZRMsgDlg::SetMsgDlgType(int type) {
    aktpic->resize(53, 41);
    type_ = type;
    QString picture;
    switch (type) {
    case 0:
        setWindowTitle(QStringLiteral("Warnung"));
        picture = QStringLiteral("warnung");
        break;
    case 1:
        setWindowTitle(QStringLiteral("Fehler"));
        picture = QStringLiteral("fehler");
        break;
    case 2:
        setWindowTitle(QStringLiteral("Information"));
        picture = QStringLiteral("info");
        break;
    case 3:
        setWindowTitle(QStringLiteral("Bestätigung"));
        picture = QStringLiteral("frage");
        break;
    case 4:
        setWindowTitle(QStringLiteral("Meldung"));
        aktpic->setIcon(QIcon());
        aktpic->hide();
        return;
    // An unknown type leaves title and picture as they were, although type_ already holds the
    // number.
    default:
        return;
    }
    aktpic->setIcon(OrvBild(picture));
    aktpic->show();
    aktpic->setGeometry(0, 0, Panel3->width(), Panel3->height());
}

void TZRMsgDlg::SetMsgDlgMsg(const QString& message) {
    Textfolie1->Lines()->Clear();

    QString text = message;
    linkText_.clear();
    const int open = text.indexOf(QLatin1String("<link>"));
    // Only the first link is taken. "See <link>abc</link> now" has open = 4, start = 10, close =
    // 13 and after = 20, which gives the link "abc" and the text "See ^fabc^f now". Without a
    // closing tag the link runs to the end of the message.
    if (open >= 0) {
        const int start = open + 6;
        int close = text.indexOf(QLatin1String("</link>"), start);
        const int after = close >= 0 ? close + 7 : static_cast<int>(text.size());
        if (close < 0)
            close = static_cast<int>(text.size());
        linkText_ = text.mid(start, close - start);
        text = text.left(open) + QLatin1String("^f") + linkText_ + QLatin1String("^f") + text.mid(after);
    }
    LinkBtn->setVisible(!linkText_.isEmpty());

    // One line per piece before a line break; a non-empty rest after the last break is the last line.
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // split() returns at least one piece, so takeLast() is valid even for an empty message, which
    // ends up with no lines. "a\n" gives one line, "a\nb" two. Only the last piece is cut to 10000
    // characters.
    QStringList lines = normalized.split(QLatin1Char('\n'));
    const QString rest = lines.takeLast().left(10000);
    if (!rest.isEmpty())
        lines.append(rest);
    Textfolie1->Lines()->AddStrings(lines);

    // An estimate in the plain font that counts caret codes as characters. The extra 10 % leaves
    // some room: a widest line of 200 pixels becomes 220.
    const QFontMetrics fm(Textfolie1->font());
    int w = 0;
    for (const QString& line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    const int textWidth = static_cast<int>(std::lrint(w * 1.1));
    const int n = static_cast<int>(lines.size());
    const int lineHeight = Textfolie1->LineHeight();

    int width;
    // With a line height of 18, two lines give 2 * 21 + 88 = 130 in the Main layout and 100 + 36 =
    // 136 in the Satellite layout.
    auto heightFor = [&](int lineCount) {
        return layout_ == TMsgDlgLayout::Main ? lineCount * (lineHeight + 3) + 88
                                              : 100 + lineCount * lineHeight;
    };
    // For a text width of 220, Main gives 220 + 57 + 90 = 367; Satellite gives 277, raised to its
    // minimum of 360.
    if (layout_ == TMsgDlgLayout::Main)
        width = textWidth + panel3Width() + 90;
    else
        width = std::max(textWidth + panel3Width(), 360);
    width = std::min(width, kMaxWidth);
    // The sheet must have its final width before ZeilenZahl counts the wrapped lines, so size and
    // panels are set once with the unwrapped count.
    setFixedSize(width, heightFor(n));
    layoutPanels();
    // Lines wider than the box wrap: the box grows by the lines the wrapping adds.
    const int wrapped = Textfolie1->ZeilenZahl();
    // Only the height grows here. In the Satellite layout, one line that wraps into three takes
    // the box from 118 to 154 pixels.
    if (wrapped > n) {
        setFixedSize(width, heightFor(wrapped));
        layoutPanels();
    }
    const QRect screen = screenRect();
    // Centred across, with a third of the free height above the box. ZRMessageDlg replaces this
    // position when there is a main window.
    move(screen.left() + (screen.width() - this->width()) / 2, (screen.height() - height()) / 3);
    update();
}

void TZRMsgDlg::SetMsgDlgButtons(int buttons) {
    buttons_ = buttons;
    YesBtn->setVisible(buttons & 1);
    NoBtn->setVisible(buttons & 2);
    OKBtn->setVisible(buttons & 4);
    CancelBtn->setVisible(buttons & 8);

    const int n =
        ((buttons & 1) ? 1 : 0) + ((buttons & 2) ? 1 : 0) + ((buttons & 4) ? 1 : 0) + ((buttons & 8) ? 1 : 0);
    // The minimum widths matter for the Main layout, where a short message can make a narrow box:
    // three buttons of 113 with two gaps of 4 need 347 pixels. In the Satellite layout
    // SetMsgDlgMsg already gives at least 360.
    if (n == 2 && width() < 240)
        setDialogWidth(240);
    else if (n == 3 && width() < 360)
        setDialogWidth(360);

    // Taken after the widening, since setDialogWidth also resizes the bar.
    const int m = Panel1->width() / 2;
    switch (buttons) {
    // Two buttons with a gap of 4 around the middle. In a 360 wide Satellite box m is 180, so Ja
    // covers 82 to 178 and Nein starts at 182.
    case 3:
        YesBtn->move(m - YesBtn->width() - 2, YesBtn->y());
        NoBtn->move(m + 2, NoBtn->y());
        break;
    // Nein sits on the middle, with the others 4 pixels to either side: at m = 180 and width 96
    // the buttons start at 32, 132 and 232.
    case 11:
        update();
        YesBtn->move(m - YesBtn->width() - NoBtn->width() / 2 - 4, YesBtn->y());
        NoBtn->move(m - NoBtn->width() / 2, NoBtn->y());
        CancelBtn->move(m + NoBtn->width() / 2 + 4, CancelBtn->y());
        break;
    case 4:
        OKBtn->move(m - OKBtn->width() / 2, OKBtn->y());
        break;
    case 12:
        update();
        OKBtn->move(m - OKBtn->width() - 2, OKBtn->y());
        CancelBtn->move(m + 2, CancelBtn->y());
        break;
    // Other combinations keep the places the constructor gave them.
    default:
        break;
    }
}

// Has to run before SetMsgDlgMsg, which sizes the box from this font and line height; nothing is
// resized here. A height of -13 gives a 13 pixel font and a line height of (1560 + 50) / 100 = 16.
void TZRMsgDlg::SetFontHeight(int height) {
    QFont f = Textfolie1->font();
    f.setPixelSize(std::max(1, std::abs(height)));
    Textfolie1->setFont(f);
    // 120 % of the font height, rounded to the nearest pixel.
    Textfolie1->SetLineHeight((std::abs(height) * 120 + 50) / 100);
}

QStringList TZRMsgDlg::MessageLines() const {
    return Textfolie1->Lines()->List();
}

void TZRMsgDlg::YesBtnClick() {
    done(6);
}
void TZRMsgDlg::NoBtnClick() {
    done(7);
}
void TZRMsgDlg::OKBtnClick() {
    done(1);
}
void TZRMsgDlg::CancelBtnClick() {
    done(2);
}

// Ends with the same result as Abbruch, so the caller cannot tell a copied link from a cancelled
// box.
void TZRMsgDlg::LinkBtnClick() {
    Edit1->setText(linkText_);
    Edit1->selectAll();
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(Edit1->selectedText());
    done(2);
}

// QDialog's own reject() would end with 0. Its close event also goes through reject(), so the
// close box gives 2 as well.
void TZRMsgDlg::reject() {
    done(2);
}

// The list follows the order in which the constructor creates the buttons, which is also Qt's
// default tab order. With Ja, Nein and Abbruch shown and no button focused, Ja is returned.
QPushButton* TZRMsgDlg::focusButton() const {
    QPushButton* first = nullptr;
    for (QPushButton* b : {OKBtn, YesBtn, NoBtn, CancelBtn, LinkBtn}) {
        if (b->isHidden() || !b->isEnabled())
            continue;
        if (b == focusWidget())
            return b;
        if (!first)
            first = b;
    }
    return first;
}

// Handles every key itself and never calls QDialog's version, which has its own rules for Escape
// and Return. Accepting the event keeps an unused key from travelling on to the parent.
void TZRMsgDlg::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (isModifierKey(key)) {
        event->ignore();
        return;
    }
    event->accept();
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    // Enter on the number pad carries KeypadModifier, so that one is allowed. When no button is
    // shown the key falls through to the bell.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (QPushButton* b = focusButton()) {
            b->click();
            return;
        }
    }
    // A caption's letter, also without Alt and as a capital.
    if (!(event->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier))) {
        // key() gives the capital's code with or without Shift, so "j", "J" and Alt+J all press
        // Ja. Ctrl+J does not get this far and rings.
        for (QPushButton* b : {YesBtn, NoBtn, OKBtn, CancelBtn, LinkBtn}) {
            if (!b->isHidden() && b->isEnabled() && key == mnemonicKey(b->text())) {
                b->click();
                return;
            }
        }
    }
    Klingeln();
}
