// fracdesk: exact fractions over a list of numbers, in one window.
#include <QApplication>

#include <string>
#include <vector>

#include "common/messages.h"
#include "desktop/main_window.h"
#include "desktop/qt_texts.h"
#include "eventsnod.h"
#include "platform/command_line.h"

namespace {

constexpr const char* kUsage = orv::trLater(
    "Usage: fracdesk [QT OPTION]...\n"
    "Opens the window \"Алгебра рациональных чисел\": type rational numbers into a\n"
    "list, select some and add, subtract, multiply or divide them, swap two of\n"
    "them, or divide the polynomial of the list by x - c (Horner's scheme).\n"
    "Nothing is stored on disk.\n");

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before the window system is needed, so that both work without a desktop.
  const orv::ProgramHelp help{"fracdesk", kUsage, {}, {}, orv::kQtOptionsHelp, true};
  if (const auto answered = orv::answerHelpOrVersion(argc, argv, help)) return *answered;
  QApplication app(argc, argv);
  std::vector<std::string> left;  // what Qt did not take
  for (const QString& arg : app.arguments().mid(1))
    left.push_back(arg.toStdString());
  if (const auto refused = orv::refuseLeftOptions(left, help)) return *refused;
  orv::desktop::installQtTexts(app);
  fracdesk::TFormalgebra form;
  // At its design size, wholly on the screen whatever the window system offers.
  orv::desktop::showInsideScreen(form);
  return app.exec();
}
