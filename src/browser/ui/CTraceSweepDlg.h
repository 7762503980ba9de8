// SPDX-License-Identifier: GPL-3.0-or-later
// TraceSweep wizard: queues the traces the user's browsers keep in their profiles.
#pragma once

#include "ControlIds.h"
#include "browser/ChromiumTraces.h"
#include "browser/FirefoxTraces.h"
#include "browser/RunningProcesses.h"
#include "framework/CDialog.h"

#include <string>
#include <vector>

class IMainWindow;
class QComboBox;
class QListWidget;

// The browsers the wizard can clean, one row each, in the order the list shows them. `found`
// tells whether the user has a profile of that browser; only those are listed, and "All
// browsers" after them when there are two or more.
struct SweepBrowser {
    const char* name;
    bool (*found)();
    const BrowserRow* row; // nullptr for "All browsers"
};
const std::vector<SweepBrowser>& SweepBrowsers();

// The error-log lines of a sweep's notes in the user's language, CR LF each; empty for none.
std::string SweepLogText(const std::vector<SweepNote>& notes);
inline constexpr const char* kFirefoxEntry = "Mozilla Firefox";
inline constexpr const char* kAllBrowsersEntry = QT_TRANSLATE_NOOP("CTraceSweepDlg", "All browsers");
// Shown, greyed, in place of the list when no browser profile is found.
inline constexpr const char* kNoBrowserEntry = QT_TRANSLATE_NOOP("CTraceSweepDlg", "No browser profile found");

class CTraceSweepDlg : public CDialog {
    Q_OBJECT
public:
    explicit CTraceSweepDlg(QWidget* parent = nullptr);

    // The main window this window talks to; set once by the main window.
    void SetMainDlg(IMainWindow* main) { m_pMainDlg = main; }
    int BrowserIndex() const { return m_nBrowser; } // into the browsers listed, -1 when none is found

    // Whether a process runs the executable `name` (lower case).
    bool IsProcessRunning(const std::string& name);
    // Cleans and queues the ticked traces of every profile not in use of the chosen browser (all
    // of them for "All browsers") at m_nLevel through the main window; the profiles stay locked
    // until FinishSweep.
    void CollectTraces();
    // The error-log lines of the last collection (profiles skipped, databases not cleaned),
    // handed over once: the main window puts them at the head of the run's log.
    std::string TakeSweepLog();
    // After the queue run: removes the emptied cache folders and unlocks the profiles.
    void FinishSweep();

    void OnLevel();
    void OnTarget(int checkId);
    void OnBrowserDropDown();
    void OnBrowserCloseUp();
    void OnBrowserSelChange();

protected:
    bool OnInitDialog() override;
    // What screen readers and tooltips say of the window and its controls; labels and their fields.
    void nameControls();
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RunningProcesses m_processes;
    int m_nBrowser = 0; // index into m_browsers, -1 when none is found
    IMainWindow* m_pMainDlg = nullptr;
    WipeLevel m_nLevel = WipeLevel::Fast;
    bool m_bCache = false;
    bool m_bCookies = false;
    bool m_bFormInfo = false;
    bool m_bSiteHistory = false;

    FirefoxSweep m_sweep;
    ChromiumSweep m_chromiumSweep;
    std::vector<const SweepBrowser*> m_browsers; // the rows found at this opening
    std::string m_strSweepLog;

    QComboBox* browserList() const;
    std::vector<const BrowserRow*> chosenBrowsers() const;
    void showOptionPicture(int checkId);
};
