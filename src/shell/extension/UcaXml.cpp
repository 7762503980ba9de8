// SPDX-License-Identifier: GPL-3.0-or-later
// A small XML scanner, enough to find the children of <actions> and their unique-id without
// reformatting anything: comments, CDATA, processing instructions, a DOCTYPE and quoted
// attribute values (which may hold ">") are stepped over as XML defines them.
#include "shell/extension/UcaXml.h"

#include <cstdlib>
#include <vector>

namespace {

struct ActionSpan {
    std::size_t begin = 0; // the "<" of <action>
    std::size_t end = 0;   // just after the ">" that closes it
    std::string uniqueId;
};

struct Document {
    std::vector<ActionSpan> actions;
    std::size_t rootClose = 0;      // the "<" of </actions>; npos when the root is <actions/>
    std::size_t rootEmptyBegin = 0; // the span of <actions/> when it is empty
    std::size_t rootEmptyEnd = 0;
};

bool isNameChar(char c) {
    return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '/' && c != '>' && c != '=' && c != '<';
}

// Inside <actions><action><unique-id>, where the id text is gathered.
bool inUniqueId(const std::vector<std::string>& stack) {
    return stack.size() == 3 && stack[1] == "action" && stack[2] == "unique-id";
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Decodes the predefined and numeric character references of `text` (ASCII code points only
// are needed to compare our id; anything else is kept as written).
std::string decodeText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t semi = text.find(';', i);
        if (semi == std::string_view::npos) {
            out += text.substr(i);
            break;
        }
        const std::string_view name = text.substr(i + 1, semi - i - 1);
        char decoded = 0;
        if (name == "amp")
            decoded = '&';
        else if (name == "lt")
            decoded = '<';
        else if (name == "gt")
            decoded = '>';
        else if (name == "quot")
            decoded = '"';
        else if (name == "apos")
            decoded = '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const std::string digits(name.substr(name[1] == 'x' ? 2 : 1));
            const long value = std::strtol(digits.c_str(), nullptr, name[1] == 'x' ? 16 : 10);
            if (value > 0 && value < 0x80)
                decoded = static_cast<char>(value);
        }
        if (decoded == 0) {
            out += text.substr(i, semi - i + 1);
        } else {
            out += decoded;
        }
        i = semi;
    }
    return out;
}

std::optional<Document> scan(std::string_view xml) {
    Document doc;
    std::vector<std::string> stack;
    bool rootSeen = false;
    bool rootDone = false;
    std::string idText;
    std::size_t pos = 0;
    while (pos < xml.size()) {
        const std::size_t lt = xml.find('<', pos);
        const std::string_view text = xml.substr(pos, lt == std::string_view::npos ? std::string_view::npos : lt - pos);
        if (inUniqueId(stack))
            idText += decodeText(text);
        else if ((stack.empty()) && text.find_first_not_of(" \t\r\n") != std::string_view::npos)
            return std::nullopt; // text outside the root element
        if (lt == std::string_view::npos)
            break;
        pos = lt;
        const std::string_view rest = xml.substr(pos);
        if (rest.starts_with("<?")) {
            const std::size_t end = xml.find("?>", pos + 2);
            if (end == std::string_view::npos)
                return std::nullopt;
            pos = end + 2;
        } else if (rest.starts_with("<!--")) {
            const std::size_t end = xml.find("-->", pos + 4);
            if (end == std::string_view::npos)
                return std::nullopt;
            pos = end + 3;
        } else if (rest.starts_with("<![CDATA[")) {
            const std::size_t end = xml.find("]]>", pos + 9);
            if (end == std::string_view::npos || stack.empty())
                return std::nullopt;
            if (inUniqueId(stack))
                idText += xml.substr(pos + 9, end - pos - 9);
            pos = end + 3;
        } else if (rest.starts_with("<!")) {
            if (rootSeen)
                return std::nullopt;
            // DOCTYPE, possibly with an internal subset in brackets.
            int brackets = 0;
            std::size_t i = pos + 2;
            for (; i < xml.size(); ++i) {
                if (xml[i] == '[')
                    ++brackets;
                else if (xml[i] == ']')
                    --brackets;
                else if (xml[i] == '>' && brackets == 0)
                    break;
            }
            if (i >= xml.size())
                return std::nullopt;
            pos = i + 1;
        } else if (rest.starts_with("</")) {
            std::size_t i = pos + 2;
            while (i < xml.size() && isNameChar(xml[i]))
                ++i;
            const std::string name(xml.substr(pos + 2, i - pos - 2));
            while (i < xml.size() && isSpace(xml[i]))
                ++i;
            if (i >= xml.size() || xml[i] != '>' || stack.empty() || stack.back() != name)
                return std::nullopt;
            if (stack.size() == 1)
                doc.rootClose = pos;
            if (inUniqueId(stack))
                doc.actions.back().uniqueId = idText;
            stack.pop_back();
            if (stack.size() == 1 && name == "action")
                doc.actions.back().end = i + 1;
            if (stack.empty())
                rootDone = true;
            pos = i + 1;
        } else {
            std::size_t i = pos + 1;
            while (i < xml.size() && isNameChar(xml[i]))
                ++i;
            const std::string name(xml.substr(pos + 1, i - pos - 1));
            if (name.empty() || rootDone)
                return std::nullopt;
            // Attributes: a quoted value may hold ">" or "/".
            char quote = 0;
            for (; i < xml.size(); ++i) {
                if (quote) {
                    if (xml[i] == quote)
                        quote = 0;
                } else if (xml[i] == '"' || xml[i] == '\'') {
                    quote = xml[i];
                } else if (xml[i] == '>' || xml[i] == '<') {
                    break;
                }
            }
            if (i >= xml.size() || xml[i] != '>')
                return std::nullopt;
            const bool selfClosing = xml[i - 1] == '/';
            if (!rootSeen) {
                if (name != "actions")
                    return std::nullopt;
                rootSeen = true;
                if (selfClosing) {
                    doc.rootClose = std::string_view::npos;
                    doc.rootEmptyBegin = pos;
                    doc.rootEmptyEnd = i + 1;
                    rootDone = true;
                }
            }
            if (stack.size() == 1 && name == "action") {
                doc.actions.push_back({pos, i + 1, {}});
            }
            if (stack.size() == 2 && stack[1] == "action" && name == "unique-id")
                idText.clear();
            if (!selfClosing)
                stack.push_back(name);
            pos = i + 1;
        }
    }
    if (!rootSeen || !stack.empty())
        return std::nullopt;
    return doc;
}

// The span of `action`, widened to its whole line(s) when nothing else stands on them.
std::pair<std::size_t, std::size_t> lineSpan(std::string_view xml, const ActionSpan& action) {
    std::size_t begin = action.begin;
    while (begin > 0 && (xml[begin - 1] == ' ' || xml[begin - 1] == '\t'))
        --begin;
    std::size_t end = action.end;
    while (end < xml.size() && (xml[end] == ' ' || xml[end] == '\t'))
        ++end;
    const bool aloneLeft = begin == 0 || xml[begin - 1] == '\n';
    const bool aloneRight = end == xml.size() || xml[end] == '\n';
    if (aloneLeft && aloneRight)
        return {begin, end < xml.size() ? end + 1 : end};
    return {action.begin, action.end};
}

} // namespace

std::optional<std::string> RemoveUcaAction(std::string_view xml, std::string_view uniqueId) {
    const std::optional<Document> doc = scan(xml);
    if (!doc)
        return std::nullopt;
    std::string out;
    std::size_t copied = 0;
    for (const ActionSpan& action : doc->actions) {
        if (action.uniqueId != uniqueId)
            continue;
        const auto [begin, end] = lineSpan(xml, action);
        out.append(xml.substr(copied, begin - copied));
        copied = end;
    }
    out.append(xml.substr(copied));
    return out;
}

std::optional<std::string> PutUcaAction(std::string_view xml, std::string_view uniqueId, std::string_view action) {
    const std::optional<Document> doc = scan(xml);
    if (!doc)
        return std::nullopt;
    std::string out;
    std::size_t copied = 0;
    bool placed = false;
    for (const ActionSpan& span : doc->actions) {
        if (span.uniqueId != uniqueId)
            continue;
        if (!placed) {
            out.append(xml.substr(copied, span.begin - copied));
            out.append(action);
            copied = span.end;
            placed = true;
        } else {
            const auto [begin, end] = lineSpan(xml, span);
            out.append(xml.substr(copied, begin - copied));
            copied = end;
        }
    }
    if (placed) {
        out.append(xml.substr(copied));
        return out;
    }
    if (doc->rootClose == std::string_view::npos) {
        // <actions/>: open it up around the new action.
        out.append(xml.substr(0, doc->rootEmptyBegin));
        out.append("<actions>\n\t");
        out.append(action);
        out.append("\n</actions>");
        out.append(xml.substr(doc->rootEmptyEnd));
        return out;
    }
    // Append as the last child, on a line of its own, indented as Thunar writes it.
    std::size_t lineStart = doc->rootClose;
    while (lineStart > 0 && (xml[lineStart - 1] == ' ' || xml[lineStart - 1] == '\t'))
        --lineStart;
    out.append(xml.substr(0, lineStart));
    if (lineStart > 0 && xml[lineStart - 1] != '\n')
        out.append("\n");
    out.append("\t");
    out.append(action);
    out.append("\n");
    out.append(xml.substr(lineStart));
    return out;
}
