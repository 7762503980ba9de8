// SPDX-License-Identifier: GPL-3.0-or-later
// What the secondary windows may ask of the main window that owns them: queue operations, the
// shared status of the running job, the skin's pictures. The main window implements it; the
// windows hold a pointer to it and never see the main window's own header.
#pragma once

#include "engine/WipeLevel.h"

#include <string>

class ShredEngine;
class SkinBitmaps;

class IMainWindow {
public:
    // Queue operations. In right-click mode AddJob fills the queue only.
    virtual void AddJob(const std::string& title, WipeLevel level, bool keepFlag, const std::string& path) = 0;
    virtual void ResetQueue() = 0;
    virtual bool StartNextJob() = 0; // true when the job it started is the last one
    virtual std::string CurrentJobFileName() const = 0;
    virtual std::string CurrentJobPath() const = 0; // unescaped; empty when no job is current
    virtual int GetLastIndex() const = 0;
    virtual int GetCurrentIndex() const = 0;
    virtual WipeLevel CurrentJobLevel() const = 0; // the level of the running job
    virtual bool CurrentJobKeepsFile() const = 0;  // the running job wipes and keeps its file

    // The shared status of the running job.
    virtual int GetProgress() = 0;
    virtual std::string GetStatusText() = 0;
    virtual void SetAbort(int value) = 0;
    virtual int GetAbort() = 0;
    virtual int GetCompletedJobs() = 0;
    virtual std::string GetErrorLog() = 0;

    virtual ShredEngine& Engine() = 0;
    virtual const SkinBitmaps& Skin() const = 0;
    virtual bool RightClickMode() const = 0;            // started to shred a file manager's selection
    virtual const std::string& ExpressFile() const = 0; // the file of the running Express Delete

    // Paths handed over by another right-click start are on their way into the queue (waiting,
    // or named in a question still open): a queue run that reaches its end waits for them.
    virtual bool HandOverPending() const { return false; }
    // The queue run is ending (done or stopped): from now on no other start's paths are taken.
    virtual void StopHandOver() {}
    // Takes the starts already waiting to hand over, before a run's end is decided: the event loop
    // may not have read them yet.
    virtual void TakeWaitingHandOvers() {}

protected:
    ~IMainWindow() = default; // never deleted through this interface
};
