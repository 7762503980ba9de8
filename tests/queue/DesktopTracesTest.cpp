// SPDX-License-Identifier: GPL-3.0-or-later
// The names the desktop gives a file (URI, thumbnail), the cut of a recent-files list, and the
// traces found for a removed file in a trash.
#include <gtest/gtest.h>

#include <algorithm>

#include "queue/DesktopTraces.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Written by GLib's g_filename_to_uri for the same paths.
TEST(DesktopTracesTest, FileUriEscapesAsGLibDoes) {
    // Each case is checked both ways, so PathOfFileUri must undo every escape that FileUri makes.
    const struct {
        const char* path;
        const char* uri;
    } cases[] = {
        {"/home/jens/photos/me.png", "file:///home/jens/photos/me.png"},
        {"/tmp/a b#;\xC3\xBC%.png", "file:///tmp/a%20b%23%3B%C3%BC%25.png"},
        {"/x/!$&'()*+,-.:=@_~\"<>?[\\]^`{|}", "file:///x/!$&'()*+,-.:=@_~%22%3C%3E%3F%5B%5C%5D%5E%60%7B%7C%7D"},
        {"/t/\xC3\xBF\x01\n", "file:///t/%C3%BF%01%0A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileUri(c.path), c.uri) << c.path;
        EXPECT_EQ(PathOfFileUri(c.uri), c.path) << c.uri;
    }
    // A host of "localhost" counts as local; any other host and any other scheme give an empty
    // path.
    EXPECT_EQ(PathOfFileUri("file://localhost/a%20b"), "/a b");
    EXPECT_EQ(PathOfFileUri("file://otherhost/a"), "");
    EXPECT_EQ(PathOfFileUri("trash:///a"), "");
}

// The example freedesktop's thumbnail rules give.
TEST(DesktopTracesTest, ThumbnailNameIsTheUrisMd5) {
    // The hash covers the escaped URI, so FileUri must match GLib byte for byte for a file's
    // thumbnail to be found under this name.
    EXPECT_EQ(ThumbnailName("file:///home/jens/photos/me.png"), "c6ee772d9e49320e97ec29a7eb5b1697.png");
}

// Four bookmarks: two to keep, one removed entry spread over several lines with an escaped '&' in
// its href, and one self-closing removed entry.
const char* const kList = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///a/keep%201" added="1"><info><metadata owner="x"><bookmark:applications><bookmark:application name="v" exec="&apos;v %u&apos;"/></bookmark:applications></metadata></info></bookmark>
  <bookmark href="file:///a/gone%26one" added="2">
    <info/>
  </bookmark>
  <bookmark href="file:///a/keep%202" added="3"/>
  <bookmark href="file:///a/gone-two" added="4"/>
</xbel>)";

TEST(DesktopTracesTest, RecentEntriesAreCutOutByteForByte) {
    std::string result;
    int removed = 0;
    // Plain paths are matched against the escaped hrefs, so "/a/gone&one" matches the %26 form; a
    // path that is not listed is not counted.
    ASSERT_TRUE(DropRecentEntries(kList, {"/a/gone&one", "/a/gone-two", "/a/never listed"}, result, removed));
    EXPECT_EQ(removed, 2);
    std::string expected = kList;
    // Each removed element is cut together with the newline and indentation before it, so
    // everything else, the header and the kept entries' metadata included, must stay byte for
    // byte.
    for (const char* entry : {"\n  <bookmark href=\"file:///a/gone%26one\" added=\"2\">\n    <info/>\n  </bookmark>",
                              "\n  <bookmark href=\"file:///a/gone-two\" added=\"4\"/>"})
        expected.erase(expected.find(entry), std::string(entry).size());
    EXPECT_EQ(result, expected);

    // Nothing of ours in it: nothing to rewrite.
    result.clear();
    // With no match the call still succeeds but leaves result empty, which tells the caller there
    // is nothing to write.
    ASSERT_TRUE(DropRecentEntries(kList, {"/elsewhere"}, result, removed));
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(result, "");
}

TEST(DesktopTracesTest, AListThatIsNotXbelIsLeftAlone) {
    std::string result;
    int removed = 0;
    // Empty text, a bookmark left unclosed inside xbel, and a bookmark under a root other than
    // xbel must each fail and leave result empty.
    for (const char* text :
         {"", "<xbel><bookmark href=\"file:///a\"></xbel>", "<other><bookmark href=\"file:///a\"/></other>"}) {
        EXPECT_FALSE(DropRecentEntries(text, {"/a"}, result, removed)) << text;
        EXPECT_EQ(result, "");
    }
}

// Keeps home, cache and data folders under one temp folder; file() creates any missing parent
// folders, writes the bytes and returns the full path.
struct TraceHome {
    TempDir dir;
    // Declared after dir, so dir exists when places is built from its paths.
    DesktopPlaces places{dir.File("home"), dir.File("cache"), dir.File("data")};
    std::string file(const std::string& relative, const std::string& bytes = "x") {
        const fs::path path = dir.Path() / relative;
        fs::create_directories(path.parent_path());
        WriteFile(path.string(), bytes);
        return path.string();
    }
};

// The order in which traces come back is not fixed, so lists are compared after sorting.
std::vector<std::string> sorted(std::vector<std::string> list) {
    std::sort(list.begin(), list.end());
    return list;
}

// A file at the top of the trash: its record, its thumbnails under both of its names; a file deep
// in a trashed folder: the folder's record only once the folder has gone, and its size line.
TEST(DesktopTracesTest, TrashedFilesLoseRecordThumbnailsAndSizeLine) {
    TraceHome t;
    const std::string trash = t.dir.File("data/Trash");
    const std::string top = t.file("data/Trash/files/photo.png");
    const std::string record =
        t.file("data/Trash/info/photo.png.trashinfo",
               "[Trash Info]\nPath=/pictures/my%20photo.png\nDeletionDate=2026-01-01T00:00:00\n");
    // This thumbnail is keyed by the file's URI inside the trash, while the two below are keyed by
    // its former path, taken from the record's Path line with %20 decoded.
    const std::string nowThumb = t.file("cache/thumbnails/normal/" + ThumbnailName(FileUri(top)));
    const std::string beforeThumb =
        t.file("cache/thumbnails/x-large/" + ThumbnailName(FileUri("/pictures/my photo.png")));
    const std::string failThumb =
        t.file("cache/thumbnails/fail/gnome-thumbnail-factory/" + ThumbnailName(FileUri("/pictures/my photo.png")));
    // The thumbnail of an unrelated file, which must survive.
    const std::string other = t.file("cache/thumbnails/normal/" + ThumbnailName(FileUri("/pictures/other.png")));
    const std::string deep = t.file("data/Trash/files/album/a.png");
    const std::string albumRecord = t.file("data/Trash/info/album.trashinfo", "[Trash Info]\nPath=/pictures/album\n");
    const std::string deepThumb = t.file("home/.thumbnails/large/" + ThumbnailName(FileUri("/pictures/album/a.png")));
    // Each directorysizes line is a size, a time and an escaped folder name.
    t.file("data/Trash/directorysizes", "4096 1700000000 album\n8192 1700000001 kept%20folder\n");

    DesktopTraces traces(t.places, true);
    // A file at the top of the trash gives its record and all three of its thumbnails as soon as
    // it is removed.
    EXPECT_EQ(sorted(traces.FileRemoved(top)), sorted({nowThumb, beforeThumb, failThumb, record}));
    fs::remove(top);
    // A file deep in a trashed folder gives only its own thumbnail; the folder's record waits for
    // Finish.
    EXPECT_EQ(traces.FileRemoved(deep), std::vector<std::string>{deepThumb});
    fs::remove(deep);
    std::vector<ListProblem> problems;
    // The folder is still there: its record stays.
    EXPECT_EQ(traces.Finish(problems), std::vector<std::string>{});

    // A second run once the folder itself is gone: Finish now returns the folder's record and
    // rewrites directorysizes without the folder's line.
    DesktopTraces again(t.places, true);
    again.FileRemoved(deep);
    fs::remove(t.dir.File("data/Trash/files/album"));
    const auto toShred = again.Finish(problems);
    EXPECT_TRUE(problems.empty());
    const std::string oldSizes = trash + "/.directorysizes.vanexa-new";
    // The old directorysizes is kept under a new name and handed back for shredding, since it
    // still holds the removed folder's line.
    EXPECT_EQ(sorted(toShred), sorted({albumRecord, oldSizes}));
    EXPECT_EQ(ReadFile(trash + "/directorysizes"), "8192 1700000001 kept%20folder\n");
    EXPECT_EQ(ReadFile(oldSizes), "4096 1700000000 album\n8192 1700000001 kept%20folder\n");
    EXPECT_TRUE(fs::exists(other));
}

// Kept traces: nothing but an emptied trash's own records.
TEST(DesktopTracesTest, KeptTracesLeaveAllButAnEmptiedTrashsRecords) {
    TraceHome t;
    const std::string file = t.file("docs/a.pdf");
    t.file("cache/thumbnails/normal/" + ThumbnailName(FileUri(file)));
    t.file("data/RecentDocuments/a.pdf.desktop", "[Desktop Entry]\nURL[$e]=file://" + file + "\n");
    const std::string orphan = t.file("data/Trash/info/gone.trashinfo", "[Trash Info]\nPath=/gone\n");
    t.file("data/Trash/info/here.trashinfo", "[Trash Info]\nPath=/here\n");
    t.file("data/Trash/files/here");
    // With false the removed file's thumbnail and recent entry stay, and only a record of the
    // emptied trash whose file is gone is returned; "here" still has its file.
    DesktopTraces traces(t.places, false);
    traces.EmptyTrash(t.dir.File("data/Trash"));
    EXPECT_EQ(traces.FileRemoved(file), std::vector<std::string>{});
    std::vector<ListProblem> problems;
    EXPECT_EQ(traces.Finish(problems), std::vector<std::string>{orphan});
}

TEST(DesktopTracesTest, KdeRecentEntriesOfRemovedFilesAreFound) {
    TraceHome t;
    const std::string file = t.file("docs/my file.pdf");
    const std::string notes = t.file("home/notes.txt");
    // One entry names the file by its URI, the next by a $HOME path, which must be resolved
    // against the home folder in places; the third names an unrelated file and stays.
    const std::string byUri = t.file("data/RecentDocuments/my file.pdf.desktop",
                                     "[Desktop Entry]\nType=Link\nURL[$e]=" + FileUri(file) + "\n");
    const std::string byHome =
        t.file("data/RecentDocuments/notes.txt.desktop", "[Desktop Entry]\nURL[$e]=$HOME/notes.txt\n");
    t.file("data/RecentDocuments/other.desktop", "[Desktop Entry]\nURL[$e]=file:///docs/other.pdf\n");
    DesktopTraces traces(t.places, true);
    traces.FileRemoved(file);
    traces.FileRemoved(notes);
    std::vector<ListProblem> problems;
    EXPECT_EQ(sorted(traces.Finish(problems)), sorted({byUri, byHome}));
}

// A recent-files list that is not one is left as it is, and the run says so in vanexa-shred's words.
TEST(DesktopTracesTest, AListThatCannotBeReadIsLeftAndReported) {
    TraceHome t;
    const std::string file = t.file("docs/a.pdf");
    // The bookmark is never closed, so the list cannot be read even though it names the removed
    // file.
    const std::string garbled = "<xbel><bookmark href=\"" + FileUri(file) + "\"";
    const std::string xbel = t.file("data/recently-used.xbel", garbled);
    DesktopTraces traces(t.places, true);
    traces.FileRemoved(file);
    std::vector<ListProblem> problems;
    EXPECT_EQ(traces.Finish(problems), std::vector<std::string>{});
    // One problem of the Unreadable kind with no detail, and the file left exactly as it was.
    ASSERT_EQ(problems, (std::vector<ListProblem>{{xbel, ListProblem::Kind::Unreadable, {}}}));
    EXPECT_EQ(ListProblemLine(problems[0]), "not a recent-files list that can be read; its entries were left");
    EXPECT_EQ(ReadFile(xbel), garbled);
    // A CopyNotWritten problem appends its system error text after a colon.
    EXPECT_EQ(ListProblemLine({xbel, ListProblem::Kind::CopyNotWritten, "No space left on device"}),
              "cannot write its new copy: No space left on device");
}

} // namespace
