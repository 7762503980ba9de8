// SPDX-License-Identifier: GPL-3.0-or-later
// Add Job window: adds one file or every file of a folder to the queue.
#pragma once

#include "ControlIds.h"
#include "engine/WipeLevel.h"
#include "framework/CDialog.h"
#include "queue/ui/CFolderPicker.h"

#include <string>

class IMainWindow;

class CAddJobDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAddJobDlg(QWidget* parent = nullptr);

    // The main window this window talks to; set once by the main window.
    void SetMainDlg(IMainWindow* main) { m_pMainDlg = main; }

    void OnTargetKind();
    void OnLevel();
    void OnBrowse();

protected:
    bool OnInitDialog() override;
    // What screen readers and tooltips say of the window and its controls; labels and their fields.
    void nameControls();
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    IMainWindow* m_pMainDlg = nullptr;

    std::string m_strTitle;
    WipeLevel m_nLevel = WipeLevel::Fast;
    int m_nTargetKind = 0; // 0 File, 1 Folder
    std::string m_strTarget;
    CFolderPicker m_folderPicker;

    void addFolderJobs();
};
