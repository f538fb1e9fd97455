// fracdesk: exact fractions over a list of numbers, in one window.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>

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
  // The window speaks Russian; so do Qt's own buttons and menus (No, Cancel,
  // the edit boxes' context menu) where Qt's translations are installed.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                   QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&qtTexts);
  fracdesk::TFormalgebra form;
  form.show();
  return app.exec();
}
