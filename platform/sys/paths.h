// Paths of the files beside the program: the program folder (settings, Database.ini, report
// templates, logo, bugreport.txt) and the INI files named after the executable.
//
// The program folder is the executable's folder unless the command line (--home <dir> or
// --home=<dir>) or the environment (KESTANE_HOME) names another; tests set it to a temporary
// folder with setProgramFolder().
//
// File names in the program folder are looked up without regard to letter case: the settings
// files were made on a file system that ignores case, so "KESTANE.INI", "Kestane.ini" and
// "kestane.Ini" are one file. When a file of that name exists in any letter case, its real
// name is used; otherwise the name as asked for.
#pragma once

#include <QString>
#include <QStringList>

namespace kp::sys {

class Paths {
public:
    // Reads --home from the arguments, else KESTANE_HOME, else the executable's folder.
    // Call once at start-up (after the QCoreApplication exists).
    static void initFromArguments(const QStringList& arguments);

    // The program folder, absolute, without a trailing slash. Falls back to KESTANE_HOME or the
    // executable's folder when nothing set it.
    static QString programFolder();
    static void setProgramFolder(const QString& folder);

    // The executable's file name without folder ("kestane", "Kestane.exe"); tests may set it.
    static QString executableName();
    static void setExecutableName(const QString& name);   // empty: back to the real one

    // <folder>/<name>, matching an existing file of other letter case in the program folder.
    static QString filePath(const QString& name);

    // The executable's INI file: <folder>/<executable name without its last extension>.ini
    static QString programIniPath();
    // A named INI file: <folder>/<base>.Ini
    static QString namedIniPath(const QString& base);
    // The executable's name cut at its first '.' ("Kestane.exe" -> "Kestane").
    static QString executableBaseName();

    // bugreport.txt in the program folder.
    static QString bugReportPath();

    // <folder>/<fileName> where fileName matches an existing entry of folder without regard to
    // letter case; the name as given when none matches.
    static QString matchCase(const QString& folder, const QString& fileName);
};

} // namespace kp::sys
