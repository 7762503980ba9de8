// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the GUI tests of the Add Job, TraceSweep, right-click, information and About
// windows: a private start folder, HOME and configuration folder per test program, a stand-in
// xdg-open, a main window built without its splash, file helpers and screenshots.
#pragma once

#include "Templates.h"
#include "app/ui/CInfoDlg.h"
#include "app/ui/CMainDlg.h"
#include "browser/ui/CTraceSweepDlg.h"
#include "engine/ShredEngine.h"
#include "framework/CDialog.h"
#include "queue/ui/CAddJobDlg.h"
#include "queue/ui/CExpressProgressDlg.h"
#include "queue/ui/CQueueProgressDlg.h"
#include "shell/ui/CRightClickDlg.h"
#include "skin/CSplashDlg.h"
#include "skin/SkinBitmaps.h"
#include "skin/WindowSkin.h"
#include "support/ConfirmSetting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace windowstest {

// Everything of one test run lies under this folder: start/ (the current directory the program
// started in), home/, config/, data/ (XDG_DATA_HOME, so data/vanexa is the install folder) and
// bin/ (the stand-in xdg-open).
inline std::string rootFolder() {
    return qEnvironmentVariable("VANEXA_TEST_ROOT").toStdString();
}
inline std::string startFolder() {
    return rootFolder() + "/start";
}
inline std::string homeFolder() {
    return rootFolder() + "/home";
}
inline std::string configFolder() {
    return rootFolder() + "/config";
}
inline std::string installFolder() {
    return rootFolder() + "/data/vanexa";
}
// Each xdg-open call appends its arguments here, one line per call.
inline std::string xdgOpenLog() {
    return rootFolder() + "/xdg-open.log";
}

inline void writeBytes(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", path.c_str());
}

inline QByteArray readBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A shell script that can be run as a program.
inline void writeScript(const std::string& path, const std::string& body) {
    writeBytes(path, QByteArray::fromStdString("#!/bin/sh\n" + body + "\n"));
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The lines xdg-open has been called with so far.
inline QStringList xdgOpenCalls() {
    return QString::fromUtf8(readBytes(xdgOpenLog())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Saves the window as it would be drawn into $VANEXA_SCREENSHOT_DIR/<name>.png, when set.
inline void saveScreenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("VANEXA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

inline QImage shownPicture(CDialog& dialog, int id) {
    auto* label = dialog.GetDlgItemAs<QLabel>(id);
    return label ? label->pixmap().toImage() : QImage();
}

using ModalScript = std::function<void(CDialog&)>;

// Runs the script of a window's template on every window that opens modally, once its loop
// runs; a window without a script (the splash of the main window's start) is ended at once.
inline void onModal(std::map<int, ModalScript> scripts) {
    CDialog::SetModalObserver([scripts](CDialog& dialog) {
        const auto it = scripts.find(dialog.TemplateId());
        if (it == scripts.end()) {
            dialog.EndDialog(IDCANCEL);
            return;
        }
        CDialog* window = &dialog;
        const ModalScript script = it->second;
        QTimer::singleShot(0, window, [window, script] { script(*window); });
    });
}
inline void onModal(int templateId, ModalScript script) {
    onModal({{templateId, std::move(script)}});
}

inline void clearModalObserver() {
    CDialog::SetModalObserver([](CDialog& dialog) {
        dialog.EndDialog(IDCANCEL); // nothing opens unscripted in a test
    });
}

// A main window on an engine of its own, initialised as at a normal start (VanexaTracker then
// names the install folder) but never shown; its splash, if any, is ended at once.
struct MainWindow {
    ShredEngine engine;
    CMainDlg main{engine};
    MainWindow() {
        clearModalObserver();
        main.Create();
    }
    ~MainWindow() { CDialog::SetModalObserver({}); }
};

// Sets up the run's folders and environment, then runs the program again from start/, so that
// the start folder every window reads is a temporary one. The second run removes the folders.
inline int runInOwnFolders(int argc, char** argv, const std::function<int(int, char**)>& body) {
    if (qEnvironmentVariableIsEmpty("VANEXA_TEST_ROOT")) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vanexa-windows-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return 1;
        const std::string root = std::filesystem::canonical(pattern).string();
        for (const char* sub : {"/start", "/home", "/config", "/data", "/bin"})
            std::filesystem::create_directory(root + sub);
        setenv("VANEXA_TEST_ROOT", root.c_str(), 1);
        setenv("HOME", (root + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        WriteConfirmSetting(root + "/config", false); // the question before shredding has tests of its own
        const char* path = std::getenv("PATH");
        setenv("PATH", (root + "/bin:" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
        // Detached: each call appends its arguments as one line.
        const std::string log = root + "/xdg-open.log";
        writeBytes(root + "/bin/xdg-open", QByteArray::fromStdString("#!/bin/sh\necho \"$*\" >> '" + log + "'\n"));
        std::filesystem::permissions(root + "/bin/xdg-open", std::filesystem::perms::owner_all);
        if (chdir((root + "/start").c_str()) != 0)
            return 1;
        execv("/proc/self/exe", argv);
        return 1;
    }
    const int result = body(argc, argv);
    std::error_code ignored;
    std::filesystem::remove_all(rootFolder(), ignored);
    return result;
}

// The labels of list box 1002, in order.
inline QStringList labels(CMainDlg& main) {
    QStringList result;
    auto* list = main.GetDlgItemAs<QListWidget>(IDC_JOB_LIST);
    for (int i = 0; list && i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

// A queued job as the tests compare it.
struct Job {
    std::string title;
    WipeLevel level;
    bool keepFlag;
    std::string path;
    bool operator==(const Job&) const = default;
};

inline std::vector<Job> queued(CMainDlg& main) {
    std::vector<Job> jobs;
    for (const ShredJob& job : main.Queue().Jobs())
        jobs.push_back({job.title, job.level, job.keepFlag, job.path});
    return jobs;
}

inline bool checked(CDialog& dlg, int id) {
    return dlg.GetDlgItemAs<QAbstractButton>(id)->isChecked();
}

inline void click(CDialog& dlg, int id) {
    auto* button = dlg.GetDlgItemAs<QAbstractButton>(id);
    QVERIFY2(button, qPrintable(QStringLiteral("no control %1").arg(id)));
    button->click();
}

} // namespace windowstest

// The main function of one of these test programs.
#define VANEXA_WINDOWS_TEST_MAIN(TestClass)                                                                            \
    int main(int argc, char** argv) {                                                                                  \
        return windowstest::runInOwnFolders(argc, argv, [](int count, char** args) {                                   \
            QApplication app(count, args);                                                                             \
            Q_INIT_RESOURCE(skin); /* the pictures live in a static library */                                         \
            InstallSkin();                                                                                             \
            TestClass test;                                                                                            \
            return QTest::qExec(&test, count, args);                                                                   \
        });                                                                                                            \
    }
