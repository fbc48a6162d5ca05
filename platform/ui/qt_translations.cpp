/*
 * Installs Qt's own qtbase translation for a locale, searching Qt's translations folder first and
 * then the program's "translations" folder.
 */
#include "platform/ui/qt_translations.h"

#include "platform/sys/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace kp::ui {

bool installQtTranslations(const QLocale& locale) {
    static QTranslator* installed = nullptr;
    // After one successful install, every later call returns true at once, for any locale.
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QStringList folders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QDir(kp::sys::Paths::programFolder()).filePath(QStringLiteral("translations"))};
    for (const QString& folder : folders) {
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            installed = translator;
            return true;
        }
    }
    // Never installed anywhere, so it is deleted; a later call tries again.
    delete translator;
    return false;
}

} // namespace kp::ui
