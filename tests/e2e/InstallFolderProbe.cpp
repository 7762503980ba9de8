// SPDX-License-Identifier: GPL-3.0-or-later
// A plain start of the desktop program that saves or shows the right-click settings through
// their window, for the end-to-end test of the install folder:
//   install_folder_probe save fast|professional|government   or   install_folder_probe show
// `show` prints the level the window opens with. Exit status 1 when any message box appeared
// (its text goes to stderr), 2 for a usage error.
#include "support/WindowsTestSupport.h"

#include "OptionsMenu.h"
#include "framework/MessageBox.h"
#include "shell/ui/CRightClickDlg.h"

#include <cstdio>
#include <cstring>

using namespace windowstest;

namespace {

const struct {
    const char* name;
    int radio;
} kLevels[] = {{"fast", IDC_RC_FAST}, {"professional", IDC_RC_PROFESSIONAL}, {"government", IDC_RC_GOVERNMENT}};

} // namespace

int main(int argc, char** argv) {
    const bool save = argc == 3 && std::strcmp(argv[1], "save") == 0;
    if (!save && !(argc == 2 && std::strcmp(argv[1], "show") == 0))
        return 2;
    int radio = 0;
    for (const auto& level : kLevels)
        if (save && std::strcmp(argv[2], level.name) == 0)
            radio = level.radio;
    if (save && radio == 0)
        return 2;

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Q_INIT_RESOURCE(skin);
    InstallSkin();
    bool messages = false;
    SetMessageBoxResponder([&messages](const MessageBoxRequest& request) {
        std::fprintf(stderr, "message box: %s\n", request.text.c_str());
        messages = true;
        return IDOK;
    });
    // Saving starts the extension: a stand-in from the caller, so no real menu entry is written.
    if (const char* folder = std::getenv("VANEXA_PROBE_EXTENSION_DIR"))
        CRightClickDlg::SetProgramFolder(folder);

    MainWindow w; // a plain start: records the install folder in VanexaTracker
    CRightClickDlg& dlg = w.main.RightClickDlg();
    onModal(IDD_RIGHT_CLICK, [&](CDialog&) {
        if (save) {
            click(dlg, IDC_RC_ENABLE);
            click(dlg, radio);
            click(dlg, IDOK);
            return;
        }
        for (const auto& level : kLevels)
            if (checked(dlg, level.radio))
                std::printf("%s\n", level.name);
        click(dlg, IDCANCEL);
    });
    w.main.SendCommand(ID_OPTIONS_RIGHTCLICKMENU);
    return messages ? 1 : 0;
}
