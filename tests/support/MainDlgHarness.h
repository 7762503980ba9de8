// SPDX-License-Identifier: GPL-3.0-or-later
// Shared helpers of the main-window and queue-window tests: a private configuration folder,
// scripted modal windows, answered message boxes, and files to shred.
#pragma once

#include "app/ui/CInfoDlg.h"
#include "app/ui/CMainDlg.h"
#include "browser/ui/CTraceSweepDlg.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "queue/ui/CAddJobDlg.h"
#include "queue/ui/CExpressProgressDlg.h"
#include "queue/ui/CQueueProgressDlg.h"
#include "shell/ui/CRightClickDlg.h"
#include "skin/CSplashDlg.h"
#include "support/ConfirmSetting.h"
#include "support/MessageBoxRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace harness {

// Points HOME, XDG_CONFIG_HOME and XDG_DATA_HOME into `dir` before anything reads them. The
// question before shredding is switched off there, as a test harness would; the tests of the
// question switch it on.
inline void UsePrivateHome(const QTemporaryDir& dir) {
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    QDir(dir.path()).mkpath(QStringLiteral("config"));
    qputenv("HOME", (dir.path() + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (dir.path() + QStringLiteral("/cache")).toLocal8Bit());
    // The trash folders of the machine's mounted volumes are never the tests' to empty.
    qputenv("VANEXA_TRASH_VOLUMES", dir.path().toLocal8Bit());
    WriteConfirmSetting((dir.path() + QStringLiteral("/config")).toStdString(), false);
}

// Writes `size` bytes of a repeating pattern to `path`; returns the path.
inline std::string MakeFile(const QString& path, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(path));
    QByteArray chunk(64 * 1024, '\0');
    for (int i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>('A' + i % 26);
    for (qint64 left = size; left > 0;) {
        const qint64 n = std::min<qint64>(left, chunk.size());
        file.write(chunk.constData(), n);
        left -= n;
    }
    return path.toStdString();
}

inline bool Exists(const std::string& path) {
    return QFile::exists(QString::fromStdString(path));
}

inline QByteArray Bytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Calls `step` every 10 ms while `dialog` lives, until it returns true.
inline void Poll(CDialog& dialog, std::function<bool()> step) {
    auto* timer = new QTimer(&dialog);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step = std::move(step)] {
        if (step()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Saves a picture of `widget` for review when the test run names a screenshot folder.
inline void Screenshot(QWidget& widget, const QString& name) {
    const QString dir = qEnvironmentVariable("VANEXA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Ends the splash of a normal start at once (it would otherwise hold every new main window for
// seconds) and hands every other window that opens modally to `script`.
inline void ObserveModalWindows(std::function<void(CDialog&)> script) {
    CDialog::SetModalObserver([script = std::move(script)](CDialog& d) {
        if (dynamic_cast<CSplashDlg*>(&d)) {
            d.EndDialog(IDOK);
            return;
        }
        if (script)
            script(d);
    });
}

// Routes every window that opens modally to `script` for as long as it lives; splashes end at once.
struct ModalScript {
    explicit ModalScript(std::function<void(CDialog&)> script) { ObserveModalWindows(std::move(script)); }
    ~ModalScript() { ObserveModalWindows({}); }
};

// The end state of a queue run as the window showed it.
struct QueueRunView {
    std::string fileName, status, currentJob, jobCount, completed;
    bool acceptEnabled = false, abortEnabled = true, focusOnAccept = false;
    int progress = -1;
};

} // namespace harness
