// ZRMessageDlg: creates, places and runs the message box.
#include "common/controls/zrmessagedlg.h"

#include "common/base/prompt.h"
#include "common/controls/zrmsgdlg.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QWidget>

// Builds the box on the stack, fills it, places it and returns what RunModal gives. SetMsgDlgType
// writes its own title, so a caption has to come after it; the message and buttons fix the size
// that the centring needs.
int ZRMessageDlg(const QString& msg, int type, int buttons, int helpCtx, const QString& caption) {
    QWidget* mainWindow = MainWindow();
    TZRMsgDlg dialog(mainWindow);
    dialog.SetHelpCtx(helpCtx);
    dialog.SetMsgDlgType(type);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.SetMsgDlgMsg(msg);
    dialog.SetMsgDlgButtons(buttons);

    QPoint pos = dialog.pos();
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        pos.setX((main.width() - dialog.width()) / 2 + main.left());
        pos.setY((main.height() - dialog.height()) / 2);
        if (dialog.Layout() == TMsgDlgLayout::Satellite && pos.y() < 0)
            pos.setY(20);
    }
    PlaceWindow(&dialog, pos);

    dialog.setProperty(kDefaultModalResultProperty, DefaultAnswer(buttons));
    // Putting the previous pointer back lets a box opened on top of another hand ZRMsgDlg back to
    // the outer one.
    TZRMsgDlg* const previous = ZRMsgDlg;
    ZRMsgDlg = &dialog;
    const int result = RunModal(&dialog);
    ZRMsgDlg = previous;
    return result;
}
