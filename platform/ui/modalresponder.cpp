// Modal prompts through one replaceable responder.
#include "platform/ui/modalresponder.h"

#include "platform/ui/dateidialog.h"

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QtDebug>

namespace {
// Runs a dialog in one of three ways: an installed responder answers it, the offscreen platform
// gives a preset answer without showing it, or the user answers in the dialog's own modal loop.
// The file prompts build a QFileDialog on the stack and take the same path, reading the chosen
// name only after an OK. The responder sits in one function-local static shared by all callers,
// without a lock.
ModalResponder& responderSlot() {
    static ModalResponder responder;
    return responder;
}

constexpr int kModalResultOk = 1;
constexpr int kModalResultCancel = 2;

bool headless() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

int defaultAnswer(QDialog* dialog) {
    const QVariant v = dialog->property(kDefaultModalResultProperty);
    return v.isValid() ? v.toInt() : kModalResultCancel;
}

QString runFileDialog(QFileDialog& dialog) {
    DateiDialogEinrichten(&dialog);
    if (RunModal(&dialog) != kModalResultOk)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
} // namespace

ModalResponder SetModalResponder(ModalResponder responder) {
    ModalResponder previous = std::move(responderSlot());
    responderSlot() = std::move(responder);
    return previous;
}

bool HasModalResponder() {
    return static_cast<bool>(responderSlot());
}

// Puts back what it found, so nested scopes must end in the reverse order of their making.
ScopedModalResponder::ScopedModalResponder(ModalResponder responder)
    : previous_(SetModalResponder(std::move(responder))) {}

ScopedModalResponder::~ScopedModalResponder() {
    SetModalResponder(std::move(previous_));
}

int ToModalResult(int dialogResult) {
    // Only 0 (Rejected) changes, to 2; Accepted is 1 already, and a done(6) stays 6.
    return dialogResult == QDialog::Rejected ? kModalResultCancel : dialogResult;
}

int RunModal(QDialog* dialog) {
    if (!dialog)
        return kModalResultCancel;
    // A copy, so that a responder may replace itself or open a nested dialog.
    const ModalResponder responder = responderSlot();
    if (responder) {
        // A reused dialog still holds its last result; without the reset, a responder that merely
        // hides it would get that one back.
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        int result = responder(dialog);
        if (result == kDialogResult) {
            // Still open means that nothing closed it, so it ends as rejected: result 0, returned
            // as 2.
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
            result = dialog->result();
        } else if (dialog->isVisible()) {
            // Closes the dialog with the responder's number, which counts even when the dialog
            // closed itself with another.
            dialog->done(result);
        }
        return ToModalResult(result);
    }
    // Comes after the responder, so an installed one answers on the offscreen platform too.
    if (headless()) {
        const int answer = defaultAnswer(dialog);
        qWarning("Unanswered modal dialog \"%s\" given the result %d", qPrintable(dialog->windowTitle()),
                 answer);
        return answer;
    }
    return ToModalResult(dialog->exec());
}

QString PromptOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter) {
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

QString PromptSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter, const QString& selectedFilter) {
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!selectedFilter.isEmpty())
        dialog.selectNameFilter(selectedFilter);
    return runFileDialog(dialog);
}

QString PromptExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) {
    QFileDialog dialog(parent, caption, dir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return runFileDialog(dialog);
}
