// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa: the desktop program. A plain start opens the main window; "-vnxa PATH ..." shreds
// the paths at the right-click level and ends by itself.
#include "app/EarlyStart.h"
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

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv, argv + argc);
    // A right-click start while another runs in this session hands its paths over and ends,
    // before it ever connects to the display.
    HandOverOutcome instance = CVanexaApp::ReachRunningInstance(words);
    if (instance.kind == HandOverOutcome::Kind::Delivered)
        return 0;
    // A right-click run that asks nothing starts shredding now: loading the toolkit takes longer
    // than shredding many small files. The window takes the run over once it is up.
    const std::unique_ptr<EarlyRun> early = StartRunBeforeWindows(words);
    // The command line belongs to the path protocol: Qt sees only the program's name, so no
    // word of a handed-over path is ever taken for one of Qt's own options.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    InstallTranslations();
    InstallSkin();
    keepToolkitStateOutOfConfig();
    StartUiProbeFromEnvironment(); // VANEXA_UI_LOG=FILE: focus and text areas for session tests
    CVanexaApp theApp;
    theApp.InitInstance(words, std::move(instance), early.get());
    return 0;
}
