// SPDX-License-Identifier: MIT
// The desktop program's entry point.
#include "app/cquorlinapp.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sorvan"));
    // Qt has set the user's locale; every number the program reads or writes is in C form.
    std::setlocale(LC_NUMERIC, "C");

    sorvan::CQuorlinApp theApp;
    if (!theApp.InitInstance(QApplication::arguments()))
        return theApp.exitCode();
    return QApplication::exec();
}
