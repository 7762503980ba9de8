// Information window: disclaimer, help file and update page.
#include "app/ui/CInfoDlg.h"

#include "Templates.h"
#include "platform/Directory.h"
#include "shell/InstallLocation.h"
#include "skin/WindowSkin.h"

#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QUrl>

// Set by the build from the VANEXA_UPDATE_SERVER cache entry (src/app/ui/updates.cmake).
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

// Hands `url` to the desktop. Platform plugins without desktop services (offscreen, eglfs,
// minimal) refuse it; xdg-open, which the desktop services use themselves, then gets it directly.
// Whether anything opened is not reported.
void openWithDesktop(const QUrl& url) {
    if (!QDesktopServices::openUrl(url))
        QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromUtf8(url.toEncoded())});
}

} // namespace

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
    // The help file lies in the install folder, wherever the current directory is now; a
    // missing VanexaTracker throws and the guard reports it.
    const std::string folder = ReadInstallLocation();
    const std::string help = JoinPath(folder, kHelpFileName);
    openWithDesktop(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(help))));
}

void CInfoDlg::OnUpdates() {
    OpenUpdatePage(kInfoUpdatePath);
}
