// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred against what real desktop programs leave: thumbnails made by Debian's thumbnailers,
// GTK's own recent-files list, and the Trash as `gio trash` fills it, all on a loop image whose
// bytes are searched afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ShredProcess.h"
#include "support/EnvGuard.h"
#include "support/FileBytes.h"
#include "support/MountedImage.h"

namespace fs = std::filesystem;

namespace {

// Single quotes for the shell, any name inside.
std::string shellQuote(const std::string& text) {
    // Wraps the text in single quotes and turns each inner quote into '\'' (close, escaped quote,
    // reopen), so it's becomes 'it'\''s' and the shell sees one word whatever the name holds.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Returns std::system's raw wait status, so callers compare it with 0 for success and treat any
// other value as failure.
int shell(const std::string& command) {
    return std::system(command.c_str());
}

// The thumbnail path of `file` as GLib computes it (its own URI escaping and MD5), not ours.
std::string glibThumbnailName(const std::string& file) {
    // The process id in the name keeps parallel test processes from reading each other's checksum
    // file.
    const std::string out = fs::temp_directory_path() / ("vanexa-md5-" + std::to_string(getpid()));
    // Python prints GLib's MD5 of the file's URI with end="" so no newline follows, which makes
    // the file's text the bare digest that ".png" is appended to.
    shell("/usr/bin/python3 -c 'import sys; from gi.repository import GLib; "
          "print(GLib.compute_checksum_for_string(GLib.ChecksumType.MD5, GLib.filename_to_uri(sys.argv[1]), -1), "
          "end=\"\")' " +
          shellQuote(file) + " > " + out);
    std::string name = ReadFile(out);
    fs::remove(out);
    return name + ".png";
}

// `command -v` exits 0 only when the shell finds the program; both output streams are discarded,
// so only the status decides.
bool have(const char* program) {
    return shell(std::string("command -v ") + program + " >/dev/null 2>&1") == 0;
}

// The desktop's folders on the image, so that every trace has its bytes there.
struct DesktopOnImage {
    // The EnvGuard members point HOME, XDG_CACHE_HOME and XDG_DATA_HOME at folders on the mounted
    // image, so thumbnails, the recent list and the home Trash land on its blocks; the guards are
    // declared after the three strings, so those strings are already built when the guards take
    // them.
    explicit DesktopOnImage(const MountedImage& image)
        : home(image.File("home")), cache(image.File("cache")), data(image.File("data")), homeGuard("HOME", home),
          cacheGuard("XDG_CACHE_HOME", cache), dataGuard("XDG_DATA_HOME", data) {
        fs::create_directories(home);
        fs::create_directories(data);
        // Makes the three size folders and the failure folder up front, so the thumbnailers and cp
        // below can write straight into them.
        for (const char* size : {"normal", "large", "x-large", "fail/gnome-thumbnail-factory"})
            fs::create_directories(cache + "/thumbnails/" + size);
    }
    // Joins the size folder under the cache with GLib's name for the file, e.g.
    // <cache>/thumbnails/large/<md5>.png.
    std::string thumbnail(const std::string& size, const std::string& file) const {
        return cache + "/thumbnails/" + size + "/" + glibThumbnailName(file);
    }
    std::string home, cache, data;
    EnvGuard homeGuard, cacheGuard, dataGuard;
};

// Script run with `add` to put files into GTK's recent list and with `list` to print the paths GTK
// reads back.
const char* const kRecentList = VANEXA_SOURCE_DIR "/tests/support/recent_list.py";

TEST(DesktopTracesRunTest, ThumbnailsAndRecentEntriesGoWithTheFile) {
    // Each tool below is needed to make the PNGs and thumbnails, so the test skips when any is
    // missing.
    if (!have("gdk-pixbuf-thumbnailer") || !have("evince-thumbnailer") || !have("pnmtopng"))
        GTEST_SKIP() << "the thumbnailers are not installed (tools/deps.sh installs them)";
    // A 24 MiB ext4 image whose raw bytes are searched after unmount.
    MountedImage image("ext4", 24);
    SKIP_UNLESS_MOUNTED(image);
    DesktopOnImage desktop(image);
    fs::create_directories(image.File("docs"));
    const std::string picture = image.File("docs/holiday photo.png");
    // The space, '#', ';' and non-ASCII letter check GLib's URI escaping and shellQuote on a hard
    // name.
    const std::string pdf = image.File("docs/scan #1;ü.pdf");
    const std::string kept = image.File("docs/kept.png");
    // Noise, so that no run of a thumbnail's bytes can appear anywhere by chance.
    ASSERT_EQ(shell("head -c 14400 /dev/urandom | rawtoppm 80 60 | pnmtopng > " + shellQuote(picture) +
                    " && head -c 14400 /dev/urandom | rawtoppm 80 60 | pnmtopng > " + shellQuote(kept)),
              0);
    // A one-page PDF whose page fills a square, enough for evince-thumbnailer to draw.
    WriteFile(pdf, "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count "
                   "1>>endobj\n3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Contents 4 0 R>>endobj\n4 0 "
                   "obj<</Length 35>>stream\n1 0 0 rg 20 20 160 160 re f\nendstream endobj\ntrailer<</Root 1 0 "
                   "R>>\n%%EOF\n");
    // Real thumbnails at the exact cache paths; a failure record of one; another file's thumbnail.
    const std::vector<std::string> gone = {desktop.thumbnail("normal", picture), desktop.thumbnail("large", picture),
                                           desktop.thumbnail("x-large", pdf), desktop.thumbnail("large", pdf),
                                           desktop.thumbnail("fail/gnome-thumbnail-factory", pdf)};
    // The thumbnail of kept.png, which is not shredded, must stay byte for byte.
    const std::string other = desktop.thumbnail("normal", kept);
    // The sizes 128, 256 and 512 match the normal, large and x-large folders; the failure record
    // is a copy of the PDF's large thumbnail; the whole chain stops at the first failing step.
    ASSERT_EQ(shell("gdk-pixbuf-thumbnailer -s 128 " + shellQuote(picture) + " " + shellQuote(gone[0]) +
                    " && gdk-pixbuf-thumbnailer -s 256 " + shellQuote(picture) + " " + shellQuote(gone[1]) +
                    " && evince-thumbnailer -s 512 " + shellQuote(pdf) + " " + shellQuote(gone[2]) +
                    " && evince-thumbnailer -s 256 " + shellQuote(pdf) + " " + shellQuote(gone[3]) + " && cp " +
                    shellQuote(gone[3]) + " " + shellQuote(gone[4]) + " && gdk-pixbuf-thumbnailer -s 128 " +
                    shellQuote(kept) + " " + shellQuote(other)),
              0);
    // Held in memory so the raw image can be searched for them once the files are gone.
    std::vector<std::string> thumbnailBytes;
    for (const auto& thumbnail : gone)
        thumbnailBytes.push_back(ReadFile(thumbnail));
    const std::string otherBytes = ReadFile(other);

    // GTK's own list: the two files and three others.
    std::vector<std::string> others;
    for (const char* name : {"a.txt", "b c.txt", "d&e.txt"}) {
        others.push_back(image.File("docs/" + std::string(name)));
        WriteFile(others.back(), name);
    }
    // Adds five entries, the two shredded files between the three kept ones, so the run must drop
    // entries from the middle of the list.
    ASSERT_EQ(shell("/usr/bin/python3 " + std::string(kRecentList) + " add " + shellQuote(others[0]) + " " +
                    shellQuote(picture) + " " + shellQuote(others[1]) + " " + shellQuote(pdf) + " " +
                    shellQuote(others[2]) + " 2>/dev/null"),
              0);
    const std::string list = desktop.data + "/recently-used.xbel";
    const std::string listBefore = ReadFile(list);
    // GTK stores the URI with the space escaped as %20, so the picture's entry is looked for in
    // that form.
    const std::string pictureEntry = "<bookmark href=\"file://" + image.File("docs/holiday%20photo.png") + "\"";
    // Without the entry in the list before the run, its absence afterwards would prove nothing.
    ASSERT_NE(listBefore.find(pictureEntry), std::string::npos) << listBefore;

    TempDir io;
    // Shreds the picture and the PDF; the verbose output is printed with any failed thumbnail
    // check.
    const auto run = RunShred(io, {"-v", picture, pdf}, false);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const auto& thumbnail : gone)
        EXPECT_FALSE(fs::exists(thumbnail)) << thumbnail << "\n" << run.out;
    EXPECT_EQ(ReadFile(other), otherBytes);
    // Only the three others and kept.png stay in docs.
    EXPECT_EQ(Names(image.File("docs")), (std::vector<std::string>{"a.txt", "b c.txt", "d&e.txt", "kept.png"}));

    // The list: the same header, the three others, and GTK reads it back.
    const std::string listAfter = ReadFile(list);
    // Everything before the first <bookmark, the XML header, must be unchanged.
    EXPECT_EQ(listAfter.substr(0, listAfter.find("<bookmark")), listBefore.substr(0, listBefore.find("<bookmark")));
    EXPECT_EQ(listAfter.find(pictureEntry), std::string::npos);
    // Any href of the PDF would hold "scan", so its absence means the PDF's entry is gone.
    EXPECT_EQ(listAfter.find("scan"), std::string::npos);
    const std::string readBack = io.File("read-back");
    ASSERT_EQ(shell("/usr/bin/python3 " + std::string(kRecentList) + " list > " + readBack + " 2>/dev/null"), 0);
    std::string expected;
    // The three others in reverse order, one per line; only the total size and each path's
    // presence are checked, so the order of the read-back does not matter.
    for (auto it = others.rbegin(); it != others.rend(); ++it)
        expected += *it + "\n";
    std::string text = ReadFile(readBack);
    EXPECT_EQ(text.size(), expected.size()) << text;
    for (const auto& path : others)
        EXPECT_NE(text.find(path + "\n"), std::string::npos) << text;
    // Only the list is left in the data folder, so no side copy of it stays there.
    EXPECT_EQ(Names(desktop.data), std::vector<std::string>{"recently-used.xbel"});

    // Nothing of the thumbnails or of the list's old copy stays on the file system's blocks.
    ASSERT_TRUE(image.Unmount());
    // The raw image after unmount includes freed blocks, not only live files.
    const std::string bytes = ReadFile(image.Image());
    for (std::size_t i = 0; i < thumbnailBytes.size(); ++i)
        EXPECT_EQ(bytes.find(thumbnailBytes[i].substr(thumbnailBytes[i].size() / 2, 64)), std::string::npos) << gone[i];
    // Catches the picture's entry in a freed block left by an old copy of the list.
    EXPECT_EQ(bytes.find(pictureEntry), std::string::npos);
}

// --keep-traces removes a but must leave its thumbnail; with -k, b's thumbnail must stay too, as
// the test's message says of a kept file.
TEST(DesktopTracesRunTest, KeepTracesLeavesThemAndKeepJobsHaveNone) {
    // A small tmpfs is enough, since only files and their contents are checked, never raw bytes.
    MountedImage image("tmpfs", 8);
    SKIP_UNLESS_MOUNTED(image);
    DesktopOnImage desktop(image);
    const std::string a = image.File("a.png"), b = image.File("b.png");
    WriteFile(a, "a");
    WriteFile(b, "b");
    const std::string thumbA = desktop.thumbnail("normal", a), thumbB = desktop.thumbnail("normal", b);
    // Plain text at the exact thumbnail paths is enough here, since only presence and content are
    // compared.
    WriteFile(thumbA, "thumbnail a");
    WriteFile(thumbB, "thumbnail b");
    TempDir io;
    EXPECT_EQ(RunShred(io, {"--keep-traces", a}, false).status, 0);
    EXPECT_EQ(RunShred(io, {"-k", b}, false).status, 0);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(ReadFile(thumbA), "thumbnail a");
    EXPECT_EQ(ReadFile(thumbB), "thumbnail b") << "a kept file keeps its thumbnail";
}

// `gio list trash://` through GVfs on a private session bus; empty text when it cannot run.
std::string gioTrashListing(const TempDir& io, int& status) {
    const std::string out = io.File("gio-list");
    // dbus-run-session gives gio its own session bus, so GVfs starts for this call alone; the
    // status comes back through `status` and errors go to a file in `io`.
    status = shell("dbus-run-session -- gio list trash:// > " + out + " 2>" + io.File("gio-errors"));
    return ReadFile(out);
}

// Fills the home Trash and a second volume's Trash with `gio trash`, empties both with --trash,
// then checks that a trashed link is refused and that no marker stays on either image.
TEST(DesktopTracesRunTest, TrashIsEmptiedAndALinkThereIsLeft) {
    if (!have("gio") || !have("dbus-run-session"))
        GTEST_SKIP() << "gio and dbus-run-session are not installed (tools/deps.sh installs them)";
    MountedImage image("ext4", 16);
    SKIP_UNLESS_MOUNTED(image);
    MountedImage volume("ext4", 16);
    SKIP_UNLESS_MOUNTED(volume);
    DesktopOnImage desktop(image);
    // Names both mount points, colon separated, in VANEXA_TRASH_VOLUMES for the runs below.
    const EnvGuard onlyTheseVolumes("VANEXA_TRASH_VOLUMES", image.MountPoint() + ":" + volume.MountPoint());
    // One in the home trash (same file system as the data folder), the others in the volume's.
    const std::string marker = "trashed-secret-" + std::to_string(getpid());
    const std::string plain = image.File("plain.txt");
    // The name starts with '-' and holds $(...), quotes and a newline, so it must pass through gio
    // and the shred run as one plain name.
    const std::string hostile = volume.File("-x $(touch pwned) 'q'\n\"z\".txt");
    fs::create_directories(volume.File("folder/sub"));
    const std::string inFolder = volume.File("folder/sub/deep.txt");
    WriteFile(plain, marker + "-plain");
    WriteFile(hostile, marker + "-hostile");
    WriteFile(inFolder, marker + "-deep");
    ASSERT_EQ(
        shell("gio trash " + shellQuote(plain) + " " + shellQuote(hostile) + " " + shellQuote(volume.File("folder"))),
        0);
    const std::string homeTrash = desktop.data + "/Trash";
    // A volume's trash sits at its top as .Trash-<uid>, as the freedesktop Trash layout has it.
    const std::string volumeTrash = volume.File(".Trash-" + std::to_string(getuid()));
    ASSERT_EQ(Names(homeTrash + "/files"), std::vector<std::string>{"plain.txt"});
    // The hostile file and the folder, trashed from the volume.
    ASSERT_EQ(Names(volumeTrash + "/files").size(), 2u);
    TempDir io;
    int listed = 0;
    // A listing that succeeds before the run shows GVfs sees the Trash, so the empty listing after
    // it means something.
    const std::string before = gioTrashListing(io, listed);
    ASSERT_EQ(listed, 0) << before;
    EXPECT_NE(before.find("plain.txt"), std::string::npos) << before;

    const auto run = RunShred(io, {"--trash"}, false);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const auto& trash : {homeTrash, volumeTrash}) {
        EXPECT_EQ(Names(trash + "/files"), std::vector<std::string>{}) << trash;
        EXPECT_EQ(Names(trash + "/info"), std::vector<std::string>{}) << trash;
    }
    // The status of this listing is not checked, only that it shows nothing.
    EXPECT_EQ(gioTrashListing(io, listed), "");

    // A link put in the Trash is refused and stays, with its record.
    const std::string link = image.File("link-to-docs");
    // The link points outside the image; the run must neither shred nor follow it, so /etc/passwd
    // is checked below.
    fs::create_symlink("/etc/passwd", link);
    ASSERT_EQ(shell("gio trash " + shellQuote(link)), 0);
    const auto linkRun = RunShred(io, {"--trash"}, false);
    // Status 1 with the link's name on stderr, while the link and its .trashinfo record stay.
    EXPECT_EQ(linkRun.status, 1);
    EXPECT_NE(linkRun.err.find("link-to-docs"), std::string::npos) << linkRun.err;
    EXPECT_TRUE(fs::is_symlink(homeTrash + "/files/link-to-docs"));
    EXPECT_TRUE(fs::exists(homeTrash + "/info/link-to-docs.trashinfo"));
    EXPECT_TRUE(fs::exists("/etc/passwd"));

    ASSERT_TRUE(image.Unmount());
    ASSERT_TRUE(volume.Unmount());
    // After unmount neither image may hold the marker anywhere, freed blocks included.
    for (const auto& file : {image.Image(), volume.Image()})
        EXPECT_EQ(ReadFile(file).find(marker), std::string::npos) << file;
}

} // namespace
