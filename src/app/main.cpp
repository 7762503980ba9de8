// vanexa: the desktop program. A plain start opens the main window; "-vnxa PATH ..." shreds
// the paths at the right-click level and ends by itself.
#include "app/ui/CVanexaApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The command line belongs to the path protocol: Qt sees only the program's name, so no
    // word of a handed-over path is ever taken for one of Qt's own options.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    CVanexaApp theApp;
    theApp.InitInstance(argc, argv);
    return 0;
}
