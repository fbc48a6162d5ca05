// The program a receptionist starts: the main window and the data module are created with
// both database connections closed; the first showing of the main window runs the first start,
// the login and the rest of the start-up. With "--arsivle" it moves departed stays into the
// archive instead, without a window (app/arsivkomut.h).
#include "platform/sys/crash.h"
#include "platform/sys/paths.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/window_fitter.h"
#include "app/anaform1.h"
#include "app/arsivkomut.h"
#include "hotel/dms.h"
#include "app/version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

int main(int argc, char* argv[]) {
    // The nightly archive move runs without a window, so also where no display is.
    if (ArsivModu(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QString::fromLatin1(kestane::ProgramTitle));
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        kp::sys::Paths::initFromArguments(QCoreApplication::arguments());
        return ArsivleKomutu(QCoreApplication::arguments());
    }
    kp::sys::Application app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kestane::ProgramTitle));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    kp::sys::Paths::initFromArguments(QApplication::arguments());
    kp::ui::installQtTranslations();      // Qt's own dialogs and buttons in Turkish
    kp::sys::CrashReporter::install();

    Tanaform ana;                         // global anaform
    TDMSTOK dm(&ana.bag, &ana.qsirket);   // global DMSTOK; its datasets use the two connections
    kp::ui::MessageService::setDialogParent(&ana);
    // Windows fit the screen; those that are not maximised fit the main window's client area.
    kp::ui::WindowFitter::install([&ana] { return ana.IstemciAlani(); });
    // Maximised, filling the screen (also where no window manager maximises it).
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        ana.setGeometry(ekran->availableGeometry());
    ana.showMaximized();
    const int sonuc = QApplication::exec();
    kp::ui::MessageService::setDialogParent(nullptr);
    return sonuc;
}
