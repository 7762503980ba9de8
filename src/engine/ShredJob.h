// SPDX-License-Identifier: GPL-3.0-or-later
// One entry of the job queue.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/WipeLevel.h"
#include "platform/Directory.h"

struct ShredJob {
    ShredJob() = default;
    ShredJob(std::string jobTitle, std::string jobPath, WipeLevel jobLevel, bool jobKeepFlag,
             std::shared_ptr<const HeldFolder> heldFolder = {})
        : title(std::move(jobTitle)), path(std::move(jobPath)), level(jobLevel), keepFlag(jobKeepFlag),
          folder(std::move(heldFolder)) {}

    std::string title; // kept whole, so a task file saves it unchanged
    std::string path;  // full path of the file to shred
    WipeLevel level = WipeLevel::Fast;
    bool keepFlag = false; // wipe and empty the file but keep it
    // Set for a job listed from a folder: the file is reached as FileNameOf(path) inside this
    // folder, held open since the listing, and never by `path` again.
    std::shared_ptr<const HeldFolder> folder;
};
