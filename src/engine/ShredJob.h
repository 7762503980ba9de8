// One entry of the job queue.
#pragma once

#include <string>

struct ShredJob {
    std::string title; // kept whole, so a task file saves it unchanged
    std::string path;  // full path of the file to shred
    int level = 0;     // WipeLevel value, 0..2
    int keepFlag = 0;  // 1: wipe and empty the file but keep it
};
