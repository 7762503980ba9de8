// SPDX-License-Identifier: GPL-3.0-or-later
// Right-click settings window: the file-manager menu entry and its level.
#pragma once

#include "ControlIds.h"
#include "engine/WipeLevel.h"
#include "framework/CDialog.h"

#include <QPixmap>

#include <array>
#include <string>

class IMainWindow;

class CRightClickDlg : public CDialog {
    Q_OBJECT
public:
    explicit CRightClickDlg(QWidget* parent = nullptr);

    // The main window this window talks to; set once by the main window.
    void SetMainDlg(IMainWindow* main) { m_pMainDlg = main; }

    void OnLevel();
    void OnDisable();
    void OnEnable();

    // Where vanexa-shell-extension is looked for: the running program's folder unless set (tests
    // point it at a stand-in). An empty string goes back to the program's folder.
    static void SetProgramFolder(const std::string& folder);

protected:
    bool OnInitDialog() override;
    // What screen readers and tooltips say of the window and its controls; labels and their fields.
    void nameControls();
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    std::array<QPixmap, 3> m_bmpLevel; // in the order on screen: 154 Government, 156 Professional, 155 Fast
    IMainWindow* m_pMainDlg = nullptr;
    int m_nMenuOption = -1; // 0 Disable, 1 Enable
    WipeLevel m_nLevel = WipeLevel::Government;

    void enableLevelControls(bool enable);
    void startShellExtension(bool menuEnabled);
};
