// SPDX-License-Identifier: GPL-3.0-or-later
// Information window: disclaimer, help file and update page.
#pragma once

#include "ControlIds.h"
#include "framework/CDialog.h"

#include <QString>
#include <QUrl>

#include <string>

class IMainWindow;

// The user guide installed with the program (its index.html), or empty when none is found.
QString UserGuidePath();

// The software centre's page of the program: appstream:<its AppStream id>.
QUrl SoftwareCentrePage();
// Whether a software centre is installed: a desktop program that opens appstream: addresses
// (GNOME Software, KDE Discover), found in the XDG application folders.
bool HasSoftwareCentre();
// What "Check for Updates..." and "Updates" show, in a box titled `caption` over `parent`: the
// installed version, and that updates come with the system's package manager. Where a software
// centre is installed the box offers to open its page of the program; nothing else is opened.
void ShowUpdateInfo(QWidget* parent, const std::string& caption);

class CInfoDlg : public CDialog {
    Q_OBJECT
public:
    explicit CInfoDlg(QWidget* parent = nullptr);

    // The main window this window talks to; set once by the main window.
    void SetMainDlg(IMainWindow* main) { m_pMainDlg = main; }
    const std::string& Disclaimer() const { return m_strDisclaimer; }

    void OnWalkthrough();
    void OnUpdates();

protected:
    bool OnInitDialog() override;
    // What screen readers and tooltips say of the window and its controls; labels and their fields.
    void nameControls();
    void DoDataExchange(CDataExchange& dx) override;

private:
    IMainWindow* m_pMainDlg = nullptr;

    std::string m_strDisclaimer;
};
