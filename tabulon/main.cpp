// tabulon: the grid algorithm machine.
#include <QApplication>
#include <string>
#include <vector>

#include "Unit1.h"
#include "common/messages.h"
#include "desktop/main_window.h"
#include "desktop/qt_texts.h"
#include "platform/command_line.h"

namespace {

constexpr const char* kUsage = orv::trLater(
    "Usage: tabulon [QT OPTION]...\n"
    "The grid algorithm machine: a number table and an operation table.\n"
    "Tables are stored as .num and .ope files through the buttons of the window.\n");

}  // namespace

int main(int argc, char** argv) {
  // Answered before the window system is needed, so that both work without a desktop.
  const orv::ProgramHelp help{"tabulon", kUsage, {}, {}, orv::kQtOptionsHelp, true};
  if (const auto answered = orv::answerHelpOrVersion(argc, argv, help)) return *answered;
  QApplication app(argc, argv);
  std::vector<std::string> left;  // what Qt did not take
  for (const QString& arg : app.arguments().mid(1))
    left.push_back(arg.toStdString());
  if (const auto refused = orv::refuseLeftOptions(left, help)) return *refused;
  orv::desktop::installQtTexts(app);
  TForm1 form;
  // Maximised, at a fixed size, so that no window manager offers maximise.
  orv::desktop::showFillingScreen(form);
  return app.exec();
}
