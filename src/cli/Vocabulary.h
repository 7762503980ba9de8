// SPDX-License-Identifier: GPL-3.0-or-later
// The words vanexa-shred accepts for a level, a browser and a trace kind, one table each: the
// parser, the messages and the help read them, and the help's "is one of" lines feed the manual
// page and both shell completions. A new word is one row here plus what it does.
#pragma once

#include <array>
#include <iterator>
#include <string>

#include "browser/BrowserTable.h"
#include "browser/FirefoxTraces.h"
#include "engine/WipeLevel.h"

struct LevelWord {
    const char* name;
    WipeLevel level;
};

inline constexpr LevelWord kLevelWords[] = {
    {"fast", WipeLevel::Fast},
    {"professional", WipeLevel::Professional},
    {"government", WipeLevel::Government},
};

struct TraceWord {
    const char* name;
    bool TraceTargets::*target;
};

inline constexpr TraceWord kTraceWords[] = {
    {"history", &TraceTargets::siteHistory},
    {"forms", &TraceTargets::formInfo},
    {"cookies", &TraceTargets::cookies},
    {"cache", &TraceTargets::cache},
};

// The browsers are the rows of the browser table, and "all" for every one of them.
inline constexpr const char* kAllBrowsersWord = "all";
struct BrowserWord {
    const char* name;
};
inline constexpr auto kBrowserWords = [] {
    std::array<BrowserWord, std::size(kBrowsers) + 1> words{};
    for (std::size_t i = 0; i < std::size(kBrowsers); ++i)
        words[i].name = kBrowsers[i].word;
    words[std::size(kBrowsers)].name = kAllBrowsersWord;
    return words;
}();

// The names of a table joined by `separator`: "fast, professional, government".
template <typename Table> std::string JoinWords(const Table& table, const char* separator) {
    std::string text;
    for (const auto& word : table)
        text += (text.empty() ? "" : separator) + std::string(word.name);
    return text;
}
