// The message box: size for its two layouts, captions, every button's result, the link button,
// placement over the main window, and AskUser through the installed GUI prompt.
#include "common/controls/guiprompt.h"
#include "common/controls/textfolie.h"
#include "common/controls/zrmessagedlg.h"
#include "common/controls/zrmsgdlg.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <cmath>

#include "controlstest.h"

namespace {

// Each test opens the box through show(), which installs a responder, calls ZRMessageDlg and
// passes the open box to the test's lambda. The lambda checks the box and its return value answers
// it; kDialogResult instead lets the result stand that a click, key or close has set in the box.
// Layout, prompt and main window are process-wide settings, so whatever a test changes has to be
// put back before the next one runs.
class MessageDlg : public ControlsTest {
protected:
    // A fatal assertion leaves the test body early but not this function, so layout and prompt are
    // put back here rather than at the end of each test.
    void TearDown() override {
        SetMsgDlgLayout(TMsgDlgLayout::Satellite);
        SetPrompt(nullptr);
        ControlsTest::TearDown();
    }
};

// Shows a message and hands the box to `inspect`, which answers it.
int show(const QString& text, int type, int buttons, const std::function<int(TZRMsgDlg*)>& inspect) {
    // The responder has to exist before ZRMessageDlg blocks in its modal loop, and it goes out of
    // scope when the call has returned.
    ScopedModalResponder responder([&](QDialog* d) {
        auto* box = qobject_cast<TZRMsgDlg*>(d);
        EXPECT_NE(box, nullptr);
        // While the box is open, the global ZRMsgDlg points to this same object.
        EXPECT_EQ(box, ZRMsgDlg);
        // If the dialog is of another type, 2 ends the modal loop, and `inspect` is not called
        // with a null box.
        return box ? inspect(box) : 2;
    });
    return ZRMessageDlg(text, type, buttons, 0);
}

// Main takes 88 pixels plus 21 a line, so one line gives 109 and three give 151. Satellite takes
// 100 plus 18 a line, giving 118 and 154. A line break at the very end adds no line, so the third
// text of each layout is as high as the second.
TEST_F(MessageDlg, SizeForOneAndThreeLines) {
    struct Case {
        TMsgDlgLayout layout;
        QString text;
        int lines;
        int height;
    } cases[] = {
        {TMsgDlgLayout::Main, "Eine Zeile", 1, 1 * (18 + 3) + 88},
        {TMsgDlgLayout::Main, "eins\r\nzwei\r\ndrei", 3, 151},
        {TMsgDlgLayout::Main, "eins\r\nzwei\r\ndrei\r\n", 3, 151},
        {TMsgDlgLayout::Satellite, "Eine Zeile", 1, 118},
        {TMsgDlgLayout::Satellite, "eins\r\nzwei\r\ndrei", 3, 100 + 3 * 18},
        {TMsgDlgLayout::Satellite, "eins\r\nzwei\r\ndrei\r\n", 3, 154},
    };
    for (const Case& c : cases) {
        SetMsgDlgLayout(c.layout);
        show(c.text, 2, 4, [&](TZRMsgDlg* box) {
            EXPECT_EQ(box->MessageLines().size(), c.lines) << qPrintable(c.text);
            EXPECT_EQ(box->height(), c.height) << qPrintable(c.text);
            const QFontMetrics fm(box->Textfolie1->font());
            int w = 0;
            for (const QString& line : box->MessageLines())
                w = std::max(w, fm.horizontalAdvance(line));
            // The widest line counts, with a tenth added and rounded to the nearest pixel. A line
            // of 200 gives 220: Main makes the box 220 + 57 + 90 = 367 wide, while Satellite's 277
            // is raised to its minimum of 360.
            const int textWidth = static_cast<int>(std::lrint(w * 1.1));
            if (c.layout == TMsgDlgLayout::Main)
                EXPECT_EQ(box->width(), textWidth + 57 + 90);
            else
                EXPECT_EQ(box->width(), std::max(360, textWidth + 57));
            return 1;
        });
    }
}

// The text is a single line of 400 characters, so the height has to follow the wrapped count from
// ZeilenZahl(), not the line breaks: five wrapped lines would give 190. The sum is Satellite's, so
// the test needs that layout in force, as TearDown leaves it.
TEST_F(MessageDlg, LongLinesWrapWithinTheMaximumWidth) {
    const QString longLine = QString("Wort ").repeated(80);
    show(longLine, 0, 4, [&](TZRMsgDlg* box) {
        EXPECT_EQ(box->width(), 800);
        const int wrapped = box->Textfolie1->ZeilenZahl();
        EXPECT_GT(wrapped, 1);
        EXPECT_EQ(box->height(), 100 + wrapped * 18);
        return 1;
    });
}

// The sign of the height does not reach the pixel size. The line height is 1.2 times the size, so
// 13 gives 15.6 and 10 gives 12.
TEST_F(MessageDlg, FontHeightSetsTheLineHeight) {
    TZRMsgDlg box;
    box.SetFontHeight(-13);
    EXPECT_EQ(box.Textfolie1->font().pixelSize(), 13);
    EXPECT_EQ(box.Textfolie1->LineHeight(), 16); // 15.6 rounded
    box.SetFontHeight(10);
    EXPECT_EQ(box.Textfolie1->LineHeight(), 12);
}

// The type alone selects caption and picture; type 4 is the one without a picture. The captions of
// OK and Link are checked although button set 11 shows Yes, No and Cancel and the text holds no
// link.
TEST_F(MessageDlg, CaptionsAndPictures) {
    struct Case {
        int type;
        QString caption;
        bool picture;
    } cases[] = {{0, "Warnung", true},
                 {1, "Fehler", true},
                 {2, "Information", true},
                 {3, "Bestätigung", true},
                 {4, "Meldung", false}};
    for (const Case& c : cases) {
        show("Text", c.type, 11, [&](TZRMsgDlg* box) {
            EXPECT_EQ(box->windowTitle(), c.caption);
            EXPECT_EQ(box->aktpic->isVisible(), c.picture) << c.type;
            EXPECT_EQ(box->YesBtn->text(), "&Ja");
            EXPECT_EQ(box->NoBtn->text(), "&Nein");
            EXPECT_EQ(box->OKBtn->text(), "&OK");
            EXPECT_EQ(box->CancelBtn->text(), "&Abbruch");
            EXPECT_EQ(box->LinkBtn->text(), "&Link");
            return 2;
        });
    }
}

TEST_F(MessageDlg, EveryButtonGivesItsResult) {
    // Button sets add up: 3 is Yes and No, 4 is OK, and 8 more brings Cancel, so 11 is 3 + 8 and
    // 12 is 4 + 8. Closing the box in another way than by a button gives 2, even for sets 3 and 4,
    // which have no Cancel button.
    struct Case {
        int buttons;
        const char* button;
        int result;
    } cases[] = {{3, "YesBtn", 6}, {3, "NoBtn", 7},      {4, "OKBtn", 1},  {11, "YesBtn", 6},
                 {11, "NoBtn", 7}, {11, "CancelBtn", 2}, {12, "OKBtn", 1}, {12, "CancelBtn", 2},
                 {3, "close", 2},  {4, "panel", 2},      {11, "escape", 2}, {4, "text", 2}};
    for (TMsgDlgLayout layout : {TMsgDlgLayout::Main, TMsgDlgLayout::Satellite}) {
        SetMsgDlgLayout(layout);
        for (const Case& c : cases) {
            const int result = show("Frage?", 3, c.buttons, [&](TZRMsgDlg* box) {
                const QString which = c.button;
                QPushButton* button = which == "YesBtn"      ? box->YesBtn
                                      : which == "NoBtn"     ? box->NoBtn
                                      : which == "OKBtn"     ? box->OKBtn
                                      : which == "CancelBtn" ? box->CancelBtn
                                                             : nullptr;
                // A name that is no button leaves the pointer null and selects one of the other
                // ways out below.
                if (button) {
                    EXPECT_TRUE(button->isVisible());
                    QTest::mouseClick(button, Qt::LeftButton);
                } else if (which == "close") {
                    box->close();
                } else if (which == "panel") {
                    QTest::mouseClick(box->Panel4, Qt::LeftButton, {}, QPoint(2, 2));
                    EXPECT_FALSE(box->isVisible()) << "a click on the message panel closes the box";
                } else if (which == "text") {
                    QTest::mouseClick(box->Textfolie1, Qt::LeftButton, {}, QPoint(3, 3));
                    EXPECT_FALSE(box->isVisible()) << "a click on the text closes the box";
                } else {
                    QTest::keyClick(box, Qt::Key_Escape);
                }
                // A fixed number here would replace the result the click or key has just set, and
                // a wrong button result would go unnoticed.
                return kDialogResult;
            });
            EXPECT_EQ(result, c.result) << c.buttons << " " << c.button;
        }
    }
}

// Two buttons leave a gap of 4 around the middle: in a panel 360 wide, Yes ends at 178 and No
// starts at 182. With three, No sits on the middle; if it is 96 wide it covers 132 to 228, Yes
// ends at 128 and Cancel starts at 232. QRect::right() is the last pixel inside the button, hence
// the + 1.
TEST_F(MessageDlg, ButtonsSitAroundTheMiddle) {
    for (TMsgDlgLayout layout : {TMsgDlgLayout::Main, TMsgDlgLayout::Satellite}) {
        SetMsgDlgLayout(layout);
        show("kurz", 3, 3, [](TZRMsgDlg* box) {
            EXPECT_GE(box->width(), 240);
            const int m = box->Panel1->width() / 2;
            EXPECT_EQ(box->YesBtn->geometry().right() + 1, m - 2);
            EXPECT_EQ(box->NoBtn->x(), m + 2);
            EXPECT_FALSE(box->OKBtn->isVisible());
            EXPECT_FALSE(box->CancelBtn->isVisible());
            return 7;
        });
        show("kurz", 3, 11, [](TZRMsgDlg* box) {
            EXPECT_GE(box->width(), 360);
            const int m = box->Panel1->width() / 2;
            EXPECT_EQ(box->NoBtn->x(), m - box->NoBtn->width() / 2);
            EXPECT_EQ(box->YesBtn->geometry().right() + 1, box->NoBtn->x() - 4);
            EXPECT_EQ(box->CancelBtn->x(), m + box->NoBtn->width() / 2 + 4);
            return 2;
        });
        show("kurz", 2, 4, [](TZRMsgDlg* box) {
            const int m = box->Panel1->width() / 2;
            EXPECT_EQ(box->OKBtn->x(), m - box->OKBtn->width() / 2);
            return 1;
        });
    }
    // The width of the OK button depends on the layout, so each one is set explicitly before it is
    // measured.
    SetMsgDlgLayout(TMsgDlgLayout::Main);
    show("kurz", 2, 4, [](TZRMsgDlg* box) {
        EXPECT_EQ(box->OKBtn->width(), 113);
        return 1;
    });
    SetMsgDlgLayout(TMsgDlgLayout::Satellite);
    show("kurz", 2, 4, [](TZRMsgDlg* box) {
        EXPECT_EQ(box->OKBtn->width(), 96);
        return 1;
    });
}

// The tags are taken out of the link text, while in the message lines each of them becomes ^f, the
// switch for bold.
TEST_F(MessageDlg, LinkIsBoldAndCopiedToTheClipboard) {
    const int result = show("Die Datei\r\n<link>/daten/umfrage.qdf</link> fehlt.", 1, 4, [](TZRMsgDlg* box) {
        EXPECT_EQ(box->LinkText(), "/daten/umfrage.qdf");
        // value(1) gives an empty string if the text was not split, so the check fails instead of
        // reading past the list.
        EXPECT_EQ(box->MessageLines().value(1), "^f/daten/umfrage.qdf^f fehlt.");
        EXPECT_TRUE(box->LinkBtn->isVisible());
        QTest::mouseClick(box->LinkBtn, Qt::LeftButton);
        return kDialogResult;
    });
    // Using the link button counts as 2, the same as cancelling, although the box offers OK.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "/daten/umfrage.qdf");
    show("ohne Verweis", 2, 4, [](TZRMsgDlg* box) {
        EXPECT_FALSE(box->LinkBtn->isVisible());
        return 1;
    });
}

TEST_F(MessageDlg, CentredOverTheMainWindow) {
    QWidget main;
    main.setGeometry(40, 0, 700, 600);
    SetMainWindow(&main);
    show("eine Zeile", 2, 4, [&](TZRMsgDlg* box) {
        EXPECT_EQ(box->height(), 118);
        // (600 - 118) / 2 = 241, with the main window's top at 0. Its left edge of 40 is added to
        // x, so a box 360 wide would start at 170 + 40 = 210.
        EXPECT_EQ(box->y(), 241);
        EXPECT_EQ(box->x(), (700 - box->width()) / 2 + 40);
        return 1;
    });
    main.setGeometry(40, 0, 700, 100);
    show("eine Zeile", 2, 4, [&](TZRMsgDlg* box) {
        // Centring would give (100 - 118) / 2 = -9, above the screen's top; the box is kept at 20
        // instead.
        EXPECT_EQ(box->y(), 20);
        return 1;
    });
    // `main` lives on this function's stack, so the registered pointer has to be cleared before it
    // is destroyed.
    SetMainWindow(nullptr);
}

TEST_F(MessageDlg, AskUserShowsTheMessageBox) {
    InstallGuiPrompt(TMsgDlgLayout::Main);
    EXPECT_EQ(MsgDlgLayout(), TMsgDlgLayout::Main);
    QString seen;
    ScopedModalResponder responder([&](QDialog* d) {
        auto* box = qobject_cast<TZRMsgDlg*>(d);
        // The joined string shows in one comparison that the text was split at its line break and
        // that mtConfirmation chose the caption. It stays empty if another dialog came up.
        seen = box ? box->MessageLines().join('|') + "/" + box->windowTitle() : QString();
        return 6;
    });
    EXPECT_EQ(AskUser("Löschen?\r\nWirklich?", mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(seen, "Löschen?|Wirklich?/Bestätigung");
}

// No responder is installed here, so each call has to return by itself: OK where it is the only
// button, No for a Yes/No question, and Cancel where there is one.
TEST_F(MessageDlg, UnansweredOffscreenGivesTheSafeAnswer) {
    EXPECT_EQ(ZRMessageDlg("Hinweis", 2, 4), 1);
    EXPECT_EQ(ZRMessageDlg("Löschen?", 3, 3), 7);
    EXPECT_EQ(ZRMessageDlg("Speichern?", 3, 11), 2);
    EXPECT_EQ(warnings().size(), 3); // each one is logged
    // The three warnings are expected, so they are removed before the fixture's teardown runs.
    warnings().clear();
}

TEST_F(MessageDlg, RendersIntoAnImage) {
    show("Zeile mit ^fFett^f\r\n<link>/a/b</link>", 0, 11, [](TZRMsgDlg* box) {
        // A new QImage has undefined contents, so the grey checked below can only be relied on
        // because render() has painted over it.
        QImage image(box->size(), QImage::Format_ARGB32);
        box->render(&image);
        EXPECT_EQ(image.pixelColor(box->width() / 2, box->height() - 2), QColor(0xD0, 0xD0, 0xD0));
        return 2;
    });
}

} // namespace
