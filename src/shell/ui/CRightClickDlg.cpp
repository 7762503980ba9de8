// SPDX-License-Identifier: GPL-3.0-or-later
// Right-click settings window: the file-manager menu entry and its level.
#include "shell/ui/CRightClickDlg.h"

#include "framework/AccessibleNames.h"
#include "framework/TemplateIds.h"
#include "shell/InstallLocation.h"
#include "shell/RightClickSettings.h"
#include "shell/ShellExtension.h"
#include "shell/extension/Registration.h"
#include "skin/SkinBitmaps.h"
#include "ui/IMainWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace {

std::string& programFolderOverride() {
    static std::string folder;
    return folder;
}

// The window's radio order runs Government, Professional, Fast.
int LevelToRadio(WipeLevel level) {
    switch (level) {
    case WipeLevel::Fast:
        return 2;
    case WipeLevel::Professional:
        return 1;
    case WipeLevel::Government:
        break;
    }
    return 0;
}

WipeLevel RadioToLevel(int radio) {
    if (radio == 0)
        return WipeLevel::Government;
    if (radio == 1)
        return WipeLevel::Professional;
    return WipeLevel::Fast;
}

} // namespace

CRightClickDlg::CRightClickDlg(QWidget* parent) : CDialog(IDD_RIGHT_CLICK, parent) {
    OnCommand(IDC_RC_GOVERNMENT, [this] { OnLevel(); });
    OnCommand(IDC_RC_PROFESSIONAL, [this] { OnLevel(); });
    OnCommand(IDC_RC_FAST, [this] { OnLevel(); });
    OnCommand(IDC_RC_DISABLE, [this] { OnDisable(); });
    OnCommand(IDC_RC_ENABLE, [this] { OnEnable(); });
}

void CRightClickDlg::SetProgramFolder(const std::string& folder) {
    programFolderOverride() = folder;
}

void CRightClickDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, IDC_RC_DISABLE, m_nMenuOption);
    // The radio group runs in the order on screen; the level is converted here and nowhere else.
    int radio = LevelToRadio(m_nLevel);
    DDX_Radio(dx, IDC_RC_GOVERNMENT, radio);
    if (dx.m_bSaveAndValidate && radio >= 0)
        m_nLevel = RadioToLevel(radio);
}

bool CRightClickDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const bool rightClickMode = m_pMainDlg && m_pMainDlg->RightClickMode();
    // The window shows what is in place: the menu entry is on only while the file managers'
    // entries exist, whatever rcm.cfg last said, and the level is rcm.cfg's (Government, the
    // level right-click runs would use, while there is none). Nothing is written before Save.
    const RightClickSettings settings =
        ReadRightClickSettings(GetInstallFolder(rightClickMode)).value_or(RightClickSettings{});
    m_nMenuOption = EntriesRegistered(UserFoldersFromEnvironment()) ? 1 : 0;
    m_nLevel = settings.level;

    m_bmpLevel = {LoadSkinBitmap(154), LoadSkinBitmap(156), LoadSkinBitmap(155)};
    SetPicture(IDC_RC_LEVEL_METER, m_bmpLevel[static_cast<std::size_t>(LevelToRadio(m_nLevel))]);
    UpdateData(false);
    if (m_nMenuOption == 0)
        enableLevelControls(false);
    nameControls();
    SetTabOrder({IDC_RC_DISABLE, IDC_RC_ENABLE, IDC_RC_GOVERNMENT, IDC_RC_PROFESSIONAL, IDC_RC_FAST, IDOK, IDCANCEL});
    return true;
}

void CRightClickDlg::nameControls() {
    setAccessibleName(windowTitle());
    NameControls(*this, {
                            {IDC_RC_DISABLE, {}, tr("The file managers' right-click menu offers no Vanexa entry")},
                            {IDC_RC_ENABLE, {}, tr("The file managers' right-click menu offers \"Vanexa it\"")},
                            {IDC_RC_LEVEL_METER, tr("Level meter")},
                            {IDOK, {}, tr("Saves the settings and closes the window")},
                            {IDCANCEL, {}, tr("Closes the window; nothing changes")},
                        });
    LabelRadioGroup(*this, "Level:", IDC_RC_GOVERNMENT);
}

void CRightClickDlg::enableLevelControls(bool enable) {
    for (int id : {IDC_RC_DELETION_TYPE, IDC_RC_GOVERNMENT, IDC_RC_PROFESSIONAL, IDC_RC_FAST})
        EnableDlgItem(id, enable);
}

void CRightClickDlg::OnLevel() {
    UpdateData(true);
    SetPicture(IDC_RC_LEVEL_METER, m_bmpLevel[static_cast<std::size_t>(LevelToRadio(m_nLevel))]);
}

void CRightClickDlg::OnDisable() {
    UpdateData(true);
    enableLevelControls(false);
}

void CRightClickDlg::OnEnable() {
    UpdateData(true);
    enableLevelControls(true);
}

void CRightClickDlg::OnOK() {
    UpdateData(true);
    const bool rightClickMode = m_pMainDlg && m_pMainDlg->RightClickMode();
    RightClickSettings settings;
    settings.menuEnabled = m_nMenuOption != 0;
    settings.level = m_nLevel;
    // A failed save throws: the guard reports it, nothing is registered and the window stays.
    SaveRightClickSettings(GetInstallFolder(rightClickMode), settings);
    startShellExtension(settings.menuEnabled);
    EndDialog(IDOK);
}

void CRightClickDlg::startShellExtension(bool menuEnabled) {
    const std::string folder = programFolderOverride().empty()
                                   ? QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()
                                   : programFolderOverride();
    const std::string extension = FindShellExtension(folder);
    if (extension.empty())
        return; // not installed: nothing to register, and nothing is reported
    const std::string program = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    QStringList arguments;
    for (const std::string& argument : ShellExtensionArguments(menuEnabled, program))
        arguments << QFile::decodeName(QByteArray::fromStdString(argument));
    // Detached and not awaited; the arguments go as a list, never through a shell.
    QProcess::startDetached(QFile::decodeName(QByteArray::fromStdString(extension)), arguments);
}
