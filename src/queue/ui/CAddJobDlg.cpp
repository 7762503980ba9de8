// SPDX-License-Identifier: GPL-3.0-or-later
// Add Job window: adds one file or every file of a folder to the queue.
#include "queue/ui/CAddJobDlg.h"

#include "framework/AccessibleNames.h"
#include "framework/FileDialog.h"
#include "framework/HiddenWhile.h"
#include "framework/MessageBox.h"
#include "framework/TemplateIds.h"
#include "queue/FolderExpansion.h"
#include "skin/SkinBitmaps.h"
#include "skin/WindowSkin.h"
#include "ui/IMainWindow.h"

namespace {

// Only marked for translation here; each use translates it through tr().
const char* const kDefaultTitle = QT_TRANSLATE_NOOP("CAddJobDlg", "New Job");
const char* const kNoTarget = QT_TRANSLATE_NOOP("CAddJobDlg", "Please select a File or Directory to remove!");

} // namespace

// Both target radios go to one handler, and all three level radios go to another.
CAddJobDlg::CAddJobDlg(QWidget* parent) : CDialog(IDD_ADD_JOB, parent) {
    OnCommand(IDC_ADDJOB_FILE, [this] { OnTargetKind(); });
    OnCommand(IDC_ADDJOB_FOLDER, [this] { OnTargetKind(); });
    OnCommand(IDC_ADDJOB_LEVEL_FAST, [this] { OnLevel(); });
    OnCommand(IDC_ADDJOB_LEVEL_PROFESSIONAL, [this] { OnLevel(); });
    OnCommand(IDC_ADDJOB_LEVEL_GOVERNMENT, [this] { OnLevel(); });
    OnCommand(IDC_ADDJOB_BROWSE, [this] { OnBrowse(); });
}

void CAddJobDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_ADDJOB_TITLE, m_strTitle);
    DDX_Radio(dx, IDC_ADDJOB_LEVEL_FAST, m_nLevel);
    DDX_Radio(dx, IDC_ADDJOB_FILE, m_nTargetKind);
    DDX_Text(dx, IDC_ADDJOB_TARGET, m_strTarget);
}

// Every field is reset here and then pushed to the controls, so nothing from an earlier opening
// stays. Without a main window the level meter keeps its template picture.
bool CAddJobDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetRoundWindowRegion(this, 30);
    ApplyDialogColours(this);
    EnableDragByBody(this);
    nameControls();

    // Every opening starts afresh.
    m_nLevel = WipeLevel::Fast;
    m_nTargetKind = 0;
    m_strTitle = tr(kDefaultTitle).toStdString();
    m_strTarget.clear();
    UpdateData(false);
    if (m_pMainDlg)
        SetPicture(IDC_ADDJOB_LEVEL_METER, m_pMainDlg->Skin().GetLevelMeter(static_cast<int>(m_nLevel)));

    // Title, then the levels beside it from the top, the target below, the buttons last.
    SetTabOrder({IDC_ADDJOB_TITLE, IDC_ADDJOB_LEVEL_GOVERNMENT, IDC_ADDJOB_LEVEL_PROFESSIONAL, IDC_ADDJOB_LEVEL_FAST,
                 IDC_ADDJOB_FILE, IDC_ADDJOB_FOLDER, IDC_ADDJOB_TARGET, IDC_ADDJOB_BROWSE, IDOK, IDCANCEL});
    // Full opacity.
    ApplyWindowAlpha(this, 255);
    return true;
}

void CAddJobDlg::nameControls() {
    NameWindow(*this, tr("Add Job"), tr("Adds a file, or every file of a folder, to the queue"));
    NameControls(*this, {
                            {IDC_ADDJOB_TITLE, tr("Title"), tr("The job's name in the queue")},
                            {IDC_ADDJOB_LEVEL_METER, tr("Level meter")},
                            {IDC_ADDJOB_FILE, {}, tr("The job shreds one file")},
                            {IDC_ADDJOB_FOLDER, {}, tr("The job shreds every file of a folder and its subfolders")},
                            {IDC_ADDJOB_TARGET, tr("File or folder to shred"), tr("Browse... chooses it")},
                            {IDC_ADDJOB_BROWSE, {}, tr("Chooses the file or the folder")},
                            {IDOK, {}, tr("Adds the job to the queue and closes the window")},
                            {IDCANCEL, {}, tr("Closes the window without adding a job")},
                        });
    SetBuddy(*this, "Title:", IDC_ADDJOB_TITLE);
    LabelRadioGroup(*this, "Level:", IDC_ADDJOB_LEVEL_FAST);
}

void CAddJobDlg::OnTargetKind() {
    // Switching between file and folder discards the target chosen so far.
    UpdateData(true);
    m_strTarget.clear();
    UpdateData(false);
}

void CAddJobDlg::OnLevel() {
    // The radios are read first, so the meter shows the level just chosen rather than the earlier
    // one.
    UpdateData(true);
    if (m_pMainDlg)
        SetPicture(IDC_ADDJOB_LEVEL_METER, m_pMainDlg->Skin().GetLevelMeter(static_cast<int>(m_nLevel)));
}

void CAddJobDlg::OnBrowse() {
    // The controls are read first, so the radio that is checked now decides between the folder
    // picker and the file dialog. A cancelled picker leaves the old target in place.
    UpdateData(true);
    const HiddenWhile hidden(*this);
    if (m_nTargetKind == 1) {
        if (m_folderPicker.DoModal() == IDOK)
            m_strTarget = m_folderPicker.GetFolderPath();
    } else {
        const std::optional<std::string> chosen =
            ShowFileDialog(this, FileDialogRequest{FileDialogKind::Open, {}, AllFilesFilter(), {}});
        if (chosen)
            m_strTarget = *chosen;
    }
    UpdateData(false);
}

void CAddJobDlg::OnOK() {
    UpdateData(true);
    // The window stays open, so the user can choose a target.
    if (m_strTarget.empty()) {
        ShowMessageBox(this, tr(kNoTarget).toStdString(), tr("Add Job").toStdString(), MsgIcon::Information);
        return;
    }
    // A title cleared by the user falls back to the default one.
    if (m_strTitle.empty())
        m_strTitle = tr(kDefaultTitle).toStdString();
    if (m_nTargetKind == 1) {
        // The folder path closes the window itself, or keeps it open on failure.
        addFolderJobs();
        return;
    }
    if (m_pMainDlg)
        m_pMainDlg->AddJob(m_strTitle, m_nLevel, false, m_strTarget);
    EndDialog(IDOK);
}

// ExpandFolder fills `jobs` from the folder. Every job it gives is queued with the one level
// chosen, and a folder with no files still closes the window with nothing added.
void CAddJobDlg::addFolderJobs() {
    std::vector<ExpandedJob> jobs;
    if (const std::error_code ec = ExpandFolder(m_strTarget, m_strTitle, jobs)) {
        // A folder that vanished or cannot be read since it was chosen: nothing is queued from
        // whatever directory happens to be current, and the user can choose again.
        ShowMessageBox(this,
                       tr("The folder \"%1\" could not be read: %2.")
                           .arg(QString::fromStdString(m_strTarget), QString::fromStdString(ec.message()))
                           .toStdString(),
                       "Vanexa", MsgIcon::Exclamation);
        return;
    }
    if (m_pMainDlg) {
        for (const ExpandedJob& job : jobs)
            m_pMainDlg->AddJob(job.title, m_nLevel, false, job.path);
    }
    EndDialog(IDOK);
}
