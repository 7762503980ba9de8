// SPDX-License-Identifier: GPL-3.0-or-later
// The processes of one enumeration.
#include "browser/ProcessEntryList.h"

#include <stdexcept>
#include <string>

const ProcessEntry& ProcessEntryList::GetAt(int index) const {
    // The bound is checked before the cast, so a negative index never turns into a huge size_t; on
    // an empty list the message reads "0..-1".
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("process index " + std::to_string(index) + " outside 0.." +
                                std::to_string(GetCount() - 1));
    return m_entries[static_cast<std::size_t>(index)];
}
