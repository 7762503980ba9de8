// SPDX-License-Identifier: GPL-3.0-or-later
// Thumbnails, recent-file entries and trash records of removed files.
#include "queue/DesktopTraces.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <nettle/md5.h>

#include "platform/DesktopPlaces.h"
#include "platform/Directory.h"
#include "platform/OwnFile.h"

namespace fs = std::filesystem;

namespace {

// The size folders of the thumbnail cache; failures sit one level deeper, under fail/PROGRAM/.
constexpr const char* kThumbnailSizes[] = {"normal", "large", "x-large", "xx-large"};
constexpr const char* kTrashInfoSuffix = ".trashinfo";

std::string environmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // As XDG base directories go, a relative value is invalid and ignored.
    return value && value[0] == '/' ? std::string(value) : fallback;
}

// The bytes GLib leaves unescaped in a file URI's path.
bool keptAsIs(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return c != 0 && std::strchr("!$&'()*+,-./:=@_~", c) != nullptr;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Whether something other than a link or folder's absence is at `path` as a regular file.
bool isRegularFile(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(fs::symlink_status(path, ignored));
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

// The value of `key` in the [Trash Info] group of a .trashinfo file, or empty.
std::string trashInfoValue(const std::string& content, const std::string& key) {
    std::istringstream lines(content);
    std::string line;
    bool inGroup = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.front() == '[')
            inGroup = line == "[Trash Info]";
        else if (inGroup && line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return {};
}

// The path a KDE recent-documents entry names: its URL key, a file:// URI or a path ($HOME
// allowed where the key is marked for expansion).
std::string kdeRecentPath(const std::string& content, const std::string& home) {
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
        std::string value;
        if (line.rfind("URL[$e]=", 0) == 0)
            value = line.substr(8);
        else if (line.rfind("URL=", 0) == 0)
            value = line.substr(4);
        else
            continue;
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        if (value.rfind("file:", 0) == 0)
            return PathOfFileUri(value);
        return value;
    }
    return {};
}

} // namespace

DesktopPlaces DesktopPlacesFromEnvironment() {
    DesktopPlaces places;
    places.home = environmentOr("HOME", "");
    places.cacheHome = environmentOr("XDG_CACHE_HOME", places.home + "/.cache");
    places.dataHome = environmentOr("XDG_DATA_HOME", places.home + "/.local/share");
    return places;
}

std::string FileUri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (keptAsIs(byte)) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 15];
        }
    }
    return uri;
}

std::string ThumbnailName(const std::string& uri) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, uri.size(), reinterpret_cast<const std::uint8_t*>(uri.data()));
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&context, MD5_DIGEST_SIZE, digest);
    static const char kHex[] = "0123456789abcdef";
    std::string name;
    for (const std::uint8_t byte : digest) {
        name += kHex[byte >> 4];
        name += kHex[byte & 15];
    }
    return name + ".png";
}

std::string PathOfFileUri(const std::string& uri) {
    std::string rest;
    if (uri.rfind("file:///", 0) == 0)
        rest = uri.substr(7);
    else if (uri.rfind("file://localhost/", 0) == 0)
        rest = uri.substr(16);
    else
        return {};
    return percentDecode(rest);
}

namespace {

// What the parser tells about the bookmarks directly inside the root: byte ranges and paths.
struct XbelScan {
    const std::string* xml = nullptr; // the document's own bytes
    bool lost = false;                // an offset did not fall where a tag ends
    int depth = 0;
    bool rootIsXbel = false;
    std::size_t start = 0;                                   // of the bookmark being read
    std::string path;                                        // its href's path
    std::vector<std::pair<std::size_t, std::size_t>> ranges; // [start, end) of each bookmark
    std::vector<std::string> paths;                          // and its path, in the same order
};

XbelScan* scanOf(void* context) {
    return static_cast<XbelScan*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// Where the parser stands in the document's bytes: at the end of a start tag's attributes, or
// just past an end tag.
std::size_t offsetOf(void* context, XbelScan& scan) {
    const long consumed = xmlByteConsumed(static_cast<xmlParserCtxtPtr>(context));
    const auto at = static_cast<std::size_t>(consumed < 0 ? 0 : consumed);
    if (at == 0 || at > scan.xml->size())
        scan.lost = true;
    return scan.lost ? 0 : at;
}

void scanStart(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**,
               int attributeCount, int, const xmlChar** attributes) {
    XbelScan& scan = *scanOf(context);
    const std::string name = reinterpret_cast<const char*>(localName);
    if (scan.depth == 0)
        scan.rootIsXbel = name == "xbel";
    if (scan.depth == 1 && name == "bookmark") {
        // The parser stands just past the start tag; it began at the last "<" before, since no "<"
        // can appear inside a tag.
        std::size_t at = offsetOf(context, scan);
        while (!scan.lost && at > 0 && (*scan.xml)[at - 1] != '<')
            --at;
        scan.start = at == 0 ? 0 : at - 1;
        scan.lost |= (*scan.xml)[scan.start] != '<';
        scan.path.clear();
        // Five entries per attribute: local name, prefix, URI, value, end of value.
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar** attribute = attributes + 5 * i;
            if (!attribute[1] && std::strcmp(reinterpret_cast<const char*>(attribute[0]), "href") == 0)
                scan.path = PathOfFileUri(std::string(reinterpret_cast<const char*>(attribute[3]),
                                                      static_cast<std::size_t>(attribute[4] - attribute[3])));
        }
    }
    ++scan.depth;
}

void scanEnd(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*) {
    XbelScan& scan = *scanOf(context);
    --scan.depth;
    if (scan.depth == 1 && std::strcmp(reinterpret_cast<const char*>(localName), "bookmark") == 0) {
        const std::size_t end = offsetOf(context, scan);
        scan.lost |= end == 0 || (*scan.xml)[end - 1] != '>';
        scan.ranges.emplace_back(scan.start, end);
        scan.paths.push_back(scan.path);
    }
}

void ignoreError(void*, xmlErrorPtr) {}

// Reads the XBEL document `xml` with libxml2 (no network, nothing from outside) and finds its
// bookmarks. False when it is not a well-formed XBEL document read from its own bytes.
bool scanXbel(const std::string& xml, XbelScan& scan) {
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(xml.data(), static_cast<int>(xml.size()));
    if (!ctxt)
        return false;
    const std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> hold(ctxt, xmlFreeParserCtxt);
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // Only the callbacks below: nothing is built, and no message reaches the terminal.
    std::memset(ctxt->sax, 0, sizeof(xmlSAXHandler));
    ctxt->sax->initialized = XML_SAX2_MAGIC;
    ctxt->sax->startElementNs = scanStart;
    ctxt->sax->endElementNs = scanEnd;
    ctxt->sax->serror = ignoreError;
    ctxt->_private = &scan;
    scan.xml = &xml;
    const int parsed = xmlParseDocument(ctxt);
    return parsed == 0 && ctxt->wellFormed && scan.rootIsXbel && !scan.lost;
}

} // namespace

bool DropRecentEntries(const std::string& xml, const std::set<std::string>& paths, std::string& result, int& removed) {
    removed = 0;
    XbelScan scan;
    if (!scanXbel(xml, scan))
        return false;
    // The entries go with the blank text before them; every other byte stays as the list had it.
    std::string kept;
    std::size_t from = 0;
    std::vector<std::string> remaining;
    for (std::size_t i = 0; i < scan.ranges.size(); ++i) {
        if (scan.paths[i].empty() || !paths.count(scan.paths[i])) {
            remaining.push_back(scan.paths[i]);
            continue;
        }
        std::size_t start = scan.ranges[i].first;
        while (start > from && std::strchr(" \t\r\n", xml[start - 1]) && xml[start - 1] != 0)
            --start;
        kept.append(xml, from, start - from);
        from = scan.ranges[i].second;
        ++removed;
    }
    if (removed == 0)
        return true;
    kept.append(xml, from, std::string::npos);
    // The cut list is read again: it must be well formed and hold exactly the other entries.
    XbelScan check;
    if (!scanXbel(kept, check) || check.paths != remaining)
        return false;
    result = std::move(kept);
    return true;
}

DesktopTraces::DesktopTraces(DesktopPlaces places, bool traces) : m_places(std::move(places)), m_bTraces(traces) {
    m_trashFolders.push_back(m_places.dataHome + "/Trash");
    // Tests on a shared machine name the only mount points whose trash they may touch
    // (colon-separated); every other volume's trash belongs to someone else's run.
    const char* only = std::getenv("VANEXA_TRASH_VOLUMES");
    for (auto& folder : VolumeTrashFolders(m_trashFolders.front())) {
        bool allowed = only == nullptr;
        std::istringstream mounts(only ? only : "");
        for (std::string mount; !allowed && std::getline(mounts, mount, ':');)
            allowed = !mount.empty() && folder.rfind(mount + "/", 0) == 0;
        if (allowed)
            m_trashFolders.push_back(std::move(folder));
    }
}

std::vector<std::string> DesktopTraces::TrashFolders() const {
    return m_trashFolders;
}

void DesktopTraces::EmptyTrash(const std::string& trashFolder) {
    m_emptied.insert(trashFolder);
}

bool DesktopTraces::inTrash(const std::string& path, TrashEntry& entry, std::string& rest) const {
    for (const auto& trash : m_trashFolders) {
        const std::string files = trash + "/files/";
        if (path.size() <= files.size() || path.compare(0, files.size(), files) != 0)
            continue;
        const std::string below = path.substr(files.size());
        const auto slash = below.find('/');
        entry = TrashEntry{trash, below.substr(0, slash)};
        rest = slash == std::string::npos ? std::string() : below.substr(slash);
        return !entry.name.empty();
    }
    return false;
}

// Where a trashed file was before: its record's Path, relative to the volume's top folder for a
// per-volume trash, and the part below the trashed folder. Empty when the record cannot be read.
std::string DesktopTraces::originalPath(const TrashEntry& entry, const std::string& rest) const {
    const auto key = std::make_pair(entry.trash, entry.name);
    auto known = m_originals.find(key);
    if (known == m_originals.end()) {
        std::string content;
        std::string original;
        if (!ReadOwnFile(entry.trash + "/info/" + entry.name + kTrashInfoSuffix, content)) {
            original = percentDecode(trashInfoValue(content, "Path"));
            if (!original.empty() && original.front() != '/') {
                // TOP/.Trash-UID or TOP/.Trash/UID.
                const std::string holder = parentOf(entry.trash);
                const std::string top = FileNameOf(holder) == ".Trash" ? parentOf(holder) : holder;
                original = JoinPath(top, original);
            }
        }
        known = m_originals.emplace(key, original).first;
    }
    return known->second.empty() ? std::string() : known->second + rest;
}

std::vector<std::string> DesktopTraces::thumbnailsOf(const std::string& path) const {
    std::vector<std::string> found;
    const std::string name = ThumbnailName(FileUri(path));
    // The thumbnail folder under the XDG cache folder, and the one older desktops used.
    for (const auto& base : {m_places.cacheHome + "/thumbnails", m_places.home + "/.thumbnails"}) {
        for (const char* size : kThumbnailSizes)
            if (const std::string thumbnail = base + "/" + size + "/" + name; isRegularFile(thumbnail))
                found.push_back(thumbnail);
        std::vector<std::string> programs;
        if (!ListDirectory(base + "/fail", ListKind::Folders, programs))
            for (const auto& program : programs)
                if (const std::string thumbnail = base + "/fail/" + program + "/" + name; isRegularFile(thumbnail))
                    found.push_back(thumbnail);
    }
    return found;
}

void DesktopTraces::trashRecordGone(const TrashEntry& entry, std::vector<std::string>& toShred) {
    if (!m_gone[entry.trash].insert(entry.name).second)
        return;
    const std::string record = entry.trash + "/info/" + entry.name + kTrashInfoSuffix;
    if (isRegularFile(record))
        toShred.push_back(record);
}

std::vector<std::string> DesktopTraces::FileRemoved(const std::string& path) {
    std::vector<std::string> toShred;
    TrashEntry entry;
    std::string rest;
    const bool trashed = inTrash(path, entry, rest);
    if (m_bTraces) {
        m_removed.insert(path);
        toShred = thumbnailsOf(path);
        if (trashed) {
            if (const std::string before = originalPath(entry, rest); !before.empty()) {
                m_removed.insert(before);
                for (auto& thumbnail : thumbnailsOf(before))
                    toShred.push_back(std::move(thumbnail));
            }
        }
    }
    if (trashed && (m_bTraces || m_emptied.count(entry.trash))) {
        if (rest.empty())
            trashRecordGone(entry, toShred);
        else
            m_pending.insert({entry.trash, entry.name});
    }
    return toShred;
}

std::string ListProblemLine(const ListProblem& problem) {
    switch (problem.kind) {
    case ListProblem::Kind::Unreadable:
        return "not a recent-files list that can be read; its entries were left";
    case ListProblem::Kind::NotReadAgain:
        return "cannot be read again; left as it was";
    case ListProblem::Kind::CopyNotWritten:
        return "cannot write its new copy: " + problem.detail;
    case ListProblem::Kind::CopyNotPlaced:
        return "cannot put its new copy in place: " + problem.detail;
    case ListProblem::Kind::ChangedMeanwhile:
        return "changed by another program meanwhile; left as it was";
    }
    return problem.detail;
}

std::vector<std::string> DesktopTraces::Finish(Problems& errors) {
    std::vector<std::string> toShred;
    // A trashed folder's record goes once the folder itself has gone.
    for (const auto& [trash, name] : m_pending)
        if (!exists(trash + "/files/" + name))
            trashRecordGone(TrashEntry{trash, name}, toShred);
    // An emptied trash keeps no record of a file it no longer holds.
    for (const auto& trash : m_emptied) {
        std::vector<std::string> records;
        if (ListDirectory(trash + "/info", ListKind::Files, records))
            continue;
        const std::string suffix = kTrashInfoSuffix;
        for (const auto& record : records) {
            if (record.size() <= suffix.size() || record.compare(record.size() - suffix.size(), suffix.size(), suffix))
                continue;
            const std::string name = record.substr(0, record.size() - suffix.size());
            if (!exists(trash + "/files/" + name))
                trashRecordGone(TrashEntry{trash, name}, toShred);
        }
    }
    finishTrashSizes(toShred, errors);
    if (m_bTraces && !m_removed.empty())
        finishRecentLists(toShred, errors);
    return toShred;
}

// The size cache of a trash names its folders, one "SIZE MTIME NAME" line each, NAME percent-encoded.
void DesktopTraces::finishTrashSizes(std::vector<std::string>& toShred, Problems& errors) {
    for (const auto& [trash, names] : m_gone) {
        const std::string path = trash + "/directorysizes";
        std::string content;
        if (ReadOwnFile(path, content))
            continue;
        std::string kept;
        bool changed = false;
        std::istringstream lines(content);
        std::string line;
        while (std::getline(lines, line)) {
            const auto space = line.rfind(' ');
            if (space != std::string::npos && names.count(percentDecode(line.substr(space + 1)))) {
                changed = true;
                continue;
            }
            kept += line + "\n";
        }
        if (changed)
            if (std::string old = replaceList(path, kept, errors); !old.empty())
                toShred.push_back(std::move(old));
    }
}

void DesktopTraces::finishRecentLists(std::vector<std::string>& toShred, Problems& errors) {
    const std::string xbel = m_places.dataHome + "/recently-used.xbel";
    std::string content;
    if (!ReadOwnFile(xbel, content)) {
        std::string rewritten;
        int removed = 0;
        if (!DropRecentEntries(content, m_removed, rewritten, removed))
            errors.push_back({xbel, ListProblem::Kind::Unreadable, {}});
        else if (removed > 0)
            if (std::string old = replaceList(xbel, rewritten, errors); !old.empty())
                toShred.push_back(std::move(old));
    }
    const std::string kde = m_places.dataHome + "/RecentDocuments";
    std::vector<std::string> entries;
    if (!ListDirectory(kde, ListKind::Files, entries)) {
        for (const auto& name : entries) {
            std::string text;
            const std::string entry = kde + "/" + name;
            if (!ReadOwnFile(entry, text) && m_removed.count(kdeRecentPath(text, m_places.home)))
                toShred.push_back(entry);
        }
    }
}

// Puts `content` in place of the list at `path` in one step and returns where its old copy now
// lies (to be shredded: it still names the removed files), or empty after telling `errors`. A
// list another program rewrote meanwhile is put back: its new entries are not ours to lose.
std::string DesktopTraces::replaceList(const std::string& path, const std::string& content, Problems& errors) {
    std::string before;
    EntryStatus status;
    if (ReadOwnFile(path, before) || StatEntry(path, status)) {
        errors.push_back({path, ListProblem::Kind::NotReadAgain, {}});
        return {};
    }
    const std::string spare = JoinPath(parentOf(path), "." + FileNameOf(path) + ".vanexa-new");
    if (const auto error = WriteNewFile(spare, content, status.mode)) {
        errors.push_back({path, ListProblem::Kind::CopyNotWritten, error.message()});
        return {};
    }
    if (const auto error = ExchangeEntries(spare, path)) {
        RemoveFile(spare);
        errors.push_back({path, ListProblem::Kind::CopyNotPlaced, error.message()});
        return {};
    }
    std::string old;
    if (ReadOwnFile(spare, old) || old != before) {
        // Changed between our reading and the exchange: the other program's version goes back.
        ExchangeEntries(spare, path);
        RemoveFile(spare);
        errors.push_back({path, ListProblem::Kind::ChangedMeanwhile, {}});
        return {};
    }
    return spare;
}
