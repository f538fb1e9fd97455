// tabulon: the grid algorithm machine.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "Unit1.h"
#include "desktop/main_window.h"
#include "desktop/qt_texts.h"
#include "orvandel/version.h"

int main(int argc, char** argv) {
  // Answered before the window system is needed, so that both work without a desktop.
  if (orvandel::asksForVersion(argc, argv)) {
    std::puts(orvandel::versionLine("tabulon").c_str());
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::puts(
          "Usage: tabulon [Qt options]\n"
          "  or:  tabulon --version\n"
          "The grid algorithm machine: a number table and an operation table.\n"
          "Tables are stored as .num and .ope files through the buttons of the window.");
      return 0;
    }
  }
  QApplication app(argc, argv);
  orv::desktop::installQtTexts(app);
  TForm1 form;
  // Maximised, at a fixed size, so that no window manager offers maximise.
  orv::desktop::showFillingScreen(form);
  return app.exec();
}
