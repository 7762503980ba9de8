// SPDX-License-Identifier: GPL-3.0-or-later
// The words the windows share about shredding.
#include "queue/ui/ShredTexts.h"

#include "engine/WipeLevel.h"
#include "platform/Directory.h"
#include "platform/QuotedName.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace {

// Names shown before "and N more".
constexpr std::size_t kNamesShown = 3;

QString tr(const char* text) {
    return QCoreApplication::translate("ShredTexts", text);
}
// English has one form for 1 and one for the rest; both go through the translation tables, and
// %1 of either is the number. Names of files are filled in last, all at once (QString::arg with
// several strings), so a "%2" inside a name is never taken for a place to fill.
QString tr(int n, const char* one, const char* many) {
    return QCoreApplication::translate("ShredTexts", n == 1 ? one : many).arg(n);
}

WipeLevel levelOf(int level) {
    return WipeLevelFromInt(level).value_or(WipeLevel::Government);
}

QString quoted(const std::string& name) {
    return QStringLiteral("\u201c%1\u201d").arg(QString::fromStdString(QuoteName(name)));
}

QString folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return QStringLiteral(".");
    return QString::fromStdString(QuoteName(slash == 0 ? std::string("/") : path.substr(0, slash)));
}

} // namespace

std::string LevelWithPasses(int level) {
    const WipeLevel known = levelOf(level);
    const int passes = PassCount(known);
    return tr(passes, "%1 pass", "%1 passes").prepend(tr(LevelName(known)) + QStringLiteral(" \u2013 ")).toStdString();
}

std::string ConfirmationCaption() {
    return tr("Confirm Shredding").toStdString();
}

std::string ConfirmationText(const std::vector<ShredItem>& items) {
    QStringList lines;
    const auto count = static_cast<int>(items.size());
    const int kept =
        static_cast<int>(std::count_if(items.begin(), items.end(), [](const ShredItem& i) { return i.keep; }));
    if (count == 1) {
        lines << tr("Shred %1 in %2?").arg(quoted(FileNameOf(items[0].path)), folderOf(items[0].path));
    } else {
        lines << tr(count, "Shred %1 file?", "Shred %1 files?");
        QStringList names;
        for (std::size_t i = 0; i < std::min(items.size(), kNamesShown); ++i)
            names << quoted(FileNameOf(items[i].path));
        QString list = names.join(QStringLiteral(", "));
        if (items.size() > kNamesShown)
            list = tr("%1 and %2 more").arg(list, QString::number(items.size() - kNamesShown));
        lines << list;
    }
    lines << QString();
    // Each level once, in the order of the queue, with its number of files when they differ.
    std::map<int, int> perLevel;
    std::vector<int> order;
    for (const ShredItem& item : items) {
        const int level = static_cast<int>(levelOf(item.level));
        if (perLevel[level]++ == 0)
            order.push_back(level);
    }
    if (order.size() == 1) {
        lines << tr("Level: %1").arg(QString::fromStdString(LevelWithPasses(order[0])));
    } else {
        QStringList levels;
        for (int level : order)
            levels << QString::fromStdString(LevelWithPasses(level)) + QStringLiteral(" (") +
                          tr(perLevel[level], "%1 file", "%1 files") + QStringLiteral(")");
        lines << tr("Levels: %1").arg(levels.join(QStringLiteral(", ")));
    }
    if (count == 1)
        lines << (kept == 1 ? tr("The file is overwritten and emptied, and kept under its name.")
                            : tr("The file is overwritten and removed."));
    else if (kept == 0)
        lines << tr("The files are overwritten and removed.");
    else if (kept == count)
        lines << tr("The files are overwritten and emptied, and kept under their names.");
    else
        lines << tr(kept, "%1 of them is overwritten and emptied, and kept under its name; the others are removed.",
                    "%1 of them are overwritten and emptied, and kept under their names; the others are removed.");
    lines << tr("This cannot be undone.");
    return lines.join(QStringLiteral("\n")).toStdString();
}

int JobPercent(int level, int progress, int passesDone) {
    if (progress >= 100)
        return 100;
    const WipeLevel known = levelOf(level);
    const int passes = PassCount(known);
    const int done = std::clamp(passesDone, 0, passes);
    const int within = known == WipeLevel::Fast && done == 0 ? std::clamp(progress, 0, 99) : 0;
    return std::min(99, (done * 100 + within) / passes);
}

std::string ProgressText(int level, int progress, int passesDone) {
    const int passes = PassCount(levelOf(level));
    const int pass = std::clamp(passesDone + 1, 1, passes);
    return tr("Pass %1 of %2 \u2013 %3 %")
        .arg(pass)
        .arg(passes)
        .arg(JobPercent(level, progress, passesDone))
        .toStdString();
}

int StoppedPercent(const JobReport& report) {
    if (report.length == 0 || report.passes <= 0)
        return 0;
    const double all = static_cast<double>(report.length) * report.passes;
    return std::min(99, static_cast<int>(static_cast<double>(report.bytesWritten) * 100.0 / all));
}

std::string StoppedText(const JobReport& report) {
    return tr(report.passes,
              "Stopped after %2 of %1 pass: the file keeps its name and its full length, partly overwritten.",
              "Stopped after %2 of %1 passes: the file keeps its name and its full length, partly overwritten.")
        .arg(report.passesDone)
        .toStdString();
}

void RunTally::Clear(int jobCount) {
    *this = RunTally();
    m_nJobs = jobCount;
}

void RunTally::Add(const JobReport& report, const std::string& fileName) {
    ++m_nEnded;
    switch (report.outcome) {
    case JobOutcome::Removed:
        ++m_nRemoved;
        break;
    case JobOutcome::Kept:
        ++m_nKept;
        break;
    case JobOutcome::Aborted:
        ++m_nStopped;
        m_stopped = report;
        m_strStoppedName = fileName;
        break;
    default:
        ++m_nFailed;
        break;
    }
}

std::string RunTally::Summary() const {
    QStringList parts;
    if (m_nRemoved > 0)
        parts << tr("%1 removed").arg(m_nRemoved);
    if (m_nKept > 0)
        parts << tr("%1 wiped and kept").arg(m_nKept);
    if (m_nFailed > 0)
        parts << tr("%1 failed").arg(m_nFailed);
    if (m_nStopped > 0)
        parts << tr(m_stopped.passes, "%2 stopped after %3 of %1 pass (kept at full length, partly overwritten)",
                    "%2 stopped after %3 of %1 passes (kept at full length, partly overwritten)")
                     .arg(quoted(m_strStoppedName), QString::number(m_stopped.passesDone));
    if (const int notStarted = m_nJobs - m_nEnded; notStarted > 0)
        parts << tr("%1 not started (untouched)").arg(notStarted);
    if (parts.isEmpty())
        parts << tr("nothing shredded");
    return parts.join(QStringLiteral(", ")).toStdString();
}
