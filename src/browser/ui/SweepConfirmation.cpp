// SPDX-License-Identifier: GPL-3.0-or-later
// The question asked before the TraceSweep run.
#include "browser/ui/SweepConfirmation.h"

#include "browser/FirefoxTraces.h"
#include "platform/QuotedName.h"
#include "queue/ui/ConfirmShredding.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr std::size_t kNamesShown = 3;

QString tr(const char* text) {
    return QCoreApplication::translate("SweepConfirmation", text);
}

// The last folder name of a profile folder ending in "/".
std::string profileName(std::string folder) {
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    const auto slash = folder.find_last_of('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

} // namespace

std::string SweepConfirmationText(const SweepChoice& choice, const std::vector<std::string>& profileNames) {
    QStringList kinds;
    if (choice.siteHistory)
        kinds << tr("Site History");
    if (choice.formInfo)
        kinds << tr("Form Info");
    if (choice.cookies)
        kinds << tr("Cookies");
    if (choice.cache)
        kinds << tr("Cache");
    QStringList names;
    for (std::size_t i = 0; i < std::min(profileNames.size(), kNamesShown); ++i)
        names << QStringLiteral("\u201c%1\u201d").arg(QString::fromStdString(QuoteName(profileNames[i])));
    QString nameList = names.join(QStringLiteral(", "));
    if (profileNames.size() > kNamesShown)
        nameList = tr("%1 and %2 more").arg(nameList, QString::number(profileNames.size() - kNamesShown));
    QStringList lines;
    // Names are filled in at once with the rest, so a "%1" inside a profile's name stays as it is.
    const QString kindList = kinds.join(QStringLiteral(", "));
    if (profileNames.size() == 1)
        lines << tr("Remove the Firefox traces (%1) of the profile %2?").arg(kindList, nameList);
    else
        lines << tr("Remove the Firefox traces (%1) of %2 profiles: %3?")
                     .arg(kindList, QString::number(profileNames.size()), nameList);
    lines << QString();
    lines << tr("Level: %1").arg(QString::fromStdString(LevelWithPasses(choice.level)));
    if (choice.siteHistory)
        lines << tr("The history is cleaned inside its database (bookmarks are kept); the other trace files are "
                    "overwritten and removed.");
    else
        lines << tr("The trace files are overwritten and removed.");
    if (choice.queuedJobs == 1)
        lines << tr("The job already in the queue runs too.");
    else if (choice.queuedJobs > 1)
        lines << tr("The %1 jobs already in the queue run too.").arg(choice.queuedJobs);
    lines << tr("This cannot be undone.");
    return lines.join(QStringLiteral("\n")).toStdString();
}

bool ConfirmSweep(QWidget* parent, const SweepChoice& choice) {
    std::vector<std::string> folders;
    for (const FirefoxProfile& profile : FindFirefoxProfiles())
        folders.push_back(profile.folder);
    return ConfirmSweep(parent, choice, folders);
}

bool ConfirmSweep(QWidget* parent, const SweepChoice& choice, const std::vector<std::string>& profiles) {
    std::vector<std::string> names;
    for (const std::string& folder : profiles)
        names.push_back(profileName(folder));
    if (names.empty() && choice.queuedJobs == 0)
        return true;
    if (names.empty()) {
        // Only the queued jobs will run.
        const QString text = choice.queuedJobs == 1
                                 ? tr("No Firefox profile was found.\nRun the job already in the queue? This cannot "
                                      "be undone.")
                                 : tr("No Firefox profile was found.\nRun the %1 jobs already in the queue? This "
                                      "cannot be undone.")
                                       .arg(choice.queuedJobs);
        return ConfirmShredding(parent, text.toStdString());
    }
    return ConfirmShredding(parent, SweepConfirmationText(choice, names));
}
