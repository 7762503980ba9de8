// SPDX-License-Identifier: GPL-3.0-or-later
// Takes every job of a vanexa-shred job stream in order, as the parallel run does, for the tests
// that drive a stream by hand.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "cli/JobStream.h"

// Asks `stream` for jobs until its end: each job goes to `onJob(job, tag)`, each wait for running
// jobs to `onWait()`. Stops at the first fatal failure of the test, as an ASSERT in the loop would.
template <class OnJob, class OnWait> void DrainJobStream(JobStream& stream, OnJob onJob, OnWait onWait) {
    for (;;) {
        ShredJob job;
        std::uint64_t tag = 0;
        const NextJob next = stream.Next(job, tag);
        if (next == NextJob::End)
            return;
        if (next == NextJob::Wait)
            onWait();
        else
            onJob(job, tag);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}
