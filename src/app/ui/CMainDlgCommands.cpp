// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's task-file and update commands: Save Task List, Load Task List, Check for Updates.
#include "app/ui/CMainDlg.h"

#include "app/ui/CInfoDlg.h"
#include "framework/FileDialog.h"
#include "framework/HiddenWhile.h"
#include "framework/MessageBox.h"
#include "queue/TaskFile.h"

#include <QLocale>

namespace {

const char* const kEmptyTaskList = QT_TRANSLATE_NOOP("CMainDlg", "Task List is empty!");
const char* const kInvalidTaskFile = QT_TRANSLATE_NOOP("CMainDlg", "Invalid Task File!");

} // namespace

void CMainDlg::OnSaveTaskList() {
    const HiddenWhile hidden(*this);
    if (m_queue.GetLastIndex() < 0) {
        ShowMessageBox(this, tr(kEmptyTaskList).toStdString(), tr("Save Task List").toStdString(),
                       MsgIcon::Information);
        return;
    }
    // The save dialog asks before it replaces an existing file. The suffix is lower case like
    // the filter: names are case-sensitive here, and a "NAME.TSK" would hide from "*.tsk".
    const std::optional<std::string> path =
        ShowFileDialog(this, {FileDialogKind::Save, tr("New Task").toStdString(),
                              tr("Task files").toStdString() + " (*.tsk)|*.tsk||", "tsk"});
    if (!path)
        return;
    SaveTaskFile(*path, m_queue.Jobs());
}

void CMainDlg::OnLoadTaskList() {
    const HiddenWhile hidden(*this);
    const std::optional<std::string> path = ShowFileDialog(
        this, {FileDialogKind::Open, "", tr("Vanexa tasks").toStdString() + " (*.tsk)|*.tsk;*.TSK||", ""});
    if (!path)
        return;
    // The loader reads the whole file before it touches the queue; the queue's observer keeps
    // the job list and Clear Jobs in step. A file cut short is refused whole: its last path may
    // be cut too and name another file.
    const TaskFileLoadResult loaded = LoadTaskFile(*path, m_queue);
    if (loaded.outcome != TaskFileLoad::Loaded) {
        ShowMessageBox(this, tr(kInvalidTaskFile).toStdString(), tr("Load Task List").toStdString(),
                       MsgIcon::Information);
        return;
    }
    // The records left out go into the error log of the next run, which the user reads at its
    // end; the status line tells at once. With nothing queued there is no run to tell it.
    for (const DroppedTaskRecord& record : loaded.dropped)
        m_strTaskFileLog += tr("Invalid task record - %1 - %2")
                                .arg(QString::fromStdString(TaskRecordName(record)),
                                     QString::fromStdString(TaskRecordProblemText(record)))
                                .toStdString() +
                            "\r\n";
    if (!loaded.dropped.empty() && m_queue.GetLastIndex() < 0) {
        ShowMessageBox(this, m_strTaskFileLog, tr("Alert").toStdString(), MsgIcon::Exclamation);
        m_strTaskFileLog.clear();
    } else if (!loaded.dropped.empty()) {
        const std::size_t count = loaded.dropped.size();
        m_strTaskStatus =
            (count == 1 ? tr("%1 invalid task record not queued") : tr("%1 invalid task records not queued"))
                .arg(QLocale().toString(static_cast<qulonglong>(count)))
                .toStdString();
    }
    UpdateData(false);
}

void CMainDlg::OnCheckForUpdates() {
    ShowUpdateInfo(this, tr("Check for Updates").toStdString());
}
