// Modal dialogs are answered by the installed responder and never block.
#include "platform/ui/modalresponder.h"

#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "tempdir.h"

namespace {

// A dialog with one button that closes it with result 51.
class ButtonDialog : public QDialog {
public:
    ButtonDialog() {
        button = new QPushButton("Umformulieren", this);
        // 51 is neither of QDialog's own codes, 0 and 1, so it can only come from this click.
        connect(button, &QPushButton::clicked, this, [this] { done(51); });
    }
    // The dialog owns the button as its parent; it is public so that a responder can click it.
    QPushButton* button;
};

TEST(ModalResponder, ReturnedValueBecomesTheResult) {
    ScopedModalResponder r([](QDialog*) { return 6; });
    QDialog dialog;
    // The responder does not close the dialog, so RunModal has to: it returns the 6 and leaves
    // nothing visible.
    EXPECT_EQ(RunModal(&dialog), 6);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ModalResponder, ButtonClickedByTheResponderDecides) {
    ScopedModalResponder r([](QDialog* d) {
        EXPECT_TRUE(d->isVisible());
        // The cast is unchecked and holds only because this test runs nothing but a ButtonDialog
        // under this responder.
        QTest::mouseClick(static_cast<ButtonDialog*>(d)->button, Qt::LeftButton);
        // Tells RunModal to take the result the dialog closed with instead of a number from the
        // responder.
        return kDialogResult;
    });
    ButtonDialog dialog;
    EXPECT_EQ(RunModal(&dialog), 51);
}

TEST(ModalResponder, RejectAndAcceptMapToCancelAndOk) {
    {
        ScopedModalResponder r([](QDialog* d) {
            d->reject();
            return kDialogResult;
        });
        QDialog dialog;
        // QDialog itself records a rejection as 0; RunModal reports it as 2, the code for cancel.
        EXPECT_EQ(RunModal(&dialog), 2);
    }
    {
        ScopedModalResponder r([](QDialog* d) {
            d->accept();
            return kDialogResult;
        });
        QDialog dialog;
        EXPECT_EQ(RunModal(&dialog), 1);
    }
    // A responder that leaves the dialog open has cancelled it.
    ScopedModalResponder r([](QDialog*) { return kDialogResult; });
    QDialog dialog;
    EXPECT_EQ(RunModal(&dialog), 2);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ModalResponder, ScopesRestoreThePreviousResponder) {
    EXPECT_FALSE(HasModalResponder());
    {
        ScopedModalResponder outer([](QDialog*) { return 1; });
        {
            // Covers the outer responder only until its block ends: the first dialog gets 7, the
            // next one 1 again.
            ScopedModalResponder inner([](QDialog*) { return 7; });
            QDialog dialog;
            EXPECT_EQ(RunModal(&dialog), 7);
        }
        QDialog dialog;
        EXPECT_EQ(RunModal(&dialog), 1);
    }
    EXPECT_FALSE(HasModalResponder());
}

TEST(ModalResponder, UnansweredDialogOffscreenGetsItsDefaultAnswer) {
    // Messages are swallowed while no responder is installed; the previous handler must be put
    // back at the end, as it is shared by the whole process.
    QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QDialog dialog;
    EXPECT_EQ(RunModal(&dialog), 2);
    // The property replaces the default answer 2 for this dialog.
    dialog.setProperty(kDefaultModalResultProperty, 1);
    EXPECT_EQ(RunModal(&dialog), 1);
    qInstallMessageHandler(previous);
}

class FilePrompts : public TempDirTest {};

TEST_F(FilePrompts, ResponderPicksTheFile) {
    const QString file = path("umfrage.qdf");
    writeFile("umfrage.qdf", "x");
    ScopedModalResponder r([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        EXPECT_NE(fd, nullptr);
        // The responder only selects; the returned 1 confirms the choice, and the prompt then
        // hands back the full path.
        fd->selectFile(file);
        return 1;
    });
    EXPECT_EQ(PromptOpenFileName(nullptr, "Befragung öffnen", path(""), "*.qdf"), file);
}

TEST_F(FilePrompts, CancelGivesEmptyName) {
    ScopedModalResponder r([](QDialog*) { return 2; });
    // An empty name is how a caller learns of the cancel, for files and folders alike.
    EXPECT_TRUE(PromptSaveFileName(nullptr, "Speichern", path("")).isEmpty());
    EXPECT_TRUE(PromptExistingDirectory(nullptr, "Ordner", path("")).isEmpty());
}

} // namespace
