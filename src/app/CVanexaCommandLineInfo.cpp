// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line reader over argv.
#include "app/CVanexaCommandLineInfo.h"

#include <utility>

namespace {

// True only for a word of exactly five characters: '-' or '/', then the four characters of
// kPathMarker, case and all. So "/vnxa" matches, while "-VNXA", "--vnxa" and "-vnxax" do not.
bool isMarkerWord(const std::string& word) {
    return (word.size() == 5) && (word[0] == '-' || word[0] == '/') && word.compare(1, 4, kPathMarker) == 0;
}

} // namespace

CVanexaCommandLineInfo::CVanexaCommandLineInfo(int argc, const char* const* argv) {
    for (int i = 0; i < argc; ++i)
        m_aWords.emplace_back(argv[i] ? argv[i] : "");
}

CVanexaCommandLineInfo::CVanexaCommandLineInfo(std::vector<std::string> words) : m_aWords(std::move(words)) {}

bool CVanexaCommandLineInfo::GetFirstParam(std::string& strSwitch, std::string& strValue) {
    // Index 1 skips the program's own word at index 0.
    m_nNext = 1;
    return GetNextParam(strSwitch, strValue);
}

bool CVanexaCommandLineInfo::GetNextParam(std::string& strSwitch, std::string& strValue) {
    strSwitch.clear();
    strValue.clear();
    std::string word;
    if (!GetNextWord(word))
        return false;
    if (!word.empty() && (word[0] == '/' || word[0] == '-')) {
        strSwitch = word.substr(1);
        // The word after a switch is taken as its value even when it is a switch itself. For
        // example, "-a -b" gives switch "a" with value "-b".
        GetNextWord(strValue);
    } else {
        strValue = std::move(word);
    }
    return true;
}

bool CVanexaCommandLineInfo::GetNextWord(std::string& strWord) {
    strWord.clear();
    if (m_nNext >= m_aWords.size())
        return false;
    strWord = m_aWords[m_nNext++];
    return true;
}

std::vector<std::string> BuildShellPathList(CVanexaCommandLineInfo& info) {
    std::vector<std::string> paths;
    std::string strSwitch;
    std::string strValue;
    bool found = info.GetFirstParam(strSwitch, strValue);
    while (found && strSwitch != kPathMarker)
        found = info.GetNextParam(strSwitch, strValue);
    if (!found)
        return paths;
    // The marker's value is the first word of path 1 (empty when the marker ended the line).
    paths.push_back(strValue);
    std::string word;
    // Example: "prog -vnxa My File -vnxa -x" gives the path "My" from the marker's value, then "My
    // File" once the next word is appended. The second marker then takes "-x" as the first word of
    // path 2.
    while (info.GetNextWord(word)) {
        if (isMarkerWord(word)) {
            std::string first;
            info.GetNextWord(first); // the word after a marker belongs to its path, whatever it is
            paths.push_back(std::move(first));
        } else {
            // paths is never empty here, since the first path was pushed before the loop.
            paths.back() += ' ';
            paths.back() += word;
        }
    }
    return paths;
}
