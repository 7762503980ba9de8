// SPDX-License-Identifier: GPL-3.0-or-later
// The application object.
#include "app/ui/CVanexaApp.h"

#include "app/CVanexaCommandLineInfo.h"
#include "app/ui/CMainDlg.h"
#include "framework/MessageBox.h"
#include "shell/ShellExtension.h"

#include <QApplication>

bool CVanexaApp::InitInstance(int argc, const char* const* argv) {
    return InitInstance(std::vector<std::string>(argv, argv + argc));
}

bool CVanexaApp::InitInstance(const std::vector<std::string>& words) {
    // The file-manager extension refused a selection: the user learns why the way file errors
    // reach them, and nothing is shredded or recorded.
    if (words.size() == 3 && words[1] == kShellErrorSwitch) {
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

    CMainDlg mainDlg;
    if (!shellPaths.empty()) {
        mainDlg.m_bRightClickMode = true;
        mainDlg.SetShellPaths(shellPaths);
    }
    mainDlg.DoModal();
    return false;
}
