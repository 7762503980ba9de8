// SPDX-License-Identifier: GPL-3.0-or-later
// The state a worker thread shares with its watcher.
#include "engine/ShredStatus.h"

#include <utility>

// Returns a copy made while holding the mutex, so a worker replacing the text at the same moment
// cannot hand the watcher a half-written string.
std::string ShredStatus::GetStatusText() const {
    std::lock_guard lock(m_mutex);
    return m_strStatusText;
}

void ShredStatus::SetStatusText(std::string text) {
    std::lock_guard lock(m_mutex);
    m_strStatusText = std::move(text);
}

std::string ShredStatus::GetErrorLog() const {
    std::lock_guard lock(m_mutex);
    return m_strErrorLog;
}

// Adds `line` exactly as given, with no separator; the caller supplies the line ending, so two
// calls without one run together.
void ShredStatus::AppendErrorLog(std::string_view line) {
    std::lock_guard lock(m_mutex);
    m_strErrorLog.append(line);
}

void ShredStatus::ClearErrorLog() {
    std::lock_guard lock(m_mutex);
    m_strErrorLog.clear();
}

// The report is copied under the same lock that guards both strings.
JobReport ShredStatus::GetReport() const {
    std::lock_guard lock(m_mutex);
    return m_report;
}

void ShredStatus::SetReport(JobReport report) {
    std::lock_guard lock(m_mutex);
    m_report = std::move(report);
}
