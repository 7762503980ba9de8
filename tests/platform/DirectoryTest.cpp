// SPDX-License-Identifier: GPL-3.0-or-later
// Directory listings: hidden names included, sorted without regard to case, kinds kept apart, and
// entries that vanish while a folder is being listed.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/Directory.h"
#include "platform/FileTree.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

// While set, the readdir below removes every entry whose name starts with this prefix just before
// it hands the entry out, as a running job of the shredder renames and removes its file while its
// folder is listed. The vanishing entries come out last, so the listing's final entry is one that
// is already gone; and every entry comes with an unknown type, so the lister has to look at it.
std::string g_vanishPrefix;
int g_vanished = 0;

struct Listing {
    std::vector<dirent> entries;
    std::size_t next = 0;
};
std::map<DIR*, Listing> g_listings;

bool vanishes(const char* name) {
    return !g_vanishPrefix.empty() && std::strncmp(name, g_vanishPrefix.c_str(), g_vanishPrefix.size()) == 0;
}

} // namespace

// Stands in for the C library's readdir in this test program (the platform library is linked in
// statically, so its calls land here).
extern "C" dirent* readdir(DIR* dir) {
    using Readdir = dirent* (*)(DIR*);
    static const auto real = reinterpret_cast<Readdir>(dlsym(RTLD_NEXT, "readdir"));
    if (g_vanishPrefix.empty())
        return real(dir);
    auto [it, first] = g_listings.try_emplace(dir);
    Listing& listing = it->second;
    if (first) {
        // Copied field by field: the library's entry may be shorter than a whole dirent.
        while (const dirent* entry = real(dir)) {
            dirent copy{};
            copy.d_ino = entry->d_ino;
            copy.d_off = entry->d_off;
            copy.d_reclen = entry->d_reclen;
            copy.d_type = DT_UNKNOWN;
            std::memcpy(copy.d_name, entry->d_name, std::min(std::strlen(entry->d_name), sizeof copy.d_name - 1));
            listing.entries.push_back(copy);
        }
        std::stable_partition(listing.entries.begin(), listing.entries.end(),
                              [](const dirent& e) { return !vanishes(e.d_name); });
    }
    if (listing.next == listing.entries.size()) {
        g_listings.erase(it);
        return nullptr;
    }
    dirent* entry = &listing.entries[listing.next++];
    if (vanishes(entry->d_name)) {
        if (unlinkat(dirfd(dir), entry->d_name, 0) == 0 || unlinkat(dirfd(dir), entry->d_name, AT_REMOVEDIR) == 0)
            ++g_vanished;
    }
    return entry;
}

TEST(Directory, ListsFilesOrFoldersSortedWithoutRegardToCase) {
    TempDir dir;
    for (const char* name : {"b.txt", "A.txt", ".hidden", "C"})
        WriteFile(dir.File(name), "x");
    std::filesystem::create_directory(dir.File("sub"));
    std::filesystem::create_directory(dir.File("Alpha"));
    std::filesystem::create_symlink(dir.File("b.txt"), dir.File("link"));
    std::vector<std::string> names;
    ASSERT_FALSE(ListDirectory(dir.Path().string(), ListKind::Files, names));
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "A.txt", "b.txt", "C"}));
    ASSERT_FALSE(ListDirectory(dir.Path().string(), ListKind::Folders, names));
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "sub"}));
    EXPECT_TRUE(ListDirectory(dir.File("missing"), ListKind::Files, names));
    EXPECT_TRUE(names.empty());
}

// Every way of listing a folder, while files and folders in it vanish under the listing: it ends
// without error and with the names that are still there.
TEST(Directory, EntriesThatVanishDuringTheListingAreLeftOut) {
    using List = std::function<std::error_code(const std::string& folder, std::vector<std::string>& names)>;
    struct Case {
        const char* name;
        List list;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> files{"a", "B", "c"};
    const std::vector<std::string> folders{"keep-1", "Keep-2"};
    const auto held = [](const std::function<std::error_code(const HeldFolder&, std::vector<std::string>&)>& list) {
        return [list](const std::string& folder, std::vector<std::string>& names) {
            std::shared_ptr<const HeldFolder> folderHeld;
            if (auto error = HeldFolder::Open(folder, folderHeld))
                return error;
            return list(*folderHeld, names);
        };
    };
    const std::vector<Case> cases{
        {"ListDirectory files",
         [](const std::string& f, std::vector<std::string>& n) { return ListDirectory(f, ListKind::Files, n); }, files},
        {"ListDirectory folders",
         [](const std::string& f, std::vector<std::string>& n) { return ListDirectory(f, ListKind::Folders, n); },
         folders},
        {"HeldFolder::List folders",
         held([](const HeldFolder& h, std::vector<std::string>& n) { return h.List(ListKind::Folders, n); }), folders},
        {"HeldFolder::List not folders",
         held([](const HeldFolder& h, std::vector<std::string>& n) { return h.List(ListKind::NotFolders, n); }), files},
        {"HeldFolder::ListBatch",
         held([](const HeldFolder& h, std::vector<std::string>& n) {
             return h.ListBatch(ListKind::NotFolders, "", 2, n);
         }),
         {"a", "B"}},
        {"ListDirectoryBatch",
         [](const std::string& f, std::vector<std::string>& n) {
             return ListDirectoryBatch(f, ListKind::Files, "a", 5, n);
         },
         {"B", "c"}},
        {"CountDirectory",
         [](const std::string& f, std::vector<std::string>& n) {
             std::uint64_t count = 0, bytes = 0;
             const auto error = CountDirectory(f, ListKind::Files, count, bytes);
             n = {std::to_string(count) + " files, " + std::to_string(bytes) + " bytes"};
             return error;
         },
         {"3 files, 3 bytes"}},
        {"ListTree",
         [](const std::string& f, std::vector<std::string>& n) {
             std::vector<std::string> paths, subfolders;
             const auto error = ListTree(f, paths, subfolders);
             n.clear();
             for (const auto& path : paths)
                 n.push_back(path.substr(f.size() + 1));
             return error;
         },
         {"a", "B", "c", "keep-1/inner"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string folder = dir.File("f");
        std::filesystem::create_directory(folder);
        for (const auto& name : files)
            WriteFile(folder + "/" + name, "x");
        for (const auto& name : folders)
            std::filesystem::create_directory(folder + "/" + name);
        WriteFile(folder + "/keep-1/inner", "x");
        for (const char* name : {"gone-1", "gone-2", "gone-3"})
            WriteFile(folder + "/" + name, "x");
        std::filesystem::create_directory(folder + "/gone-dir");

        std::vector<std::string> names{"stale"};
        g_vanishPrefix = "gone-";
        g_vanished = 0;
        const std::error_code error = c.list(folder, names);
        g_vanishPrefix.clear();
        g_listings.clear();
        EXPECT_EQ(g_vanished, 4) << "the stand-in readdir removed the entries under the listing";
        EXPECT_FALSE(error) << error.message();
        EXPECT_EQ(names, c.expected);
    }
}

TEST(Directory, PathHelpers) {
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(FileNameOf("/x/y.txt"), "y.txt");
    EXPECT_EQ(FileNameOf("plain"), "plain");
}
