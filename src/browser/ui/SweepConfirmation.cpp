// SPDX-License-Identifier: GPL-3.0-or-later
// The question asked before the TraceSweep run.
#include "browser/ui/SweepConfirmation.h"

#include "browser/FirefoxTraces.h"
#include "platform/QuotedName.h"
#include "queue/ui/ConfirmShredding.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace {

// At most three profile names are spelled out; with five profiles the text gives three names and
// then "and 2 more".
constexpr std::size_t kNamesShown = 3;

// The context of these words in the translation tables.
struct SweepConfirmation {
    // Gives this plain struct a static tr() using the "SweepConfirmation" translation context,
    // without being a QObject.
    Q_DECLARE_TR_FUNCTIONS(SweepConfirmation)
};

// The last folder name of a profile folder ending in "/".
std::string profileName(std::string folder) {
    // Trailing slashes are stripped first, so "a/b/c/" gives "c". A folder with no slash is
    // returned whole, and "/" gives an empty name.
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    const auto slash = folder.find_last_of('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

} // namespace

std::string SweepConfirmationText(const SweepChoice& choice, const std::vector<std::string>& profileNames) {
    QStringList kinds;
    // The kinds always appear in this fixed order, whatever order the boxes were ticked in.
    if (choice.siteHistory)
        kinds << SweepConfirmation::tr("Site History");
    if (choice.formInfo)
        kinds << SweepConfirmation::tr("Form Info");
    if (choice.cookies)
        kinds << SweepConfirmation::tr("Cookies");
    if (choice.cache)
        kinds << SweepConfirmation::tr("Cache");
    QStringList names;
    for (std::size_t i = 0; i < std::min(profileNames.size(), kNamesShown); ++i)
        names << QStringLiteral("\u201c%1\u201d").arg(QString::fromStdString(QuoteName(profileNames[i])));
    QString nameList = names.join(QStringLiteral(", "));
    if (profileNames.size() > kNamesShown)
        nameList = SweepConfirmation::tr("%1 and %2 more")
                       .arg(nameList, QLocale().toString(static_cast<qulonglong>(profileNames.size() - kNamesShown)));
    QStringList lines;
    // Names are filled in at once with the rest, so a "%1" inside a profile's name stays as it is.
    const QString kindList = kinds.join(QStringLiteral(", "));
    const QString count = QLocale().toString(static_cast<qulonglong>(profileNames.size()));
    const QString browser = QString::fromStdString(choice.browser);
    // The wording depends on whether a browser name is given and whether there is one profile or
    // several. For example, browser "X" with Cookies and Cache ticked and four profiles gives
    // "Remove the X traces (Cookies, Cache) of 4 profiles: “a”, “b”, “c” and 1 more?".
    if (browser.isEmpty() && profileNames.size() == 1)
        lines << SweepConfirmation::tr("Remove the browser traces (%1) of the profile %2?").arg(kindList, nameList);
    else if (browser.isEmpty())
        lines << SweepConfirmation::tr("Remove the browser traces (%1) of %2 profiles: %3?")
                     .arg(kindList, count, nameList);
    else if (profileNames.size() == 1)
        lines << SweepConfirmation::tr("Remove the %1 traces (%2) of the profile %3?").arg(browser, kindList, nameList);
    else
        lines << SweepConfirmation::tr("Remove the %1 traces (%2) of %3 profiles: %4?")
                     .arg(browser, kindList, count, nameList);
    lines << QString();
    lines << SweepConfirmation::tr("Level: %1").arg(QString::fromStdString(LevelWithPasses(choice.level)));
    if (choice.siteHistory)
        lines << SweepConfirmation::tr(
            "The history is cleaned inside its database (bookmarks are kept); the other trace files are "
            "overwritten and removed.");
    else
        lines << SweepConfirmation::tr("The trace files are overwritten and removed.");
    // A queuedJobs of 0 or below adds no line.
    if (choice.queuedJobs == 1)
        lines << SweepConfirmation::tr("The job already in the queue runs too.");
    else if (choice.queuedJobs > 1)
        lines << SweepConfirmation::tr("The %1 jobs already in the queue run too.")
                     .arg(QLocale().toString(choice.queuedJobs));
    lines << SweepConfirmation::tr("This cannot be undone.");
    // The lines are joined with "\n"; the empty entry added earlier makes a blank line before the
    // level.
    return lines.join(QStringLiteral("\n")).toStdString();
}

// Finds the profiles from FindFirefoxProfiles itself and then asks through the overload below.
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
    // With no profile and no queued job there is nothing to run, so true is returned without
    // asking.
    if (names.empty() && choice.queuedJobs == 0)
        return true;
    if (names.empty()) {
        // Only the queued jobs will run.
        const QString browser = QString::fromStdString(choice.browser);
        const QString notFound = browser.isEmpty() ? SweepConfirmation::tr("No browser profile was found.")
                                                   : SweepConfirmation::tr("No %1 profile was found.").arg(browser);
        const QString run = choice.queuedJobs == 1
                                ? SweepConfirmation::tr("Run the job already in the queue? This cannot be undone.")
                                : SweepConfirmation::tr("Run the %1 jobs already in the queue? This cannot be undone.")
                                      .arg(QLocale().toString(choice.queuedJobs));
        const QString text = notFound + QStringLiteral("\n") + run;
        // Asks about the queued jobs only, naming the browser when one is given.
        return ConfirmShredding(parent, text.toStdString());
    }
    // The user's answer from ConfirmShredding is the result.
    return ConfirmShredding(parent, SweepConfirmationText(choice, names));
}
