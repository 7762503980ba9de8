// SPDX-License-Identifier: GPL-3.0-or-later
// Information window: disclaimer, help file and update page.
#pragma once

#include "framework/CDialog.h"

#include <QString>

#include <string>

class IMainWindow;

// Controls of template 139.
enum InfoControl {
    IDC_INFO_WALKTHROUGH = 1021,
    IDC_INFO_UPDATES = 1022,
    IDC_INFO_DISCLAIMER = 1025,
};

// Path and query of the update page, one per place that opens it.
inline constexpr const char* kInfoUpdatePath = "/cgi-bin/vanexaupdates.cgi?ver=220";
inline constexpr const char* kMenuUpdatePath = "/cgi/vanexaupdates.cgi?ver=220";

// The user guide installed with the program (its index.html), or empty when none is found.
QString UserGuidePath();

// The update server's address (scheme and host), fixed when the program is built.
std::string UpdateServerAddress();
// Opens the update server's address followed by `pathAndQuery` in the user's web browser.
// Whether a browser could be started is not reported.
void OpenUpdatePage(const char* pathAndQuery);

class CInfoDlg : public CDialog {
    Q_OBJECT
public:
    explicit CInfoDlg(QWidget* parent = nullptr);

    IMainWindow* m_pMainDlg = nullptr;

    std::string m_strDisclaimer;

    void OnWalkthrough();
    void OnUpdates();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};
