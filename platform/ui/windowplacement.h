// Where windows go on the computer's monitors: the rectangle of a numbered monitor (a monitor that
// does not exist stands for the primary one), keeping a position on a visible screen, and the
// program's main window over which dialogs are centred.
#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// Geometry of monitor `monitor` (0 the first); a monitor that does not exist gives the primary one.
QRect MonitorRect(int monitor);
int MonitorWidth(int monitor);
int MonitorCount();

// The top-left corner a window of the given frame gets so that it can be seen: unchanged when its
// top edge lies on a screen, otherwise moved into the screen nearest to it.
QPoint VisiblePosition(const QRect& frame);

// Moves the window's frame to `topLeft`, or to the nearest visible place when that lies off every
// screen, and then as little as needed to lie wholly inside the free area of its screen. A window too
// large for its screen is made smaller first (SizeOnScreen).
void PlaceWindow(QWidget* window, const QPoint& topLeft);

// True once the window manager has put its frame around the shown window; the widget's frame
// geometry then holds it.
bool IsFramed(QWidget* window);

// The frame the window manager puts around `window`: its own once it is framed; before that the
// frame last seen around a window of this program, else a usual title bar and border (none on a
// platform without a window manager, such as offscreen).
QMargins WindowFrameMargins(const QWidget* window);
// The inner size `wanted`, made smaller where the window with its frame would not fit into the
// available area of the screen it is on (panels and task bars left out).
QSize SizeOnScreen(const QWidget* window, const QSize& wanted);
// Gives the window the inner size `wanted` within its screen (SizeOnScreen). Every window sized by
// the user's window settings (userwidth, userheight) goes through here. A minimum size larger than
// the screen still wins: such a window must let its content scroll.
void ResizeOnScreen(QWidget* window, const QSize& wanted);

// Calls `fn` once the window manager has put its frame around the shown window (however late that
// comes on a busy machine) and once more a moment later; once after 5 s when no frame comes (no
// window manager), never when the window is hidden by then. A call with the same `key` for the
// same window replaces the wait of an earlier one.
void WhenFramed(QWidget* window, const QString& key, const std::function<void()>& fn);

// True while the window still waits for its frame to place itself (a WhenFramed wait or its run
// a moment later is pending).
bool WaitingForFrame(const QWidget* window);

// The top-left corner that puts the whole frame inside `area` (moved as little as possible; a frame
// larger than the area keeps its top-left corner at the area's).
QPoint InsideArea(const QRect& frame, const QRect& area);
// Makes a shown window smaller where its real frame (title bar and borders included) is larger than
// the available area of the screen it is on, then moves it so that the frame lies inside that area.
// Nothing happens to a window that already fits, nor to a maximised or full-screen one.
void KeepOnScreen(QWidget* window);

// The width a window needs for its title to stand whole in a window manager's title bar (the
// title in a bold face of the application font, with room for the bar's icon and buttons).
int TitelBreite(const QWidget* window);

// The program's main window (dialogs are centred over it); none until a program registers one.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// Places a dialog horizontally centred over `owner` with its top `below` pixels under the owner's
// top edge (over the main window when owner is null; nothing without either).
void PlaceOverOwner(QWidget* dialog, QWidget* owner, int below = 20);
