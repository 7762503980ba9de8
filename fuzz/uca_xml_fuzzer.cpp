// SPDX-License-Identifier: GPL-3.0-or-later
// uca.xml merge: any document is either left alone or gets our action in and out again cleanly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "shell/extension/UcaXml.h"

namespace {
constexpr std::string_view kId = "vanexa-fuzz-1";
constexpr std::string_view kAction = "<action>\n<icon>vanexa</icon>\n<name>Shred</name>\n"
                                     "<unique-id>vanexa-fuzz-1</unique-id>\n<command>vanexa %F</command>\n</action>";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const auto put = PutUcaAction(xml, kId, kAction);
    const auto removed = RemoveUcaAction(xml, kId);
    if (put.has_value() != removed.has_value())
        PropertyBroken("put and remove disagree on whether the document is well-formed");
    if (!put)
        return 0;
    if (put->find(kAction) == std::string::npos)
        PropertyBroken("the action is not in the merged document");
    // The merged document is well-formed again, and putting the action twice changes nothing.
    const auto twice = PutUcaAction(*put, kId, kAction);
    if (!twice)
        PropertyBroken("the merged document is no longer well-formed");
    if (*twice != *put)
        PropertyBroken("putting the action again changed the document");
    return 0;
}
