/*
 * Keeps the program folder and an override of the executable name in one static state guarded by a
 * mutex. The folder is computed lazily from --home, KESTANE_HOME, the application folder or the
 * current folder. File lookups go through matchCase, so a name resolves to an existing entry of
 * any letter case in the program folder.
 */
#include "platform/sys/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace kp::sys {

namespace {

struct PathState {
    QMutex mutex;
    QString folder;
    QString exeName;
};

PathState& state() {
    // A function-local static is created on first use, and C++ makes that creation thread-safe.
    static PathState s;
    return s;
}

QString cleanFolder(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString defaultFolder() {
    const QString env = qEnvironmentVariable("KESTANE_HOME");
    if (!env.isEmpty())
        return cleanFolder(env);
    // Without a QCoreApplication the application folder is unknown, so the current folder is used.
    if (QCoreApplication::instance())
        return cleanFolder(QCoreApplication::applicationDirPath());
    return cleanFolder(QDir::currentPath());
}

} // namespace

void Paths::initFromArguments(const QStringList& arguments) {
    QString home;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // A "--home" with nothing after it is skipped and the scan goes on. The first usable
        // occurrence wins.
        if (a == QLatin1String("--home") && i + 1 < arguments.size()) {
            home = arguments.at(i + 1);
            break;
        }
        if (a.startsWith(QLatin1String("--home="))) {
            // 7 is the length of "--home=". An empty value falls back to the default folder.
            home = a.mid(7);
            break;
        }
    }
    setProgramFolder(home.isEmpty() ? defaultFolder() : cleanFolder(home));
}

QString Paths::programFolder() {
    PathState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.folder.isEmpty())
        s.folder = defaultFolder();
    return s.folder;
}

void Paths::setProgramFolder(const QString& folder) {
    PathState& s = state();
    QMutexLocker lock(&s.mutex);
    // An empty folder clears the state, and the next programFolder() computes it again.
    s.folder = folder.isEmpty() ? QString() : cleanFolder(folder);
}

QString Paths::executableName() {
    PathState& s = state();
    {
        // The lock is released before QCoreApplication is asked for the real name.
        QMutexLocker lock(&s.mutex);
        if (!s.exeName.isEmpty())
            return s.exeName;
    }
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QStringLiteral("kestane");
}

void Paths::setExecutableName(const QString& name) {
    PathState& s = state();
    QMutexLocker lock(&s.mutex);
    s.exeName = name;
}

QString Paths::matchCase(const QString& folder, const QString& fileName) {
    QDir dir(folder);
    // The exact name is tried first. Among several entries that differ only in case, the first in
    // entryList order wins.
    if (dir.exists(fileName))
        return dir.filePath(fileName);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : entries) {
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    }
    return dir.filePath(fileName);
}

QString Paths::filePath(const QString& name) {
    return matchCase(programFolder(), name);
}

QString Paths::programIniPath() {
    const QString exe = executableName();
    const int dot = int(exe.lastIndexOf(QLatin1Char('.')));
    // The cut is at the last dot, and only when the dot is not the first character:
    // "Kestane.v2.exe" gives "Kestane.v2.ini".
    const QString base = dot > 0 ? exe.left(dot) : exe;
    return filePath(base + QStringLiteral(".ini"));
}

QString Paths::executableBaseName() {
    const QString exe = executableName();
    const int dot = int(exe.indexOf(QLatin1Char('.')));
    // The cut is at the first dot, so "Kestane.v2.exe" gives "Kestane".
    return dot >= 0 ? exe.left(dot) : exe;
}

QString Paths::namedIniPath(const QString& base) {
    return filePath(base + QStringLiteral(".Ini"));
}

QString Paths::bugReportPath() {
    return filePath(QStringLiteral("bugreport.txt"));
}

} // namespace kp::sys
