/*
 * Error texts go to one process-wide hook when it is set, and otherwise to a modal box that holds
 * the caller until it is closed.
 */
#include "GridMessage.h"

#include <QMessageBox>
#include <utility>

namespace gridkit_widgets {

namespace {
MessageHook& hook() {
  static MessageHook h;
  return h;
}
}  // namespace

void ShowErrorMessage(QWidget* parent, const QString& text) {
  if (hook()) {
    hook()(parent, text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Ошибка"), text, QMessageBox::Ok, parent);
  box.exec();
}

MessageHook setMessageHook(MessageHook h) {
  return std::exchange(hook(), std::move(h));
}

}  // namespace gridkit_widgets
