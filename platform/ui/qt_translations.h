// Qt's own texts (standard buttons, the input, file, print and preview dialogs) in the
// program's language, from Qt's translation files (Debian: qt6-translations-l10n).
#pragma once

#include <QLocale>

namespace kp::ui {

// Loads "qtbase_<lang>.qm" for the locale from Qt's translations folder (or a "translations"
// folder beside the program) and installs it on the application once. False when no file
// was found; Qt's dialogs then stay in English.
bool installQtTranslations(const QLocale& locale = QLocale(QLocale::Turkish, QLocale::Turkey));

} // namespace kp::ui
