#include "desktop/main_window.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace orv::desktop {

Qt::WindowFlags mainWindowFlags() {
  return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

void fixWindowSize(QWidget& window, QSize size) {
  window.setFixedSize(size);
}

namespace {

// Keeps a window filling the available area of its screen. It fits again only
// when the frame or the area has changed since the last fit, so a window
// manager that places the window elsewhere cannot make it loop.
class ScreenFit : public QObject {
 public:
  explicit ScreenFit(QWidget& window) : QObject(&window), window_(&window) {
    window.installEventFilter(this);
  }

  void fit() {
    if (!window_) return;
    QWindow* handle = window_->windowHandle();
    QScreen* screen = window_->screen();
    if (!screen) return;
    follow(screen);
    const QRect area = screen->availableGeometry();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (area == area_ && frame == frame_) return;
    area_ = area;
    frame_ = frame;
    fixWindowSize(*window_, area.size().shrunkBy(frame).expandedTo(QSize(1, 1)));
    window_->move(area.topLeft());  // a window's position is that of its frame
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
  void follow(QScreen* screen) {
    if (screen == screen_) return;
    if (screen_) disconnect(screen_, nullptr, this, nullptr);
    screen_ = screen;
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFit::fit);
    if (QWindow* handle = window_->windowHandle())
      connect(handle, &QWindow::screenChanged, this, &ScreenFit::fit, Qt::UniqueConnection);
  }

  QPointer<QWidget> window_;
  QPointer<QScreen> screen_;
  QRect area_;
  QMargins frame_{-1, -1, -1, -1};
};

}  // namespace

void showFillingScreen(QWidget& window) {
  auto* fit = new ScreenFit(window);
  fit->fit();
  window.show();
  fit->fit();
}

}  // namespace orv::desktop
