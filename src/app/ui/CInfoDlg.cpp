// SPDX-License-Identifier: GPL-3.0-or-later
// Information window: disclaimer, help file and update page.
#include "app/ui/CInfoDlg.h"

#include "framework/AccessibleNames.h"
#include "framework/MessageBox.h"
#include "framework/TemplateIds.h"
#include "platform/Directory.h"
#include "platform/FileError.h"
#include "shell/InstallLocation.h"
#include "skin/WindowSkin.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QUrl>

#include <optional>

// Set by the build from the install layout (src/app/ui/guide.cmake).
#ifndef VANEXA_GUIDE_SUBDIR
#define VANEXA_GUIDE_SUBDIR "share/vanexa/guide"
#endif
#ifndef VANEXA_GUIDE_INSTALLED
#define VANEXA_GUIDE_INSTALLED "/usr/local/share/vanexa/guide"
#endif
// Set by the build (src/app/ui/updates.cmake, src/CMakeLists.txt).
#ifndef VANEXA_APP_ID
#define VANEXA_APP_ID "io.github.vanexa.Vanexa"
#endif
#ifndef VANEXA_VERSION
#define VANEXA_VERSION "0"
#endif

namespace {

const char* const kDisclaimer = QT_TRANSLATE_NOOP(
    "CInfoDlg",
    "Disclaimer:\r\nThe author assumes no responsibility for the consequences resulting from an in/direct use of "
    "this program. By using the program, the end-user confirms that he/she understands the implied risks of running "
    "computer software. The author does not guarantee the functionality of the program and is not responsible for "
    "damage/loss of data. The end-user agrees not to use Vanexa for unlawful purpose, and assumes sole "
    "responsibility for such actions.");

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

QUrl SoftwareCentrePage() {
    // Without "//": in appstream://ID the ID would be a host name, which URLs fold to lower case,
    // and AppStream ids are case-sensitive. Software centres take both forms.
    return QUrl(QStringLiteral("appstream:" VANEXA_APP_ID));
}

bool HasSoftwareCentre() {
    // The XDG data folders, the user's own first; each one's applications/ folder holds the
    // desktop entries, and mimeinfo.cache the handlers update-desktop-database found there.
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (!home.startsWith(QLatin1Char('/')))
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    const QStringList folders = QStringList{home} + dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QByteArray scheme = QByteArrayLiteral("x-scheme-handler/appstream");
    for (const QString& folder : folders) {
        const QDir applications(folder + QStringLiteral("/applications"));
        QFile cache(applications.filePath(QStringLiteral("mimeinfo.cache")));
        if (cache.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : cache.readAll().split('\n'))
                if (line.startsWith(scheme + '=') && line.size() > scheme.size() + 1)
                    return true;
        }
        // Entries the cache does not know yet (a user's own, a fresh install).
        for (const QString& name : applications.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
            QFile entry(applications.filePath(name));
            if (!entry.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& line : entry.readAll().split('\n'))
                if (line.startsWith("MimeType=") && line.contains(scheme + ';'))
                    return true;
        }
    }
    return false;
}

void ShowUpdateInfo(QWidget* parent, const std::string& caption) {
    const QString installed =
        QCoreApplication::translate("Updates", "Vanexa %1 is installed.").arg(QStringLiteral(VANEXA_VERSION));
    const QString how = QCoreApplication::translate(
        "Updates", "Updates of Vanexa come with the updates of your system, through its package manager.");
    if (!HasSoftwareCentre()) {
        const QString none = QCoreApplication::translate(
            "Updates", "No software centre is installed: install updates with the package manager (for example "
                       "\"sudo apt update && sudo apt upgrade\").");
        ShowMessageBox(parent, (installed + QStringLiteral("\n\n") + how + QStringLiteral("\n\n") + none).toStdString(),
                       caption, MsgIcon::Information);
        return;
    }
    const QString offer =
        QCoreApplication::translate("Updates", "The software centre shows whether a newer version is available.");
    MessageBoxRequest request;
    request.text = (installed + QStringLiteral("\n\n") + how + QStringLiteral("\n\n") + offer).toStdString();
    request.caption = caption;
    request.icon = MsgIcon::Information;
    request.buttons = MsgButtons::OkCancel;
    request.acceptText = QCoreApplication::translate("Updates", "Open Software Centre").toStdString();
    request.rejectText = QCoreApplication::translate("Updates", "Close").toStdString();
    if (ShowMessageBox(parent, request) == IDOK)
        openWithDesktop(SoftwareCentrePage());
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
    m_strDisclaimer = tr(kDisclaimer).toStdString();
    UpdateData(false);
    if (auto* edit = GetDlgItemAs<QPlainTextEdit>(IDC_INFO_DISCLAIMER))
        edit->setFrameShape(QFrame::NoFrame);
    // The body's frame carries the version, centred.
    for (QGroupBox* box : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        box->setAlignment(Qt::AlignHCenter);
    // The disclaimer, the two buttons under it from the left, Return to Main at the bottom (the
    // window opens on it, its default button).
    SetTabOrder({IDC_INFO_DISCLAIMER, IDC_INFO_UPDATES, IDC_INFO_WALKTHROUGH, IDOK}, IDOK);
    SetRoundWindowRegion(this, 30);
    ApplyDialogColours(this);
    nameControls();
    return true;
}

void CInfoDlg::nameControls() {
    NameWindow(*this, tr("Information"), tr("Disclaimer, user guide and updates of Vanexa"));
    NameControls(*this, {
                            {IDC_INFO_DISCLAIMER, tr("Disclaimer")},
                            {IDC_INFO_UPDATES, {}, tr("How updates of Vanexa reach this computer")},
                            {IDC_INFO_WALKTHROUGH, {}, tr("Opens the user guide")},
                            {IDOK, {}, tr("Closes this window and returns to the main window")},
                        });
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
    throw FileError(kGuideInstalled + std::string("/index.html"), tr("No such file or directory").toStdString());
}

void CInfoDlg::OnUpdates() {
    ShowUpdateInfo(this, tr("Updates").toStdString());
}
