// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs of the program (open and save), behind one function that tests can answer.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind;
    std::string caption;       // empty: the desktop's own title
    std::string filter;        // the platform's notation: "Task Files (*.tsk)|*.tsk|All Files (*.*)|*.*||"
    std::string defaultSuffix; // without the dot; empty for none
};

// Shows the dialog modally over `parent` and returns the chosen full path, or nothing on cancel.
// A save dialog asks before it replaces an existing file and adds `defaultSuffix` to a bare name.
std::optional<std::string> ShowFileDialog(QWidget* parent, const FileDialogRequest& request);

// The filter that shows every file, "All Files (*.*)|*.*||" in the user's language.
std::string AllFilesFilter();

// Qt's name filters for a filter in the platform's "Text|pattern|Text|pattern||" notation. A
// "*.*" pattern becomes "*", since on Linux names without a dot are files all the same.
std::string QtNameFilters(const std::string& filter);

// Test hook: while set, every dialog is handed to `responder` instead of being shown.
using FileDialogResponder = std::function<std::optional<std::string>(const FileDialogRequest&)>;
void SetFileDialogResponder(FileDialogResponder responder);
