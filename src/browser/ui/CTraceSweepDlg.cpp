// SPDX-License-Identifier: GPL-3.0-or-later
// TraceSweep wizard: queues the traces Firefox keeps in the user's profiles.
#include "browser/ui/CTraceSweepDlg.h"

#include "Templates.h"
#include "browser/FirefoxTraces.h"
#include "browser/ui/SweepConfirmation.h"
#include "framework/MessageBox.h"
#include "platform/Directory.h"
#include "skin/SkinBitmaps.h"
#include "skin/WindowSkin.h"
#include "ui/IMainWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QListWidget>

#include <utility>

namespace {

const char* const kNoTarget = "Please Select at least one item to remove";
const char* const kBrowserRunning = "Vanexa has detected that Mozilla Firefox is running.\r\nPlease close all "
                                    "browser windows before proceeding.";

bool firefoxFound() {
    // Finding the profiles moves the current directory; the opening of a window must not.
    const std::string here = CurrentDirectory();
    const bool found = !FindFirefoxProfiles().empty();
    ChangeDirectory(here);
    return found;
}

// Each check box with its picture and its option number in SkinBitmaps.
struct TargetControls {
    int check;
    int picture;
    int option;
};
constexpr TargetControls kTargets[] = {
    {IDC_TS_CACHE, IDC_TS_CACHE_PICTURE, 0},
    {IDC_TS_COOKIES, IDC_TS_COOKIES_PICTURE, 1},
    {IDC_TS_FORM_INFO, IDC_TS_FORM_INFO_PICTURE, 2},
    {IDC_TS_SITE_HISTORY, IDC_TS_SITE_HISTORY_PICTURE, 3},
};

} // namespace

const std::vector<SweepBrowser>& SweepBrowsers() {
    static const std::vector<SweepBrowser> browsers = {{kFirefoxEntry, firefoxFound}};
    return browsers;
}

CTraceSweepDlg::CTraceSweepDlg(QWidget* parent) : CDialog(IDD_TRACESWEEP, parent) {
    for (int id : {IDC_TS_LEVEL_FAST, IDC_TS_LEVEL_PROFESSIONAL, IDC_TS_LEVEL_GOVERNMENT})
        OnCommand(id, [this] { OnLevel(); });
    for (const TargetControls& target : kTargets) {
        const int id = target.check;
        OnCommand(id, [this, id] { OnTarget(id); });
    }
}

void CTraceSweepDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, IDC_TS_LEVEL_FAST, m_nLevel);
    DDX_Check(dx, IDC_TS_CACHE, m_bCache);
    DDX_Check(dx, IDC_TS_COOKIES, m_bCookies);
    DDX_Check(dx, IDC_TS_FORM_INFO, m_bFormInfo);
    DDX_Check(dx, IDC_TS_SITE_HISTORY, m_bSiteHistory);
    if (QComboBox* combo = browserList(); combo && !dx.m_bSaveAndValidate && !m_browsers.empty())
        combo->setCurrentIndex(m_nBrowser);
}

QComboBox* CTraceSweepDlg::browserList() const {
    return GetDlgItemAs<QComboBox>(IDC_TS_BROWSER);
}

bool CTraceSweepDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetRoundWindowRegion(this, 30);
    ApplyDialogColours(this);
    EnableDragByBody(this);

    // A choice among the browsers found, not a field to type in.
    m_browsers.clear();
    for (const SweepBrowser& browser : SweepBrowsers())
        if (browser.found())
            m_browsers.push_back(&browser);
    if (QComboBox* combo = browserList()) {
        combo->setAccessibleName(tr("Select Browser"));
        for (const SweepBrowser* browser : m_browsers)
            combo->addItem(QString::fromUtf8(browser->name)); // product names stay as they are
        if (m_browsers.empty()) {
            combo->addItem(tr(kNoBrowserEntry));
            combo->setEnabled(false);
        }
        connect(combo, &QComboBox::activated, this, [this] { RunGuarded([this] { OnBrowserSelChange(); }); });
        // The list's popup tells when it drops down and closes up.
        combo->view()->window()->installEventFilter(this);
    }

    // Every opening starts afresh: all targets ticked, Fast, the first browser.
    m_bCache = m_bSiteHistory = m_bFormInfo = m_bCookies = 1;
    m_nLevel = 0;
    m_nBrowser = m_browsers.empty() ? -1 : 0;
    UpdateData(false);
    // Nothing to clean without a browser profile: Start stays greyed, Cancel closes.
    EnableDlgItem(IDOK, !m_browsers.empty());
    if (m_pMainDlg) {
        SetPicture(IDC_TS_LEVEL_METER, m_pMainDlg->Skin().GetLevelMeter(m_nLevel));
        for (const TargetControls& target : kTargets)
            showOptionPicture(target.check);
    }
    // The browser, the targets down the left column, the levels down the right one, the buttons.
    SetTabOrder({IDC_TS_BROWSER, IDC_TS_CACHE, IDC_TS_COOKIES, IDC_TS_FORM_INFO, IDC_TS_SITE_HISTORY,
                 IDC_TS_LEVEL_GOVERNMENT, IDC_TS_LEVEL_PROFESSIONAL, IDC_TS_LEVEL_FAST, IDOK, IDCANCEL});
    ApplyWindowAlpha(this, 255);
    return true;
}

bool CTraceSweepDlg::eventFilter(QObject* watched, QEvent* event) {
    if (QComboBox* combo = browserList(); combo && watched == combo->view()->window()) {
        if (event->type() == QEvent::Show)
            RunGuarded([this] { OnBrowserDropDown(); });
        else if (event->type() == QEvent::Hide)
            RunGuarded([this] { OnBrowserCloseUp(); });
    }
    return CDialog::eventFilter(watched, event);
}

void CTraceSweepDlg::OnBrowserDropDown() {
    EnableDlgItem(IDOK, false);
    EnableDlgItem(IDCANCEL, false);
}

void CTraceSweepDlg::OnBrowserCloseUp() {
    EnableDlgItem(IDOK, !m_browsers.empty());
    EnableDlgItem(IDCANCEL, true);
}

void CTraceSweepDlg::OnBrowserSelChange() {
    if (QComboBox* combo = browserList(); combo && !m_browsers.empty())
        m_nBrowser = combo->currentIndex();
}

void CTraceSweepDlg::OnLevel() {
    UpdateData(true);
    if (m_pMainDlg && m_nLevel >= 0)
        SetPicture(IDC_TS_LEVEL_METER, m_pMainDlg->Skin().GetLevelMeter(m_nLevel));
}

void CTraceSweepDlg::OnTarget(int checkId) {
    UpdateData(true);
    showOptionPicture(checkId);
}

void CTraceSweepDlg::showOptionPicture(int checkId) {
    if (!m_pMainDlg)
        return;
    for (const TargetControls& target : kTargets) {
        if (target.check != checkId)
            continue;
        const int checked = checkId == IDC_TS_CACHE       ? m_bCache
                            : checkId == IDC_TS_COOKIES   ? m_bCookies
                            : checkId == IDC_TS_FORM_INFO ? m_bFormInfo
                                                          : m_bSiteHistory;
        SetPicture(target.picture, m_pMainDlg->Skin().GetOptionPicture(target.option, checked));
    }
}

bool CTraceSweepDlg::IsProcessRunning(const std::string& name) {
    return m_processes.IsProcessRunning(name);
}

void CTraceSweepDlg::CollectFirefoxTraces() {
    TraceTargets targets;
    targets.siteHistory = m_bSiteHistory != 0;
    targets.formInfo = m_bFormInfo != 0;
    targets.cookies = m_bCookies != 0;
    targets.cache = m_bCache != 0;
    IMainWindow* main = m_pMainDlg;
    m_sweep.Collect(targets, m_nLevel,
                    [main](const std::string& title, int level, int keepFlag, const std::string& path) {
                        if (main)
                            main->AddJob(title, level, keepFlag, path);
                    });
    m_strSweepLog = m_sweep.ErrorLog();
}

std::string CTraceSweepDlg::TakeSweepLog() {
    return std::exchange(m_strSweepLog, std::string());
}

void CTraceSweepDlg::FinishSweep() {
    m_sweep.Finish();
}

void CTraceSweepDlg::OnOK() {
    UpdateData(true);
    if (auto* profiles = GetDlgItemAs<QListWidget>(IDC_TS_PROFILES))
        profiles->clear();
    if (!m_bCache && !m_bCookies && !m_bFormInfo && !m_bSiteHistory) {
        ShowMessageBox(this, kNoTarget, "Alert", MsgIcon::Information);
        return;
    }
    if (m_nBrowser < 0 || static_cast<std::size_t>(m_nBrowser) >= m_browsers.size() ||
        m_browsers[static_cast<std::size_t>(m_nBrowser)]->name != std::string(kFirefoxEntry))
        return; // no browser chosen: Start does nothing
    for (const std::string& name : FirefoxExecutableNames()) {
        if (IsProcessRunning(name)) {
            ShowMessageBox(this, kBrowserRunning, "Warning", MsgIcon::Exclamation);
            return;
        }
    }
    if (!ConfirmSweep(this, {m_bSiteHistory != 0, m_bFormInfo != 0, m_bCookies != 0, m_bCache != 0, m_nLevel,
                             m_pMainDlg ? m_pMainDlg->GetLastIndex() + 1 : 0}))
        return;
    CollectFirefoxTraces();
    EndDialog(IDOK);
}
