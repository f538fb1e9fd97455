// fracdesk: exact fractions over a list of numbers, in one window.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "desktop/main_window.h"
#include "desktop/qt_texts.h"
#include "eventsnod.h"
#include "orvandel/version.h"

int main(int argc, char* argv[]) {
  // Answered before the window system is needed, so that both work without a desktop.
  if (orvandel::asksForVersion(argc, argv)) {
    std::puts(orvandel::versionLine("fracdesk").c_str());
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(
          "Usage: fracdesk [Qt options]\n"
          "  or:  fracdesk --version\n"
          "Opens the window \"Алгебра рациональных чисел\": type rational numbers into a\n"
          "list, select some and add, subtract, multiply or divide them, swap two of\n"
          "them, or divide the polynomial of the list by x - c (Horner's scheme).\n"
          "Nothing is stored on disk.\n");
      return 0;
    }
  }
  QApplication app(argc, argv);
  orv::desktop::installQtTexts(app);
  fracdesk::TFormalgebra form;
  // At its design size, wholly on the screen whatever the window system offers.
  orv::desktop::showInsideScreen(form);
  return app.exec();
}
