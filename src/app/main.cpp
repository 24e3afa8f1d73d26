// SPDX-License-Identifier: MIT
// The desktop program's entry point.
#include "app/cquorlinapp.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

// The one text of the command line: --help prints it and the manual page is made from it.
constexpr const char* kUsage =
    "Usage: sorvan [PROJECT.svp]\n"
    "  or:  sorvan -p PROJECT.svp\n"
    "  or:  sorvan -pt PROJECT.svp PRINTER\n"
    "Predict the drawdown caused by pumping wells and draw it as a contour map.\n"
    "\n"
    "Without arguments sorvan starts a new project with the general input dialog;\n"
    "with a project file it opens that project.\n"
    "\n"
    "  -p PROJECT.svp            print the project's map on the default printer and end\n"
    "  -pt PROJECT.svp PRINTER   print it on the named printer and end\n"
    "  -h, --help                print this text and end\n"
    "      --version             print the version and end\n";

} // namespace

int main(int argc, char** argv)
{
    // Answered before Qt starts, so they need no display.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("sorvan %s\n", SORVAN_VERSION);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sorvan"));
    // Qt has set the user's locale; every number the program reads or writes is in C form.
    std::setlocale(LC_NUMERIC, "C");

    sorvan::CQuorlinApp theApp;
    if (!theApp.InitInstance(QApplication::arguments()))
        return theApp.exitCode();
    return QApplication::exec();
}
