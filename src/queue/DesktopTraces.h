// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop keeps about a file after it is gone: thumbnails, recent-file lists and the
// Trash's record. Found here for files the shredder removed, and handed back as files to shred.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Where the desktop keeps its caches and lists for this user.
struct DesktopPlaces {
    std::string home;      // $HOME
    std::string cacheHome; // $XDG_CACHE_HOME, or ~/.cache
    std::string dataHome;  // $XDG_DATA_HOME, or ~/.local/share
};

// The places of the running user, from the environment.
DesktopPlaces DesktopPlacesFromEnvironment();

// The file:// URI of an absolute path as GLib writes it (g_filename_to_uri): every byte but
// letters, digits and !$&'()*+,-./:=@_~ is %XX in upper case. The thumbnail cache and GTK's
// recent list name files by exactly this text.
std::string FileUri(const std::string& path);

// The thumbnail's file name for `uri`: the MD5 of the URI in lower-case hex, then ".png".
std::string ThumbnailName(const std::string& uri);

// The path of a file:// URI (percent escapes undone), or empty for any other URI.
std::string PathOfFileUri(const std::string& uri);

// Drops from the XBEL document `xml` (recently-used.xbel) every bookmark whose href names one of
// `paths`. Returns false when `xml` cannot be parsed; `removed` counts the entries dropped and
// `result` holds the rewritten document (only set when some were).
bool DropRecentEntries(const std::string& xml, const std::set<std::string>& paths, std::string& result, int& removed);

// A desktop list (recent files, a trash's size cache) that was left as it was, and why; the
// desktop puts it into the user's words, ListProblemLine into vanexa-shred's.
struct ListProblem {
    enum class Kind {
        Unreadable,       // not a recent-files list that can be read
        NotReadAgain,     // could not be read again before the rewrite
        CopyNotWritten,   // its new copy could not be written (detail: the system's words)
        CopyNotPlaced,    // the new copy could not be put in its place (detail: the system's words)
        ChangedMeanwhile, // another program rewrote it meanwhile
    };
    std::string list;
    Kind kind;
    std::string detail;
    bool operator==(const ListProblem&) const = default;
};
std::string ListProblemLine(const ListProblem& problem);

class DesktopTraces {
public:
    // `traces`: find thumbnails, recent entries and trash records of removed files. Without it only
    // the records of the trash folders given to EmptyTrash are taken care of.
    DesktopTraces(DesktopPlaces places, bool traces);

    // The user's trash folders: the home one, then those of the mounted volumes the user can write.
    std::vector<std::string> TrashFolders() const;

    // `trashFolder` is being emptied: its records go when their files have gone, also when the
    // traces of single files are kept.
    void EmptyTrash(const std::string& trashFolder);

    // `path` (absolute) has been shredded and removed. Returns the traces to shred now: its
    // thumbnails under its own URI and, for a file in a trash, the one it had before, and the
    // trash record of a file that lay at the top of a trash.
    std::vector<std::string> FileRemoved(const std::string& path);

    // Once every job has ended and the emptied folders are gone: rewrites the recent lists without
    // the removed files (each in one step), takes the records of trash folders now gone and of an
    // emptied trash, and updates its size cache. Returns what to shred: the lists' old copies,
    // KDE's recent entries, trash records. What could not be done goes to `errors`.
    std::vector<std::string> Finish(std::vector<ListProblem>& errors);

private:
    struct TrashEntry {
        std::string trash; // the trash folder
        std::string name;  // the entry's name in its files/ folder
    };
    bool inTrash(const std::string& path, TrashEntry& entry, std::string& rest) const;
    std::string originalPath(const TrashEntry& entry, const std::string& rest) const;
    std::vector<std::string> thumbnailsOf(const std::string& path) const;
    void trashRecordGone(const TrashEntry& entry, std::vector<std::string>& toShred);
    using Problems = std::vector<ListProblem>;
    void finishRecentLists(std::vector<std::string>& toShred, Problems& errors);
    void finishTrashSizes(std::vector<std::string>& toShred, Problems& errors);
    std::string replaceList(const std::string& path, const std::string& content, Problems& errors);

    DesktopPlaces m_places;
    bool m_bTraces;
    std::set<std::string> m_removed;                         // removed paths, and their paths before the trash
    std::set<std::string> m_emptied;                         // trash folders being emptied
    std::map<std::string, std::set<std::string>> m_gone;     // trash folder -> names whose record went
    std::set<std::pair<std::string, std::string>> m_pending; // trash entries to check at the end
    mutable std::map<std::pair<std::string, std::string>, std::string> m_originals; // trash entry -> path before
    std::vector<std::string> m_trashFolders;
};
