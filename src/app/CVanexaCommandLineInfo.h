// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line reader: switches, plain parameters and the shell path list that the
// file-manager extension hands over with "-vnxa PATH" markers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CVanexaCommandLineInfo {
public:
    // argv[0] is the program; every later element is one word, never split further.
    CVanexaCommandLineInfo(int argc, const char* const* argv);
    explicit CVanexaCommandLineInfo(std::vector<std::string> words);

    // Starts the scan afresh after the program's own word and reads one parameter.
    // False when there is no parameter. Both outputs are cleared first.
    bool GetFirstParam(std::string& strSwitch, std::string& strValue);

    // Reads the parameter after the last one read; false when no word is left.
    // A word starting with "/" or "-" is a switch: strSwitch is the word less its first
    // character and strValue the following word, consumed too ("" at the end). Any other word
    // is a plain parameter: strSwitch is empty and strValue the word.
    bool GetNextParam(std::string& strSwitch, std::string& strValue);

    // Reads the next word as it is, switch or not; false when no word is left.
    bool GetNextWord(std::string& strWord);

private:
    std::vector<std::string> m_aWords;
    std::size_t m_nNext = 1;
};

// The switch name that marks a path ("-vnxa" or "/vnxa", case-sensitive).
inline constexpr const char* kPathMarker = "vnxa";

// The shell path list: empty for a normal start. Parameters before the first marker are read
// as switches and plain words and skipped. From the first marker on, a path is the word after
// its marker, whatever it is, plus every following word up to the next marker word, joined
// with one space; a marker at the end gives an empty path. There is no cap on the count.
std::vector<std::string> BuildShellPathList(CVanexaCommandLineInfo& info);
