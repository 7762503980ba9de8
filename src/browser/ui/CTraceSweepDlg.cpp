// SPDX-License-Identifier: GPL-3.0-or-later
// TraceSweep wizard: queues the traces the user's browsers keep in their profiles.
#include "browser/ui/CTraceSweepDlg.h"

#include "browser/FirefoxTraces.h"
#include "browser/ui/SweepConfirmation.h"
#include "framework/AccessibleNames.h"
#include "framework/MessageBox.h"
#include "framework/TemplateIds.h"
#include "platform/Directory.h"
#include "skin/SkinBitmaps.h"
#include "skin/WindowSkin.h"
#include "ui/IMainWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QListWidget>

#include <iterator>
#include <utility>

namespace {

// Marked for the translation tables under the "CTraceSweepDlg" context but left untranslated here;
// OnOK passes it through tr() when all four target boxes are unticked.
const char* const kNoTarget = QT_TRANSLATE_NOOP("CTraceSweepDlg", "Please Select at least one item to remove");
// Shown by OnOK when any executable from FirefoxExecutableNames is running; the CR LF inside the
// text breaks the message into two lines.
const char* const kBrowserRunning =
    QT_TRANSLATE_NOOP("CTraceSweepDlg", "Vanexa has detected that Mozilla Firefox is running.\r\nPlease "
                                        "close all browser windows before proceeding.");

// The `found` callback of the first SweepBrowsers row; true when FindFirefoxProfiles returns at
// least one profile.
bool firefoxFound() {
    // Finding the profiles moves the current directory; the opening of a window must not.
    const std::string here = CurrentDirectory();
    const bool found = !FindFirefoxProfiles().empty();
    // Restored after the search whether or not a profile was found.
    ChangeDirectory(here);
    return found;
}

// Whether the user has a profile of the browser table's row `index`.
template <std::size_t index> bool chromiumFound() {
    // A template, so each table index gets its own argument-free function that fits SweepBrowser's
    // `bool (*found)()` pointer; a lambda that captured the index could not convert to that
    // pointer.
    return !FindChromiumProfiles(kBrowsers[index]).empty();
}

// The comma fold visits indices 0..N-1 in order and adds a row only where the table row's lock is
// SingletonLink; other rows yield void() and add nothing. For example, a four-row table whose rows
// 1 and 3 are SingletonLink gives two entries, in that order.
template <std::size_t... index> std::vector<SweepBrowser> chromiumRows(std::index_sequence<index...>) {
    std::vector<SweepBrowser> rows;
    ((kBrowsers[index].lock == LockRule::SingletonLink
          ? rows.push_back({kBrowsers[index].title, chromiumFound<index>, &kBrowsers[index]})
          : void()),
     ...);
    return rows;
}

// Compared by address (&kAllBrowsers) in OnInitDialog and chosenBrowsers; its null `row` makes
// chosenBrowsers skip it when it gathers rows. It is not in SweepBrowsers, so its null `found` is
// never called.
const SweepBrowser kAllBrowsers{kAllBrowsersEntry, nullptr, nullptr};

// Each check box with its picture and its option number in SkinBitmaps.
struct TargetControls {
    int check;
    int picture;
    int option;
};
// Both the constructor and showOptionPicture look entries up by check id, so this order only sets
// the order in which handlers are bound.
constexpr TargetControls kTargets[] = {
    {IDC_TS_CACHE, IDC_TS_CACHE_PICTURE, 0},
    {IDC_TS_COOKIES, IDC_TS_COOKIES_PICTURE, 1},
    {IDC_TS_FORM_INFO, IDC_TS_FORM_INFO_PICTURE, 2},
    {IDC_TS_SITE_HISTORY, IDC_TS_SITE_HISTORY_PICTURE, 3},
};

} // namespace

// Built once, on the first call, as a function-local static. The first row is kFirefoxEntry
// pointing at kBrowsers[0], followed by the SingletonLink rows. OnInitDialog keeps pointers into
// this vector, which stay valid because it is never changed after it is built.
const std::vector<SweepBrowser>& SweepBrowsers() {
    static const std::vector<SweepBrowser> browsers = [] {
        std::vector<SweepBrowser> rows{{kFirefoxEntry, firefoxFound, &kBrowsers[0]}};
        // std::size(kBrowsers) makes the index sequence cover every row of the table.
        const auto chromium = chromiumRows(std::make_index_sequence<std::size(kBrowsers)>());
        rows.insert(rows.end(), chromium.begin(), chromium.end());
        return rows;
    }();
    return browsers;
}

// One translated line per note, in the notes' order, each ended by CR LF; an empty vector gives an
// empty string. The two-argument arg() fills %1 and %2 in a single pass, so a "%2" inside a path
// is left as it is.
std::string SweepLogText(const std::vector<SweepNote>& notes) {
    QString log;
    for (const SweepNote& note : notes) {
        const QString path = QString::fromStdString(note.path);
        const QString detail = QString::fromStdString(note.detail);
        QString line;
        // A problem value not listed here leaves `line` empty, and the note still adds a bare CR
        // LF.
        switch (note.problem) {
        case SweepProblem::FirefoxProfileInUse:
            line = CTraceSweepDlg::tr("Firefox profile in use, skipped - %1").arg(path);
            break;
        case SweepProblem::FirefoxProfileLockFailed:
            line = CTraceSweepDlg::tr("Firefox profile cannot be locked, skipped - %1 - %2").arg(path, detail);
            break;
        case SweepProblem::FirefoxProfileReplaced:
            line = CTraceSweepDlg::tr("Firefox profile cannot be locked, skipped - %1 - the folder was replaced after "
                                      "it was found")
                       .arg(path);
            break;
        case SweepProblem::HistoryDamaged:
            line =
                CTraceSweepDlg::tr("History database damaged or unknown, left untouched - %1 - %2").arg(path, detail);
            break;
        case SweepProblem::HistoryFailed:
            line = CTraceSweepDlg::tr("Failed to clean history - %1 - %2").arg(path, detail);
            break;
        case SweepProblem::BrowserProfileInUse:
            line = CTraceSweepDlg::tr("Browser profile in use, skipped - %1").arg(path);
            break;
        case SweepProblem::BrowserProfileLockFailed:
            line = CTraceSweepDlg::tr("Browser profile cannot be locked, skipped - %1 - %2").arg(path, detail);
            break;
        case SweepProblem::BrowserProfileReplaced:
            line = CTraceSweepDlg::tr("Browser profile cannot be locked, skipped - %1 - the folder was replaced after "
                                      "it was found")
                       .arg(path);
            break;
        case SweepProblem::DatabaseDamaged:
            line = CTraceSweepDlg::tr("Database damaged or unknown, left untouched - %1 - %2").arg(path, detail);
            break;
        case SweepProblem::DatabaseFailed:
            line = CTraceSweepDlg::tr("Failed to clean database - %1 - %2").arg(path, detail);
            break;
        case SweepProblem::ExtensionStoreKept:
            line = CTraceSweepDlg::tr("Site data shared with extensions, kept - %1").arg(path);
            break;
        }
        // CR LF endings; printLog on the command line strips the CR again before printing.
        log += line + QStringLiteral("\r\n");
    }
    return log.toStdString();
}

// The three level radios share OnLevel. Each target box's id is copied into its own lambda, so
// OnTarget knows which picture to redraw.
CTraceSweepDlg::CTraceSweepDlg(QWidget* parent) : CDialog(IDD_TRACESWEEP, parent) {
    for (int id : {IDC_TS_LEVEL_FAST, IDC_TS_LEVEL_PROFESSIONAL, IDC_TS_LEVEL_GOVERNMENT})
        OnCommand(id, [this] { OnLevel(); });
    for (const TargetControls& target : kTargets) {
        const int id = target.check;
        OnCommand(id, [this, id] { OnTarget(id); });
    }
}

// With dx.m_bSaveAndValidate true the controls are read into the members; with it false the
// members are written to the controls. The combo is only ever written here, and only when browsers
// exist, because m_nBrowser is -1 otherwise. Its reads happen in OnBrowserSelChange.
void CTraceSweepDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, IDC_TS_LEVEL_FAST, m_nLevel);
    DDX_Check(dx, IDC_TS_CACHE, m_bCache);
    DDX_Check(dx, IDC_TS_COOKIES, m_bCookies);
    DDX_Check(dx, IDC_TS_FORM_INFO, m_bFormInfo);
    DDX_Check(dx, IDC_TS_SITE_HISTORY, m_bSiteHistory);
    if (QComboBox* combo = browserList(); combo && !dx.m_bSaveAndValidate && !m_browsers.empty())
        combo->setCurrentIndex(m_nBrowser);
}

// May return null when the template has no such control or it is not a QComboBox; every caller
// checks for that.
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
    // found() is called anew at each opening, so a profile created or removed since the last
    // opening is seen.
    for (const SweepBrowser& browser : SweepBrowsers())
        if (browser.found())
            m_browsers.push_back(&browser);
    // "All browsers" goes last, and only when there are two or more browsers to combine. Index i
    // in m_browsers is always entry i in the combo.
    if (m_browsers.size() > 1)
        m_browsers.push_back(&kAllBrowsers);
    if (QComboBox* combo = browserList()) {
        for (const SweepBrowser* browser : m_browsers) // product names stay as they are
            combo->addItem(browser == &kAllBrowsers ? tr(kAllBrowsersEntry) : QString::fromUtf8(browser->name));
        // With no browser found, a placeholder entry fills the combo. It has no matching
        // m_browsers entry, which is why m_nBrowser becomes -1 and OnBrowserSelChange ignores the
        // combo.
        if (m_browsers.empty()) {
            combo->addItem(tr(kNoBrowserEntry));
            combo->setEnabled(false);
        }
        // activated fires only on a choice made by the user, not when DoDataExchange calls
        // setCurrentIndex.
        connect(combo, &QComboBox::activated, this, [this] { RunGuarded([this] { OnBrowserSelChange(); }); });
        // The list's popup tells when it drops down and closes up.
        combo->view()->window()->installEventFilter(this);
    }

    // Every opening starts afresh: all targets ticked, Fast, the first browser.
    m_bCache = m_bSiteHistory = m_bFormInfo = m_bCookies = true;
    m_nLevel = WipeLevel::Fast;
    // Index 0 selects the first found browser; -1 marks that there is none.
    m_nBrowser = m_browsers.empty() ? -1 : 0;
    // Writes the fresh member values into the radios, boxes and combo.
    UpdateData(false);
    // Nothing to clean without a browser profile: Start stays greyed, Cancel closes.
    EnableDlgItem(IDOK, !m_browsers.empty());
    // The pictures need the skin, which comes through the main window; if SetMainDlg has not been
    // called before this runs, the pictures stay unset.
    if (m_pMainDlg) {
        // The meter image is chosen by the integer value of the WipeLevel.
        SetPicture(IDC_TS_LEVEL_METER, m_pMainDlg->Skin().GetLevelMeter(static_cast<int>(m_nLevel)));
        for (const TargetControls& target : kTargets)
            showOptionPicture(target.check);
    }
    nameControls();
    // The browser, the targets down the left column, the levels down the right one, the buttons.
    SetTabOrder({IDC_TS_BROWSER, IDC_TS_CACHE, IDC_TS_COOKIES, IDC_TS_FORM_INFO, IDC_TS_SITE_HISTORY,
                 IDC_TS_LEVEL_GOVERNMENT, IDC_TS_LEVEL_PROFESSIONAL, IDC_TS_LEVEL_FAST, IDOK, IDCANCEL});
    // 255 is full opacity.
    ApplyWindowAlpha(this, 255);
    return true;
}

void CTraceSweepDlg::nameControls() {
    NameWindow(*this, tr("TraceSweep Wizard"), tr("Removes the traces a web browser keeps on this computer"));
    NameControls(*this, {
                            {IDC_TS_BROWSER, tr("Browser"), tr("The browser whose traces are removed")},
                            {IDC_TS_CACHE, {}, tr("Removes the copies of pages and pictures the browser keeps")},
                            {IDC_TS_COOKIES, {}, tr("Removes the cookies that sites stored; you are signed out")},
                            {IDC_TS_FORM_INFO, {}, tr("Removes what the browser remembers of filled-in forms")},
                            {IDC_TS_SITE_HISTORY, {}, tr("Removes the list of visited sites; bookmarks stay")},
                            {IDC_TS_LEVEL_METER, tr("Level meter")},
                            {IDOK, {}, tr("Removes the chosen traces at the chosen level")},
                            {IDCANCEL, {}, tr("Closes the wizard; nothing is removed")},
                        });
    // The label texts are passed as they stand, not through tr().
    SetBuddy(*this, "Select Browser:", IDC_TS_BROWSER);
    LabelRadioGroup(*this, "Level:", IDC_TS_LEVEL_FAST);
}

// Show on the popup window means the list dropped down, and Hide means it closed up. The event is
// always passed on to CDialog::eventFilter, so watching it never consumes it.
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
    // While the list is open, neither Start nor Cancel can be pressed.
    EnableDlgItem(IDOK, false);
    EnableDlgItem(IDCANCEL, false);
}

void CTraceSweepDlg::OnBrowserCloseUp() {
    // Start comes back only under the same rule OnInitDialog used, so a dialog with no browsers
    // stays without Start.
    EnableDlgItem(IDOK, !m_browsers.empty());
    EnableDlgItem(IDCANCEL, true);
}

// currentIndex equals the index into m_browsers because the entries were added in the same order;
// the placeholder case is skipped so m_nBrowser stays -1.
void CTraceSweepDlg::OnBrowserSelChange() {
    if (QComboBox* combo = browserList(); combo && !m_browsers.empty())
        m_nBrowser = combo->currentIndex();
}

void CTraceSweepDlg::OnLevel() {
    // Reads every control into the members, then redraws the meter for the new level.
    UpdateData(true);
    if (m_pMainDlg)
        SetPicture(IDC_TS_LEVEL_METER, m_pMainDlg->Skin().GetLevelMeter(static_cast<int>(m_nLevel)));
}

void CTraceSweepDlg::OnTarget(int checkId) {
    // Reads every box, then redraws only the picture of the box that was clicked.
    UpdateData(true);
    showOptionPicture(checkId);
}

void CTraceSweepDlg::showOptionPicture(int checkId) {
    if (!m_pMainDlg)
        return;
    for (const TargetControls& target : kTargets) {
        if (target.check != checkId)
            continue;
        // An id other than the first three falls through to m_bSiteHistory; the loop only reaches
        // this line for ids listed in kTargets.
        const bool checked = checkId == IDC_TS_CACHE       ? m_bCache
                             : checkId == IDC_TS_COOKIES   ? m_bCookies
                             : checkId == IDC_TS_FORM_INFO ? m_bFormInfo
                                                           : m_bSiteHistory;
        // Picture state 1 means ticked and 0 means unticked, for the option number of this box.
        SetPicture(target.picture, m_pMainDlg->Skin().GetOptionPicture(target.option, checked ? 1 : 0));
    }
}

bool CTraceSweepDlg::IsProcessRunning(const std::string& name) {
    return m_processes.IsProcessRunning(name);
}

// An index of -1 or one beyond the list gives no rows. For "All browsers", every entry with a row
// is taken and the sentinel is skipped. For example, with {first, second, All} and m_nBrowser 2
// the result is both rows; with m_nBrowser 1 it is the second row only.
std::vector<const BrowserRow*> CTraceSweepDlg::chosenBrowsers() const {
    std::vector<const BrowserRow*> rows;
    if (m_nBrowser < 0 || static_cast<std::size_t>(m_nBrowser) >= m_browsers.size())
        return rows;
    const SweepBrowser* chosen = m_browsers[static_cast<std::size_t>(m_nBrowser)];
    for (const SweepBrowser* browser : m_browsers) {
        if (browser->row && (chosen == &kAllBrowsers || browser == chosen))
            rows.push_back(browser->row);
    }
    return rows;
}

void CTraceSweepDlg::CollectTraces() {
    TraceTargets targets;
    targets.siteHistory = m_bSiteHistory;
    targets.formInfo = m_bFormInfo;
    targets.cookies = m_bCookies;
    targets.cache = m_bCache;
    // The pointer is captured by value. Without a main window, jobs handed to addJob are dropped.
    IMainWindow* main = m_pMainDlg;
    const AddJobFunction addJob = [main](const std::string& title, WipeLevel level, bool keepFlag,
                                         const std::string& path) {
        if (main)
            main->AddJob(title, level, keepFlag, path);
    };
    std::vector<const BrowserRow*> chromium;
    // Cleared so that TakeSweepLog returns only this collection's lines.
    m_strSweepLog.clear();
    for (const BrowserRow* row : chosenBrowsers()) {
        // Rows that are not ParentLock are gathered so that a single ChromiumSweep::Collect call
        // handles them all. A ParentLock row runs FirefoxSweep::Collect, which is given no row.
        if (row->lock != LockRule::ParentLock) {
            chromium.push_back(row);
            continue;
        }
        m_sweep.Collect(targets, m_nLevel, addJob);
        // The notes of the sweep just run are appended in the user's language.
        m_strSweepLog += SweepLogText(m_sweep.Notes());
    }
    if (!chromium.empty()) {
        m_chromiumSweep.Collect(chromium, targets, m_nLevel, addJob);
        m_strSweepLog += SweepLogText(m_chromiumSweep.Notes());
    }
}

std::string CTraceSweepDlg::TakeSweepLog() {
    // Returns the text and leaves an empty string behind, so a second call returns nothing.
    return std::exchange(m_strSweepLog, std::string());
}

void CTraceSweepDlg::FinishSweep() {
    // Both sweeps are finished even when only one of them collected anything.
    m_sweep.Finish();
    m_chromiumSweep.Finish();
}

void CTraceSweepDlg::OnOK() {
    // Order matters: read the controls, check targets, check the browser, check running processes,
    // list profile folders, ask, collect, then close. Each early return leaves the dialog open.
    UpdateData(true);
    if (auto* profiles = GetDlgItemAs<QListWidget>(IDC_TS_PROFILES))
        profiles->clear();
    // With no target ticked the user is told so, and nothing is collected.
    if (!m_bCache && !m_bCookies && !m_bFormInfo && !m_bSiteHistory) {
        ShowMessageBox(this, tr(kNoTarget).toStdString(), tr("Alert").toStdString(), MsgIcon::Information);
        return;
    }
    const std::vector<const BrowserRow*> chosen = chosenBrowsers();
    // Empty only when m_nBrowser is -1 or out of range; Start is already greyed in that case.
    if (chosen.empty())
        return; // no browser chosen: Start does nothing
    // A Chromium-family browser running on a profile is told by its SingletonLock, per profile.
    const bool firefox = chosen.front()->lock == LockRule::ParentLock;
    // The process check runs only when the chosen list starts with a ParentLock row. With "All
    // browsers" that is the first found browser.
    for (const std::string& name : firefox ? FirefoxExecutableNames() : std::vector<std::string>{}) {
        if (IsProcessRunning(name)) {
            ShowMessageBox(this, tr(kBrowserRunning).toStdString(), tr("Warning").toStdString(), MsgIcon::Exclamation);
            return;
        }
    }
    // The folders are listed only for the confirmation question; CollectTraces finds them again
    // itself.
    std::vector<std::string> profiles;
    for (const BrowserRow* row : chosen) {
        if (row->lock == LockRule::ParentLock) {
            const std::string here = CurrentDirectory(); // finding Firefox's profiles moves it
            for (const FirefoxProfile& profile : FindFirefoxProfiles())
                profiles.push_back(profile.folder);
            ChangeDirectory(here);
        } else {
            for (const ChromiumProfile& profile : FindChromiumProfiles(*row))
                profiles.push_back(profile.folder);
        }
    }
    // The question names the browser chosen (its product name), or none when several are.
    const std::string browser = chosen.size() == 1 ? chosen.front()->title : std::string();
    // GetLastIndex() + 1 is passed as the number of queued jobs, or 0 without a main window. If
    // the user declines, nothing is collected and the dialog stays open.
    if (!ConfirmSweep(this,
                      {m_bSiteHistory, m_bFormInfo, m_bCookies, m_bCache, m_nLevel,
                       m_pMainDlg ? m_pMainDlg->GetLastIndex() + 1 : 0, browser},
                      profiles))
        return;
    // Collects only after the user agrees; the profiles stay locked until FinishSweep is called.
    CollectTraces();
    EndDialog(IDOK);
}
