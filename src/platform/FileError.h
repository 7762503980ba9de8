// SPDX-License-Identifier: GPL-3.0-or-later
// The error raised when one of Vanexa's own files (task file, rcm.cfg, VanexaTracker) cannot be
// opened, created, read or written. Windows catch it in one guard that names the file and the cause.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

class FileError : public std::runtime_error {
public:
    FileError(std::string fileName, std::string cause)
        : std::runtime_error(fileName + ": " + cause), m_strFileName(std::move(fileName)),
          m_strCause(std::move(cause)) {}

    // The cause is the system's own text for `errorNumber` (for example "Permission denied").
    FileError(std::string fileName, int errorNumber)
        : FileError(std::move(fileName), std::generic_category().message(errorNumber)) {}

    const std::string& fileName() const noexcept { return m_strFileName; }
    const std::string& cause() const noexcept { return m_strCause; }

private:
    std::string m_strFileName;
    std::string m_strCause;
};
