// The error box of the grid components: a modal message box with the critical
// icon and one OK button.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "gridkit_export.h"

class QWidget;

namespace gridkit_widgets {

// Shows `text` (line breaks as "\n") in a modal error box over `parent`.
GRIDKIT_EXPORT void ShowErrorMessage(QWidget* parent, const QString& text);

// Replaces the box by a function (for tests and hosts without a screen);
// an empty function brings the box back. Gives the previous hook.
using MessageHook = std::function<void(QWidget* parent, const QString& text)>;
GRIDKIT_EXPORT MessageHook setMessageHook(MessageHook hook);

// While it lives, collects the texts of the error boxes instead of showing
// them; the hook in force before comes back when it goes.
struct MessageCapture {
  QStringList texts;
  MessageHook previous;
  MessageCapture()
      : previous(setMessageHook([this](QWidget*, const QString& text) { texts << text; })) {}
  ~MessageCapture() { setMessageHook(previous); }
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;
};

}  // namespace gridkit_widgets
