// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of vanexa, a library the program's Qt-free start loads (app/main.cpp). A plain start
// opens the main window; a right-click start runs its selection and ends.
#include "app/WindowsStart.h"
#include "app/ui/CVanexaApp.h"
#include "app/ui/Translations.h"
#include "app/ui/UiProbe.h"
#include "skin/WindowSkin.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

namespace {

// Qt's file dialog remembers its last folder and layout in a "QtProject.conf" of the user's
// settings folder, beside the program's own. That is state, not configuration: keep it in the
// state folder, where nothing else of ours depends on it.
void keepToolkitStateOutOfConfig() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, state + QStringLiteral("/vanexa"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, state + QStringLiteral("/vanexa"));
}

} // namespace

extern "C" int VanexaWindowsMain(WindowsStart& start) {
    // The command line belongs to the path protocol: Qt sees only the program's name, so no
    // word of a handed-over path is ever taken for one of Qt's own options.
    int qtArgc = 1;
    char* qtArgv[] = {start.program, nullptr};
    QApplication app(qtArgc, qtArgv);
    InstallTranslations();
    InstallSkin();
    keepToolkitStateOutOfConfig();
    StartUiProbeFromEnvironment(); // VANEXA_UI_LOG=FILE: focus and text areas for session tests
    CVanexaApp theApp;
    theApp.InitInstance(start.words, std::move(start.instance), start.early);
    return 0;
}
