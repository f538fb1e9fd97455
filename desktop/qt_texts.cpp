#include "desktop/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orv::desktop {

bool installQtTexts(QCoreApplication& app) {
  auto* texts = new QTranslator(&app);
  // "qtbase" holds every text of Qt's widgets and dialogs.
  if (!texts->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                   QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete texts;
    return false;
  }
  return QCoreApplication::installTranslator(texts);
}

}  // namespace orv::desktop
