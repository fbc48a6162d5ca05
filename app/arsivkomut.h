// The program run without a window for the nightly archive move:
//
//     kestane --arsivle [--home DIR] [--veritabani NAME]
//
// Reads "Database.ini" of the program folder, and moves the departed stays due (reports/
// arsivle.h) in the named hotel database, or in every hotel database the directory lists that
// exists. Writes its report to the standard output and errors to the standard error.
// Exit status: 0 done (stays left in place included), 1 a stay failed and was rolled back,
// 2 the run could not start (settings, directory, a named database missing, a bad setting).
#pragma once

#include <QStringList>

// True when the command line asks for the archive move.
bool ArsivModu(int argc, char* argv[]);

// Runs it; needs a QCoreApplication. Returns the exit status.
int ArsivleKomutu(const QStringList& argumanlar);
