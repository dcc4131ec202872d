// The value-correction and password dialogs: closing rules, the range label in the user's number
// format, the two places, and the password read after OK and after cancel.
#include "common/controls/minmaxdlg.h"
#include "common/controls/numedit.h"
#include "common/controls/passworddlg.h"
#include "platform/ui/modalresponder.h"
#include "testprompt.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "controlstest.h"

namespace {

// Runs the dialogs with a responder's lambda in the user's place: it types, presses Enter or
// clicks, checks whether the dialog is still open, and returns kDialogResult so that RunModal
// gives what the dialog itself has set. Messages to the user end up in prompt.asked, so a growing
// list tells a reported entry from one refused in silence. The bounds are plain fields, set before
// the dialog opens because the range label has to show them by then.
class Dialoge : public ControlsTest {
protected:
    TestPrompt prompt{true};
};

// Sends real key events, so the edit's own key handling takes part, which setText() would bypass.
// The old text is cleared first, or the keys would add to it.
void eintippen(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

TEST_F(Dialoge, MinMaxClosesOnlyWithANumberInRange) {
    struct Schritt {
        const char* text;
        bool offen;     // still open after Enter
        bool gemeldet;  // reported as no number
    };
    // All steps run in one open dialog, so the accepted value has to come last. 7 and 0 lie on
    // either side of 1 .. 5 and are refused silently; 5 is accepted, so the upper bound belongs to
    // the range.
    const QList<Schritt> schritte = {
        {"7", true, false}, {"", true, true}, {"-", true, true}, {"0", true, false}, {"5", false, false},
    };
    Tminmaxdlg dlg;
    dlg.Untergrenze = 1;
    dlg.Obergrenze = 5;
    dlg.MinMaxEdit->setText(QStringLiteral("7"));
    QStringList verlauf;
    ScopedModalResponder r([&](QDialog* d) {
        auto* m = static_cast<Tminmaxdlg*>(d);
        EXPECT_EQ(m->GrenzLbl->text(), QStringLiteral("1 .. 5"));
        EXPECT_TRUE(m->windowFlags() & Qt::WindowStaysOnTopHint);
        for (const Schritt& s : schritte) {
            // The list keeps the messages of earlier steps, so each step compares with the length
            // just before it.
            const qsizetype vorher = prompt.asked.size();
            eintippen(m->MinMaxEdit, QString::fromUtf8(s.text));
            QTest::keyClick(m->MinMaxEdit, Qt::Key_Return);
            EXPECT_EQ(m->isVisible(), s.offen) << s.text;
            EXPECT_EQ(prompt.asked.size() > vorher, s.gemeldet) << s.text;
        }
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&dlg), 1);
    EXPECT_EQ(dlg.MinMaxEdit->text(), QStringLiteral("5"));
    ASSERT_FALSE(prompt.asked.isEmpty());
    EXPECT_TRUE(prompt.asked.first().contains(QStringLiteral("keine gültige Zahl")));
}

// With 10 as lower and 1.5 as upper bound, no entry could ever satisfy OK, so the close box has to
// be a way out.
TEST_F(Dialoge, MinMaxCloseBoxLeavesWithoutAnswerEvenWithCrossedBounds) {
    Tminmaxdlg dlg;
    dlg.Untergrenze = 10;
    dlg.Obergrenze = 1.5;
    dlg.MinMaxEdit->setText(QStringLiteral("4"));
    ScopedModalResponder r([](QDialog* d) {
        auto* m = static_cast<Tminmaxdlg*>(d);
        EXPECT_EQ(m->GrenzLbl->text(), QStringLiteral("10 .. 1,5"));
        m->OKBtn->click(); // no number lies within crossed bounds
        EXPECT_TRUE(m->isVisible());
        m->close();        // the close box
        return kDialogResult;
    });
    // The result is 2 and the 4 is gone from the edit, so a caller that reads the text finds no
    // number.
    EXPECT_EQ(RunModal(&dlg), 2);
    EXPECT_TRUE(dlg.MinMaxEdit->text().isEmpty());
}

TEST_F(Dialoge, MinMaxOpensWhereItsCallerWantsIt) {
    QWidget owner;
    owner.setGeometry(100, 150, 600, 400);
    // The owner is shown before the dialog so that its frame geometry is there to be centred on.
    owner.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (auto platz : {Tminmaxdlg::Platz::ObenMitte, Tminmaxdlg::Platz::UeberBesitzer}) {
        Tminmaxdlg dlg(&owner);
        dlg.SetPlatz(platz);
        dlg.Untergrenze = 0;
        dlg.Obergrenze = 1;
        // show() does not block, so the position can be read straight away without a responder.
        dlg.show();
        const QRect g = dlg.geometry();
        if (platz == Tminmaxdlg::Platz::ObenMitte) {
            // The tolerance of 2 absorbs rounding, as the centre of a QRect is a whole pixel.
            EXPECT_NEAR(g.center().x(), screen.center().x(), 2);
            EXPECT_EQ(dlg.pos().y(), screen.top() + 200);
        } else {
            EXPECT_NEAR(dlg.frameGeometry().center().x(), owner.frameGeometry().center().x(), 2);
            EXPECT_NEAR(dlg.frameGeometry().center().y(), owner.frameGeometry().center().y(), 2);
        }
        dlg.hide();
    }
}

// One dialog object serves both runs, so the empty field in the second shows that "geheim" was
// cleared on opening.
TEST_F(Dialoge, PasswordIsEmptyAtEveryShowAndReadableAfterCancel) {
    TPasswordDlg dlg;
    dlg.setWindowTitle(QStringLiteral("Interview beenden"));
    struct Lauf {
        const char* tippen;
        bool abbrechen;
        int ergebnis;
    };
    for (const Lauf& l : {Lauf{"geheim", false, 1}, Lauf{"anders", true, 2}}) {
        ScopedModalResponder r([&](QDialog* d) {
            auto* p = static_cast<TPasswordDlg*>(d);
            EXPECT_TRUE(p->Password->text().isEmpty());
            EXPECT_EQ(p->Password->echoMode(), QLineEdit::Password);
            QTest::keyClicks(p->Password, QString::fromUtf8(l.tippen));
            if (l.abbrechen)
                p->AbbrechenBtn->click();
            else
                QTest::keyClick(p->Password, Qt::Key_Return);
            return kDialogResult;
        });
        EXPECT_EQ(RunModal(&dlg), l.ergebnis);
        // After cancelling, passwort() still returns "anders". A caller has to decide by the
        // result of RunModal, not by whether the password is empty.
        EXPECT_EQ(dlg.passwort(), QString::fromUtf8(l.tippen));
    }
    // Centred on the screen, its top at a third of the free height.
    const QRect screen = dlg.screen()->availableGeometry();
    EXPECT_NEAR(dlg.pos().x(), screen.left() + (screen.width() - dlg.width()) / 2, 1);
    // A dialog 200 high on a free height of 800 would start 200 below the top, since a third of
    // the remaining 600 lies above it.
    EXPECT_NEAR(dlg.pos().y(), screen.top() + (screen.height() - dlg.height()) / 3, 1);
}
