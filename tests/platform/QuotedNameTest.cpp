// SPDX-License-Identifier: GPL-3.0-or-later
// Names printed with control bytes escaped, checked against GNU ls itself.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/QuotedName.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

// Names with no control bytes, including a space, an apostrophe, non-ASCII bytes and a full path,
// must come back from QuoteName unchanged.
TEST(QuotedName, OrdinaryNamesAreLeftAlone) {
    for (const char* name : {"report.pdf", "a b.txt", "it's", "caf\xc3\xa9", "/home/u/x"})
        EXPECT_EQ(QuoteName(name), name);
}

TEST(QuotedName, ControlBytesAreQuotedAsCoreutilsQuotesThem) {
    const std::vector<std::string> names = {
        "a\nb", "x\r\ny",  "e\033]0;t\007z", "it's\tq",       "\n",         "\nfoo",         "foo\n",
        "'\n'", "a\001'b", "sp ace\x7f",     "\xc2\x85x\001", "hi\xff\x02", "caf\xc3\xa9\n", "\xe2\x82",
    };
    // Each name is the only entry of a fresh folder, so the one line ls prints is that name's own
    // quoting, which is compared byte for byte with QuoteName.
    for (const auto& name : names) {
        const std::string quoted = QuoteName(name);
        SCOPED_TRACE(quoted);
        // Real GNU ls: list the folder holding only this name.
        TempDir one;
        WriteFile(one.File(name), "");
        // LC_ALL=C.UTF-8 makes ls judge which bytes are printable the same way on every machine,
        // and -1 puts each name on its own line.
        FILE* ls =
            popen(("LC_ALL=C.UTF-8 ls -1 --quoting-style=shell-escape '" + one.Path().string() + "'").c_str(), "r");
        ASSERT_NE(ls, nullptr);
        std::string out;
        char buffer[512];
        // fgets takes at most 511 bytes per call, so a longer quoted name is gathered over several
        // calls.
        while (std::fgets(buffer, sizeof buffer, ls) != nullptr)
            out += buffer;
        pclose(ls);
        // Checked first so that pop_back never runs on an empty string.
        ASSERT_FALSE(out.empty());
        out.pop_back(); // its line end
        EXPECT_EQ(quoted, out);
    }
}
