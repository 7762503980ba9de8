// SPDX-License-Identifier: GPL-3.0-or-later
// The words the windows share about shredding.
#include "queue/ui/ShredTexts.h"

#include "engine/WipeLevel.h"
#include "platform/Directory.h"
#include "platform/QuotedName.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <map>

namespace {

// Names shown before "and N more".
constexpr std::size_t kNamesShown = 3;

// The context of these words in the translation tables.
struct ShredTexts {
    // Gives ShredTexts a static tr() that looks strings up in the "ShredTexts" context; the
    // QT_TRANSLATE_NOOP marks below name the same context, so the strings they mark are found by
    // tr at run time.
    Q_DECLARE_TR_FUNCTIONS(ShredTexts)
};

// English has one form for 1 and one for the rest; both go through the translation tables, and
// %1 of either is the number. Names of files are filled in last, all at once (QString::arg with
// several strings), so a "%2" inside a name is never taken for a place to fill.
QString plural(int n, const char* one, const char* many) {
    // The form is chosen only on n == 1, so 0 takes the "many" form ("0 files"); the number is
    // formatted by the current locale, e.g. 1234 as "1,234" in an English locale.
    return ShredTexts::tr(n == 1 ? one : many).arg(QLocale().toString(n));
}

// A value outside the three levels falls out of the switch and gives an empty string.
QString levelText(WipeLevel level) {
    switch (level) {
    case WipeLevel::Fast:
        return ShredTexts::tr("Fast");
    case WipeLevel::Professional:
        return ShredTexts::tr("Professional");
    case WipeLevel::Government:
        return ShredTexts::tr("Government");
    }
    return {};
}

// The name is escaped by QuoteName, then wrapped in curly quotes; it goes in as an argument of
// arg, so its characters are never read as placeholders.
QString quoted(const std::string& name) {
    return QStringLiteral("\u201c%1\u201d").arg(QString::fromStdString(QuoteName(name)));
}

// The folder part of `path`, escaped: "/home/u/a.txt" gives "/home/u", "/a" gives "/" (the slash
// at index 0), and "a.txt" with no slash gives ".".
QString folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return QStringLiteral(".");
    return QString::fromStdString(QuoteName(slash == 0 ? std::string("/") : path.substr(0, slash)));
}

} // namespace

// The pass count goes through plural first, then the level name and an en dash are put in front,
// so a level of one pass reads "Name – 1 pass" and any other count "Name – N passes".
std::string LevelWithPasses(WipeLevel level) {
    const int passes = PassCount(level);
    return plural(passes, QT_TRANSLATE_NOOP("ShredTexts", "%1 pass"), QT_TRANSLATE_NOOP("ShredTexts", "%1 passes"))
        .prepend(levelText(level) + QStringLiteral(" \u2013 "))
        .toStdString();
}

std::string ConfirmationCaption() {
    return ShredTexts::tr("Confirm Shredding").toStdString();
}

// Lines are joined with "\n": the question, the name line for several files, a blank line, the
// level line, what happens to the files, and the warning.
std::string ConfirmationText(const std::vector<ShredItem>& items) {
    QStringList lines;
    const auto count = static_cast<int>(items.size());
    const int kept =
        static_cast<int>(std::count_if(items.begin(), items.end(), [](const ShredItem& i) { return i.keep; }));
    if (count == 1) {
        // Name and folder are filled by one arg call with two strings, so a "%2" inside the file
        // name is not replaced by the folder.
        lines << ShredTexts::tr("Shred %1 in %2?").arg(quoted(FileNameOf(items[0].path)), folderOf(items[0].path));
    } else {
        lines << plural(count, QT_TRANSLATE_NOOP("ShredTexts", "Shred %1 file?"),
                        QT_TRANSLATE_NOOP("ShredTexts", "Shred %1 files?"));
        QStringList names;
        // With 5 items the first 3 names are listed and the line becomes "“a”, “b”, “c” and 2
        // more"; with 3 or fewer no "more" is added.
        for (std::size_t i = 0; i < std::min(items.size(), kNamesShown); ++i)
            names << quoted(FileNameOf(items[i].path));
        QString list = names.join(QStringLiteral(", "));
        if (items.size() > kNamesShown)
            list = ShredTexts::tr("%1 and %2 more")
                       .arg(list, QLocale().toString(static_cast<qulonglong>(items.size() - kNamesShown)));
        lines << list;
    }
    // The empty string becomes a blank line after the join, setting the question apart from the
    // details.
    lines << QString();
    // Each level once, in the order of the queue, with its number of files when they differ.
    std::map<WipeLevel, int> perLevel;
    // std::map iterates in enum order, so this vector keeps the order in which levels first appear
    // in the queue.
    std::vector<WipeLevel> order;
    for (const ShredItem& item : items) {
        // operator[] starts a new level at 0, so the post-increment compares 0 only on the first
        // item of each level.
        if (perLevel[item.level]++ == 0)
            order.push_back(item.level);
    }
    // One level for all items needs no file counts; with Fast, Government, Fast the other branch
    // gives "Levels: Fast – … (2 files), Government – … (1 file)".
    if (order.size() == 1) {
        lines << ShredTexts::tr("Level: %1").arg(QString::fromStdString(LevelWithPasses(order[0])));
    } else {
        QStringList levels;
        for (WipeLevel level : order)
            levels << QString::fromStdString(LevelWithPasses(level)) + QStringLiteral(" (") +
                          plural(perLevel[level], QT_TRANSLATE_NOOP("ShredTexts", "%1 file"),
                                 QT_TRANSLATE_NOOP("ShredTexts", "%1 files")) +
                          QStringLiteral(")");
        lines << ShredTexts::tr("Levels: %1").arg(levels.join(QStringLiteral(", ")));
    }
    // One file picks its sentence from its own keep flag; several files split into none kept, all
    // kept, or a mix, where e.g. 4 files with 1 kept gives the singular "1 of them is
    // overwritten…".
    if (count == 1)
        lines << (kept == 1 ? ShredTexts::tr("The file is overwritten and emptied, and kept under its name.")
                            : ShredTexts::tr("The file is overwritten and removed."));
    else if (kept == 0)
        lines << ShredTexts::tr("The files are overwritten and removed.");
    else if (kept == count)
        lines << ShredTexts::tr("The files are overwritten and emptied, and kept under their names.");
    else
        lines << plural(
            kept,
            QT_TRANSLATE_NOOP(
                "ShredTexts",
                "%1 of them is overwritten and emptied, and kept under its name; the others are removed."),
            QT_TRANSLATE_NOOP(
                "ShredTexts",
                "%1 of them are overwritten and emptied, and kept under their names; the others are removed."));
    lines << ShredTexts::tr("This cannot be undone.");
    return lines.join(QStringLiteral("\n")).toStdString();
}

// Title, level name and escaped file name are filled in one arg call, so a "%" sequence in the
// title is not taken for a place to fill; the keep suffix is appended after.
std::string JobLabelText(const std::string& title, WipeLevel level, const std::string& path, bool keepFlag) {
    QString label =
        ShredTexts::tr("%1 - Level: %2 - %3")
            .arg(QString::fromStdString(title), levelText(level), QString::fromStdString(QuoteName(FileNameOf(path))));
    if (keepFlag)
        label += QStringLiteral(" \u2013 ") + ShredTexts::tr("wipe and keep");
    return label.toStdString();
}

// The bad level line is escaped and wrapped in straight double quotes before it goes into the
// sentence; a fault not listed gives an empty string.
std::string TaskRecordProblemText(const DroppedTaskRecord& record) {
    switch (record.fault) {
    case TaskRecordFault::BadLevel:
        return ShredTexts::tr("the level line %1 is not 0, 1 or 2")
            .arg(QStringLiteral("\"%1\"").arg(QString::fromStdString(QuoteName(record.levelLine))))
            .toStdString();
    case TaskRecordFault::NulInTitle:
        return ShredTexts::tr("the title holds a NUL byte").toStdString();
    case TaskRecordFault::NulInPath:
        return ShredTexts::tr("the path holds a NUL byte, so it would reach another file than it names").toStdString();
    }
    return {};
}

namespace {

// An error equal to too_many_symbolic_link_levels reads as a link, is_a_directory as a folder, and
// any other code, an empty one too, as a device, FIFO or socket.
QString notRegularKind(const std::error_code& error) {
    if (error == std::errc::too_many_symbolic_link_levels)
        return ShredTexts::tr("a symbolic link");
    if (error == std::errc::is_a_directory)
        return ShredTexts::tr("a folder");
    return ShredTexts::tr("a device, FIFO or socket");
}

// The step that failed, in the user's language; empty when none is named. What a job threw keeps
// its own words.
QString stepText(const JobReport& report) {
    switch (report.step) {
    case JobStep::None:
        return {};
    case JobStep::Write:
        return ShredTexts::tr("Write failed");
    case JobStep::Sync:
        return ShredTexts::tr("Sync failed");
    case JobStep::VerifyMemory:
        return ShredTexts::tr("Verify failed");
    case JobStep::VerifyRead:
        return ShredTexts::tr("Verify read failed");
    case JobStep::Rename:
        return ShredTexts::tr("Rename failed");
    case JobStep::Remove:
        return ShredTexts::tr("Remove failed");
    case JobStep::NameReplaced:
        return ShredTexts::tr("The name now leads to another file");
    case JobStep::ReadStatus:
        return ShredTexts::tr("Reading the file's status failed");
    case JobStep::ResetAttributes:
        return ShredTexts::tr("Resetting the file's attributes failed");
    case JobStep::Truncate:
        return ShredTexts::tr("Truncate failed");
    case JobStep::Close:
        return ShredTexts::tr("Close failed");
    case JobStep::OutOfMemory:
        return ShredTexts::tr("Out of memory");
    // The thrown message is carried in stepDetail and shown in brackets.
    case JobStep::Exception:
        return ShredTexts::tr("Unexpected failure (%1)").arg(QString::fromStdString(report.stepDetail));
    case JobStep::Unexpected:
        return ShredTexts::tr("Unexpected failure");
    case JobStep::WorkerThread:
        return ShredTexts::tr("The worker thread could not be started");
    }
    return {};
}

// Each named reason has its own fixed text; System joins the failed step and the system message,
// e.g. "Write failed: <message>", gives the message alone when no step is named, and is empty when
// there is neither, as None is.
QString reasonText(const JobReport& report) {
    const QString systemText = QString::fromStdString(report.error.message());
    switch (report.reason) {
    case JobReason::None:
        break;
    case JobReason::Missing:
        return ShredTexts::tr("No such file or directory");
    case JobReason::InUse:
        return ShredTexts::tr("held open by another program");
    case JobReason::ReadOnly:
        return ShredTexts::tr("the file is read-only");
    case JobReason::PermissionDenied:
        return ShredTexts::tr("Permission denied");
    case JobReason::NotRegularFile:
        return ShredTexts::tr("not a regular file but %1").arg(notRegularKind(report.error));
    case JobReason::NameTooLong:
        return ShredTexts::tr("File name too long");
    case JobReason::RemovedDuringShred:
        return ShredTexts::tr("removed by another program during the shred");
    case JobReason::ReplacedDuringShred:
        return ShredTexts::tr("replaced by another file during the shred");
    case JobReason::LengthChanged:
        return ShredTexts::tr("its length changed during the shred");
    case JobReason::System:
        if (const QString step = stepText(report); !step.isEmpty())
            return report.error ? step + QStringLiteral(": ") + systemText : step;
        return report.error ? systemText : QString();
    }
    return {};
}

// The separator is added only with a reason, so a line never ends in a dangling " - ".
QString withReason(QString line, const QString& reason) {
    if (!reason.isEmpty())
        line += QStringLiteral(" - ") + reason;
    return line;
}

// Removed and Kept give no line. Refused picks a line by reason, where Missing and InUse share one
// line followed by the reason's detail. Failed, and any outcome not listed, go on to the second
// switch.
QString logLine(const JobReport& report, const QString& path) {
    switch (report.outcome) {
    case JobOutcome::Removed:
    case JobOutcome::Kept:
        return {};
    case JobOutcome::Aborted:
        return ShredTexts::tr("Aborted by user - %1").arg(path);
    case JobOutcome::Changed:
        return ShredTexts::tr("File changed while being shredded - %1").arg(path);
    case JobOutcome::Unverified:
        return ShredTexts::tr("Verification failed - %1").arg(path);
    case JobOutcome::Refused:
        switch (report.reason) {
        case JobReason::ReadOnly:
            return ShredTexts::tr("File is read-only - %1").arg(path);
        case JobReason::PermissionDenied:
            return ShredTexts::tr("Permission denied - %1").arg(path);
        case JobReason::NotRegularFile:
            return ShredTexts::tr("Not a regular file - %1 - %2").arg(path, notRegularKind(report.error));
        case JobReason::NameTooLong:
            return ShredTexts::tr("File name too long - %1").arg(path);
        case JobReason::Missing:
        case JobReason::InUse:
            return withReason(ShredTexts::tr("File does not exist or is in use - %1").arg(path), reasonText(report));
        default:
            return withReason(ShredTexts::tr("Cannot open - %1").arg(path), reasonText(report));
        }
    case JobOutcome::Failed:
        break;
    }
    // Removal or replacement during the shred has its own line; any other reason gives e.g.
    // "Failed to shred - PATH - Sync failed: <message>".
    switch (report.reason) {
    case JobReason::RemovedDuringShred:
        return ShredTexts::tr("Removed by another program during the shred - %1").arg(path);
    case JobReason::ReplacedDuringShred:
        return ShredTexts::tr("Replaced by another file during the shred - %1").arg(path);
    default:
        return withReason(ShredTexts::tr("Failed to shred - %1").arg(path), reasonText(report));
    }
}

} // namespace

// The path is escaped once here and then filled into the line as a single argument.
std::string JobLogLineText(const JobReport& report, const std::string& path) {
    return logLine(report, QString::fromStdString(QuoteName(path))).toStdString();
}

// Kept reports the same success text as Removed. A Refused job with reason System shows the system
// message; Missing, InUse and reasons not listed share the "does not exist or is in use" text.
std::string JobEndStatusText(const JobReport& report) {
    const QString systemText = QString::fromStdString(report.error.message());
    switch (report.outcome) {
    case JobOutcome::Removed:
    case JobOutcome::Kept:
        return ShredTexts::tr("Successfully Removed!").toStdString();
    case JobOutcome::Aborted:
        return ShredTexts::tr("Error: Aborted by user!").toStdString();
    case JobOutcome::Changed:
        return ShredTexts::tr("Error: The file changed while it was being shredded!").toStdString();
    case JobOutcome::Unverified:
        return ShredTexts::tr("Error: Verification failed - the disk does not hold what was written!").toStdString();
    case JobOutcome::Refused:
        switch (report.reason) {
        case JobReason::ReadOnly:
            return ShredTexts::tr("Error: File is read-only!").toStdString();
        case JobReason::PermissionDenied:
            return ShredTexts::tr("Error: Permission denied!").toStdString();
        case JobReason::NotRegularFile:
            return ShredTexts::tr("Error: Not a regular file (link, folder or device)!").toStdString();
        case JobReason::NameTooLong:
            return ShredTexts::tr("Error: File name too long!").toStdString();
        case JobReason::System:
            return ShredTexts::tr("Error: Cannot open the file - %1!").arg(systemText).toStdString();
        default:
            return ShredTexts::tr("Error: File does not exist or is in use by another program!").toStdString();
        }
    case JobOutcome::Failed:
        break;
    }
    switch (report.reason) {
    case JobReason::RemovedDuringShred:
        return ShredTexts::tr("Error: The file was removed by another program during the shred!").toStdString();
    case JobReason::ReplacedDuringShred:
        return ShredTexts::tr("Error: The file was replaced by another file during the shred!").toStdString();
    default:
        break;
    }
    // stepText gives nothing for None, so "Unexpected failure" is put in its place; e.g. step
    // Write with an error gives "Error: Write failed - <message>!", without one "Error: Write
    // failed!".
    const QString step = report.step == JobStep::None ? ShredTexts::tr("Unexpected failure") : stepText(report);
    return (report.error ? ShredTexts::tr("Error: %1 - %2!").arg(step, systemText)
                         : ShredTexts::tr("Error: %1!").arg(step))
        .toStdString();
}

// 100 is returned only for progress of 100 or more; otherwise the result is capped at 99.
int JobPercent(WipeLevel level, int progress, int passesDone) {
    if (progress >= 100)
        return 100;
    const int passes = PassCount(level);
    const int done = std::clamp(passesDone, 0, passes);
    // Only Fast, before any pass is done, counts progress within its pass, clamped to 0..99; the
    // other levels move only when a whole pass is done.
    const int within = level == WipeLevel::Fast && done == 0 ? std::clamp(progress, 0, 99) : 0;
    // Whole passes are worth 100 each: 8 passes with 3 done give 300 / 8 = 37; a Fast level of one
    // pass at progress 40 gives 40.
    return std::min(99, (done * 100 + within) / passes);
}

std::string ProgressText(WipeLevel level, int progress, int passesDone) {
    const int passes = PassCount(level);
    // The shown pass is the one being written, held within 1..passes, so with 8 passes and 8 done
    // it still reads "Pass 8 of 8".
    const int pass = std::clamp(passesDone + 1, 1, passes);
    return ShredTexts::tr("Pass %1 of %2 \u2013 %3 %")
        .arg(pass)
        .arg(passes)
        .arg(JobPercent(level, progress, passesDone))
        .toStdString();
}

// Zero length or zero passes give 0 rather than divide by zero.
int StoppedPercent(const JobReport& report) {
    if (report.length == 0 || report.passes <= 0)
        return 0;
    // The product is taken in double, so a large length times many passes cannot overflow an int;
    // length 1000, 3 passes and 1500 bytes written give 50.
    const double all = static_cast<double>(report.length) * report.passes;
    return std::min(99, static_cast<int>(static_cast<double>(report.bytesWritten) * 100.0 / all));
}

// plural chooses its form on `passes` and fills %1; the second arg then fills %2 with passesDone,
// so 89 passes with 3 done reads "Stopped after 3 of 89 passes".
std::string StoppedText(const JobReport& report) {
    return plural(
               report.passes,
               QT_TRANSLATE_NOOP(
                   "ShredTexts",
                   "Stopped after %2 of %1 pass: the file keeps its name and its full length, partly overwritten."),
               QT_TRANSLATE_NOOP(
                   "ShredTexts",
                   "Stopped after %2 of %1 passes: the file keeps its name and its full length, partly overwritten."))
        .arg(QLocale().toString(report.passesDone))
        .toStdString();
}

// Assigning a fresh RunTally resets every counter and the stored stopped report and name before
// the job count is set.
void RunTally::Clear(int jobCount) {
    *this = RunTally();
    m_nJobs = jobCount;
}

// Each report counts as one ended job. Changed, Unverified, Refused and Failed all count as
// failed. A second Aborted report replaces the stored one, so Summary names the last stopped job.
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

// Only counts above zero get a part, joined with ", ". The stopped part fills %1 through plural,
// then %2 and %3 with the quoted name and passesDone. Jobs never ended are the job count minus
// ended jobs, e.g. 10 − 4 = "6 not started".
std::string RunTally::Summary() const {
    QStringList parts;
    if (m_nRemoved > 0)
        parts << ShredTexts::tr("%1 removed").arg(QLocale().toString(m_nRemoved));
    if (m_nKept > 0)
        parts << ShredTexts::tr("%1 wiped and kept").arg(QLocale().toString(m_nKept));
    if (m_nFailed > 0)
        parts << ShredTexts::tr("%1 failed").arg(QLocale().toString(m_nFailed));
    if (m_nStopped > 0)
        parts << plural(m_stopped.passes,
                        QT_TRANSLATE_NOOP("ShredTexts",
                                          "%2 stopped after %3 of %1 pass (kept at full length, partly overwritten)"),
                        QT_TRANSLATE_NOOP("ShredTexts",
                                          "%2 stopped after %3 of %1 passes (kept at full length, partly overwritten)"))
                     .arg(quoted(m_strStoppedName), QLocale().toString(m_stopped.passesDone));
    if (const int notStarted = m_nJobs - m_nEnded; notStarted > 0)
        parts << ShredTexts::tr("%1 not started (untouched)").arg(QLocale().toString(notStarted));
    if (parts.isEmpty())
        parts << ShredTexts::tr("nothing shredded");
    return parts.join(QStringLiteral(", ")).toStdString();
}
