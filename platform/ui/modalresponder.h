// The one place through which every modal prompt of the suite runs. Dialogs are shown with
// RunModal() instead of QDialog::exec(); a test installs a responder that answers them at once,
// so no test ever blocks in a modal loop. Results are the modal-result numbers of
// common/base/prompt.h (1 OK, 2 cancel, 6 yes, 7 no, ...).
#pragma once
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// A responder returns this to keep the result the dialog closed itself with (it pressed a button).
constexpr int kDialogResult = -1;

// Answers one modal dialog in place of the user. The dialog is shown (not modal) when the responder
// runs; it may fill fields and click buttons, then returns a modal result or kDialogResult.
using ModalResponder = std::function<int(QDialog* dialog)>;

// Installs the responder every later RunModal() consults (an empty function: none); returns the
// previous one.
ModalResponder SetModalResponder(ModalResponder responder);
bool HasModalResponder();

// Installs a responder for its lifetime and puts the previous one back afterwards.
class ScopedModalResponder {
public:
    explicit ScopedModalResponder(ModalResponder responder);
    ~ScopedModalResponder();
    ScopedModalResponder(const ScopedModalResponder&) = delete;
    ScopedModalResponder& operator=(const ScopedModalResponder&) = delete;

private:
    ModalResponder previous_;
};

// Name of the dynamic property through which a dialog states the answer it gets when nobody can
// answer it (no responder on a platform without a screen). Without it that answer is cancel.
inline constexpr char kDefaultModalResultProperty[] = "orvDefaultModalResult";

// Shows the dialog modally and returns its modal result. A dialog closed by its close box, by
// Escape or by reject() gives 2 (cancel); accept() gives 1 (OK); done(n) gives n.
// With a responder installed the responder answers instead of the user. Without one on the
// offscreen platform the dialog is not shown: a warning is logged and its default answer returned.
int RunModal(QDialog* dialog);

// Maps the result a QDialog finished with to a modal result (Rejected becomes cancel).
int ToModalResult(int dialogResult);

// File and folder prompts that go through RunModal (a responder sees a QFileDialog and picks the
// file with selectFile()). An empty text means the user cancelled. The save prompt shows the filter
// `selectedFilter` (one of `filter`'s, such as "Exportdatei (*.asc)") when given, else the first.
QString PromptOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter = QString());
QString PromptSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter = QString(), const QString& selectedFilter = QString());
QString PromptExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);
