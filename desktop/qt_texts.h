// Qt's own texts in the language of the windowed programs.
//
// The programs speak Russian whatever the locale, and so must the parts of
// the window that Qt draws itself: the standard buttons ("Отмена", "Нет"),
// the file dialogs and their overwrite question, the edit boxes' context
// menu. Call once, after the QApplication is made and before any window.
#pragma once

class QCoreApplication;

namespace orv::desktop {

// Installs Qt's Russian translations (Debian: qt6-translations-l10n) into
// `app`; the translator lives as long as `app`. Gives false, and leaves Qt's
// texts in English, when they are not installed.
bool installQtTexts(QCoreApplication& app);

}  // namespace orv::desktop
