// SPDX-License-Identifier: GPL-3.0-or-later
// Information window: disclaimer, help file and update page.
#include "app/ui/CInfoDlg.h"

#include "Templates.h"
#include "platform/Directory.h"
#include "platform/FileError.h"
#include "shell/InstallLocation.h"
#include "skin/WindowSkin.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QUrl>

#include <optional>

// Set by the build from the VANEXA_UPDATE_SERVER cache entry (src/app/ui/updates.cmake).
// Set by the build from the install layout (src/app/ui/guide.cmake).
#ifndef VANEXA_GUIDE_SUBDIR
#define VANEXA_GUIDE_SUBDIR "share/vanexa/guide"
#endif
#ifndef VANEXA_GUIDE_INSTALLED
#define VANEXA_GUIDE_INSTALLED "/usr/local/share/vanexa/guide"
#endif
#ifndef VANEXA_UPDATE_SERVER
#define VANEXA_UPDATE_SERVER "https://updates.vanexa.invalid"
#endif

namespace {

const char* const kDisclaimer =
    "Disclaimer:\r\nThe author assumes no responsibility for the consequences resulting from an in/direct use of "
    "this program. By using the program, the end-user confirms that he/she understands the implied risks of running "
    "computer software. The author does not guarantee the functionality of the program and is not responsible for "
    "damage/loss of data. The end-user agrees not to use Vanexa for unlawful purpose, and assumes sole "
    "responsibility for such actions.";

const char* const kHelpFileName = "HELP.HLP";
const char* const kGuideInstalled = VANEXA_GUIDE_INSTALLED;

// Hands `url` to the desktop. Platform plugins without desktop services (offscreen, eglfs,
// minimal) refuse it; xdg-open, which the desktop services use themselves, then gets it directly.
// Whether anything opened is not reported.
void openWithDesktop(const QUrl& url) {
    if (!QDesktopServices::openUrl(url))
        QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromUtf8(url.toEncoded())});
}

} // namespace

QString UserGuidePath() {
    // Beside the program first (an installed tree under any prefix, or the build tree), then
    // where the build said it would be installed.
    const QStringList candidates = {QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/../" VANEXA_GUIDE_SUBDIR "/index.html"),
                                    QStringLiteral(VANEXA_GUIDE_INSTALLED "/index.html")};
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).canonicalFilePath();
    }
    return {};
}

std::string UpdateServerAddress() {
    return VANEXA_UPDATE_SERVER;
}

void OpenUpdatePage(const char* pathAndQuery) {
    openWithDesktop(QUrl(QString::fromStdString(UpdateServerAddress() + pathAndQuery)));
}

CInfoDlg::CInfoDlg(QWidget* parent) : CDialog(IDD_INFO, parent) {
    OnCommand(IDC_INFO_WALKTHROUGH, [this] { OnWalkthrough(); });
    OnCommand(IDC_INFO_UPDATES, [this] { OnUpdates(); });
}

void CInfoDlg::DoDataExchange(CDataExchange& dx) {
    // The text keeps its CR LF line ends; the edit field wants plain line feeds.
    // Copied rather than replaced in place: GCC 12 at -O3 reports a false overlap (-Wrestrict)
    // for an in-place replace.
    std::string shown;
    shown.reserve(m_strDisclaimer.size());
    for (std::size_t i = 0; i < m_strDisclaimer.size(); ++i)
        if (m_strDisclaimer.compare(i, 2, "\r\n") != 0)
            shown += m_strDisclaimer[i];
    if (!dx.m_bSaveAndValidate)
        DDX_Text(dx, IDC_INFO_DISCLAIMER, shown);
}

bool CInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_strDisclaimer = kDisclaimer;
    UpdateData(false);
    if (auto* edit = GetDlgItemAs<QPlainTextEdit>(IDC_INFO_DISCLAIMER))
        edit->setFrameShape(QFrame::NoFrame);
    // The body's frame carries the version, centred.
    for (QGroupBox* box : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        box->setAlignment(Qt::AlignHCenter);
    SetRoundWindowRegion(this, 30);
    ApplyDialogColours(this);
    return true;
}

void CInfoDlg::OnWalkthrough() {
    // A help file in the install folder (named in VanexaTracker, wherever the current directory
    // is now) wins; otherwise the user guide installed with the program opens.
    std::optional<FileError> trackerError;
    try {
        const std::string help = JoinPath(ReadInstallLocation(), kHelpFileName);
        if (QFileInfo(QFile::decodeName(QByteArray::fromStdString(help))).isFile()) {
            openWithDesktop(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(help))));
            return;
        }
    } catch (const FileError& error) {
        trackerError = error;
    }
    const QString guide = UserGuidePath();
    if (!guide.isEmpty()) {
        openWithDesktop(QUrl::fromLocalFile(guide));
        return;
    }
    if (trackerError)
        throw *trackerError;
    throw FileError(kGuideInstalled + std::string("/index.html"), "No such file or directory");
}

void CInfoDlg::OnUpdates() {
    OpenUpdatePage(kInfoUpdatePath);
}
