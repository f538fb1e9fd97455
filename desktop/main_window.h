// The title bar and the size of the windowed programs' main windows.
//
// Their title bars offer the system menu, minimise and close, never maximise.
// The title-bar flags alone do not promise that: window managers offer
// maximise for every window they may resize (openbox ignores the Motif hints
// that Qt sends for the flags), and only a window of fixed size is never
// offered it. So every main window has a fixed size: fracdesk its design size,
// tabulon the size that fills its screen, which is what a maximised window is.
#pragma once

#include <QSize>
#include <Qt>

class QWidget;

namespace orv::desktop {

// A top-level window with the system menu, minimise and close.
Qt::WindowFlags mainWindowFlags();

// Fixes the size of the client area of `window` at `size`.
void fixWindowSize(QWidget& window, QSize size);

// Shows `window` filling the available area of its screen (the desktop less
// its panels), frame included: its size fixed so that the frame fits that
// area, placed at its top left. It is fitted again when the frame becomes
// known (once the window manager has framed it) and whenever the area
// changes (another screen size, a panel added or moved); every fit is a
// resize event of the window. Without a screen the window is only shown; on a
// screen of no size (the display's output switched off) it keeps its size
// until a real screen appears, and is fitted then.
void showFillingScreen(QWidget& window);

// Shows a window of fixed size wholly inside the available area of its
// screen: where the window system would place it partly outside, it is
// centred in the area (at its top left when the area is smaller). Placed
// again, in the same way, when the area changes or a screen appears.
void showInsideScreen(QWidget& window);

}  // namespace orv::desktop
