#include "desktop/main_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace orv::desktop {

Qt::WindowFlags mainWindowFlags() {
  return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

void fixWindowSize(QWidget& window, QSize size) {
  window.setFixedSize(size);
}

namespace {

// Keeps a window on its screen: filling the available area of the screen, or
// (a window of fixed size) placed wholly inside it. It places again only when
// the frame or the area has changed since the last placement, so a window
// manager that places the window elsewhere cannot make it loop. A screen that
// comes or goes (the display's only output switched off and on again, which
// leaves a window on a placeholder screen of no size meanwhile) is a new
// area, whichever screen object Qt keeps the window on.
class ScreenFit : public QObject {
 public:
  enum class Mode { Fill, Inside };

  ScreenFit(QWidget& window, Mode mode) : QObject(&window), window_(&window), mode_(mode) {
    window.installEventFilter(this);
    connect(qApp, &QGuiApplication::screenAdded, this, &ScreenFit::screensChanged);
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenFit::screensChanged);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &ScreenFit::screensChanged);
  }

  void fit() {
    if (!window_) return;
    QWindow* handle = window_->windowHandle();
    if (handle && !handleWatched_) {
      handleWatched_ = true;
      connect(handle, &QWindow::screenChanged, this, &ScreenFit::screensChanged);
    }
    QScreen* screen = window_->screen();
    if (!screen) return;
    follow(screen);
    const QRect area = screen->availableGeometry();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (area == area_ && frame == frame_) return;
    area_ = area;
    frame_ = frame;
    if (area.isEmpty()) return;  // a placeholder screen: wait for a real one
    if (mode_ == Mode::Fill) {
      fixWindowSize(*window_, area.size().shrunkBy(frame).expandedTo(QSize(1, 1)));
      window_->move(area.topLeft());  // a window's position is that of its frame
      return;
    }
    const QRect now = window_->frameGeometry();
    if (area.contains(now)) return;
    const QSize outer = window_->size().grownBy(frame);
    // Centred, or at the top left when the screen is smaller than the window.
    const QPoint centred(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                         area.top() + std::max(0, (area.height() - outer.height()) / 2));
    window_->move(centred);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
          fit();
          break;
        default:
          break;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void screensChanged() {
    area_ = QRect();
    fit();
  }

  void follow(QScreen* screen) {
    if (screen == screen_) return;
    if (screen_) disconnect(screen_, nullptr, this, nullptr);
    screen_ = screen;
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFit::fit);
  }

  QPointer<QWidget> window_;
  Mode mode_;
  QPointer<QScreen> screen_;
  bool handleWatched_ = false;
  QRect area_;
  QMargins frame_{-1, -1, -1, -1};
};

void showFitted(QWidget& window, ScreenFit::Mode mode) {
  auto* fit = new ScreenFit(window, mode);
  fit->fit();
  window.show();
  fit->fit();
}

}  // namespace

void showFillingScreen(QWidget& window) {
  showFitted(window, ScreenFit::Mode::Fill);
}

void showInsideScreen(QWidget& window) {
  showFitted(window, ScreenFit::Mode::Inside);
}

}  // namespace orv::desktop
