// SPDX-License-Identifier: GPL-3.0-or-later
// The application object.
#include "app/ui/CVanexaApp.h"

#include "app/CVanexaCommandLineInfo.h"
#include "app/EarlyStart.h"
#include "app/ui/CMainDlg.h"
#include "app/ui/InstanceServer.h"
#include "framework/MessageBox.h"

#include <QApplication>

#include <memory>

bool CVanexaApp::InitInstance(int argc, const char* const* argv) {
    return InitInstance(std::vector<std::string>(argv, argv + argc));
}

bool CVanexaApp::InitInstance(const std::vector<std::string>& words, HandOverOutcome instance, EarlyRun* early) {
    // The file-manager extension refused a selection: the user learns why the way file errors
    // reach them, and nothing is shredded or recorded.
    if (IsShellErrorStart(words)) {
        ShowMessageBox(nullptr, words[2], "Vanexa", MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    CVanexaCommandLineInfo commandLine(words);
    const std::vector<std::string> shellPaths = BuildShellPathList(commandLine);

    // Every window runs its own modal loop and the main window hides behind the others; the
    // program ends when the main window's run returns, never because no window is visible.
    QApplication::setQuitOnLastWindowClosed(false);
    // Docks match the window to its launcher by this name (the Wayland app id, KDE's hint); on
    // X11 the launcher's StartupWMClass names the window class, "vanexa" from the program's name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vanexa.Vanexa"));

    const std::unique_ptr<CMainDlg> window = early ? std::make_unique<CMainDlg>(*early) : std::make_unique<CMainDlg>();
    CMainDlg& mainDlg = *window;
    // Declared after the window it hands paths to, so that it goes first.
    std::unique_ptr<InstanceServer> server;
    if (!shellPaths.empty()) {
        mainDlg.SetRightClickMode(true);
        mainDlg.SetShellPaths(shellPaths);
        if (instance.kind == HandOverOutcome::Kind::Serve) {
            server =
                std::make_unique<InstanceServer>(std::move(instance.lock), [&mainDlg](std::vector<std::string> paths) {
                    return mainDlg.TakeHandOver(std::move(paths));
                });
            // Without a socket the run goes on alone; the lock goes with the server, so a later
            // start does not wait for this one.
            if (server->Listen(instance.socketPath))
                mainDlg.SetInstanceServer(server.get());
            else
                server.reset();
        }
    }
    mainDlg.DoModal();
    return false;
}
