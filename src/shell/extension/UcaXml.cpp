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

// One scan of a document: where it stands, the elements open there, and what it has found. Each
// step reads one piece at `pos` and moves past it; false when the document is not one we can edit
// without reformatting it.
class Scanner {
public:
    explicit Scanner(std::string_view xml) : m_xml(xml) {}

    std::optional<Document> Run() {
        while (m_pos < m_xml.size()) {
            const std::size_t lt = m_xml.find('<', m_pos);
            if (!readText(lt))
                return std::nullopt;
            if (lt == std::string_view::npos)
                break;
            m_pos = lt;
            if (!readMarkup())
                return std::nullopt;
        }
        if (!m_bRootSeen || !m_stack.empty())
            return std::nullopt;
        return std::move(m_doc);
    }

private:
    // The text from `pos` up to `lt`: part of the id inside <unique-id>, only blanks outside the root.
    bool readText(std::size_t lt) {
        const std::string_view text =
            m_xml.substr(m_pos, lt == std::string_view::npos ? std::string_view::npos : lt - m_pos);
        if (inUniqueId(m_stack))
            m_strIdText += decodeText(text);
        else if (m_stack.empty() && text.find_first_not_of(" \t\r\n") != std::string_view::npos)
            return false; // text outside the root element
        return true;
    }

    bool readMarkup() {
        const std::string_view rest = m_xml.substr(m_pos);
        if (rest.starts_with("<?"))
            return skipPast("?>", m_pos + 2);
        if (rest.starts_with("<!--"))
            return skipPast("-->", m_pos + 4);
        if (rest.starts_with("<![CDATA["))
            return readCData();
        if (rest.starts_with("<!"))
            return skipDoctype();
        if (rest.starts_with("</"))
            return readEndTag();
        return readStartTag();
    }

    bool skipPast(std::string_view terminator, std::size_t from) {
        const std::size_t end = m_xml.find(terminator, from);
        if (end == std::string_view::npos)
            return false;
        m_pos = end + terminator.size();
        return true;
    }

    bool readCData() {
        const std::size_t end = m_xml.find("]]>", m_pos + 9);
        if (end == std::string_view::npos || m_stack.empty())
            return false;
        if (inUniqueId(m_stack))
            m_strIdText += m_xml.substr(m_pos + 9, end - m_pos - 9);
        m_pos = end + 3;
        return true;
    }

    // DOCTYPE, possibly with an internal subset in brackets; only before the root.
    bool skipDoctype() {
        if (m_bRootSeen)
            return false;
        int brackets = 0;
        std::size_t i = m_pos + 2;
        for (; i < m_xml.size(); ++i) {
            if (m_xml[i] == '[')
                ++brackets;
            else if (m_xml[i] == ']')
                --brackets;
            else if (m_xml[i] == '>' && brackets == 0)
                break;
        }
        if (i >= m_xml.size())
            return false;
        m_pos = i + 1;
        return true;
    }

    // The element name that starts at `from`; `end` receives the index just after it.
    std::string nameAt(std::size_t from, std::size_t& end) const {
        end = from;
        while (end < m_xml.size() && isNameChar(m_xml[end]))
            ++end;
        return std::string(m_xml.substr(from, end - from));
    }

    bool readEndTag() {
        std::size_t i = 0;
        const std::string name = nameAt(m_pos + 2, i);
        while (i < m_xml.size() && isSpace(m_xml[i]))
            ++i;
        if (i >= m_xml.size() || m_xml[i] != '>' || m_stack.empty() || m_stack.back() != name)
            return false;
        if (m_stack.size() == 1)
            m_doc.rootClose = m_pos;
        if (inUniqueId(m_stack))
            m_doc.actions.back().uniqueId = m_strIdText;
        m_stack.pop_back();
        if (m_stack.size() == 1 && name == "action")
            m_doc.actions.back().end = i + 1;
        if (m_stack.empty())
            m_bRootDone = true;
        m_pos = i + 1;
        return true;
    }

    // The '>' that ends the start tag whose attributes begin at `i` (a quoted value may hold ">"
    // or "/"); npos when there is none before the next '<' or the end.
    std::size_t endOfStartTag(std::size_t i) const {
        char quote = 0;
        for (; i < m_xml.size(); ++i) {
            if (quote) {
                if (m_xml[i] == quote)
                    quote = 0;
            } else if (m_xml[i] == '"' || m_xml[i] == '\'') {
                quote = m_xml[i];
            } else if (m_xml[i] == '>' || m_xml[i] == '<') {
                break;
            }
        }
        return i < m_xml.size() && m_xml[i] == '>' ? i : std::string_view::npos;
    }

    // The first element, which must be <actions>; `end` is the '>' of its start tag.
    bool readRoot(const std::string& name, std::size_t end, bool selfClosing) {
        if (name != "actions")
            return false;
        m_bRootSeen = true;
        if (selfClosing) {
            m_doc.rootClose = std::string_view::npos;
            m_doc.rootEmptyBegin = m_pos;
            m_doc.rootEmptyEnd = end + 1;
            m_bRootDone = true;
        }
        return true;
    }

    bool readStartTag() {
        std::size_t i = 0;
        const std::string name = nameAt(m_pos + 1, i);
        if (name.empty() || m_bRootDone)
            return false;
        const std::size_t end = endOfStartTag(i);
        if (end == std::string_view::npos)
            return false;
        const bool selfClosing = m_xml[end - 1] == '/';
        if (!m_bRootSeen && !readRoot(name, end, selfClosing))
            return false;
        if (m_stack.size() == 1 && name == "action")
            m_doc.actions.push_back({m_pos, end + 1, {}});
        if (m_stack.size() == 2 && m_stack[1] == "action" && name == "unique-id")
            m_strIdText.clear();
        if (!selfClosing)
            m_stack.push_back(name);
        m_pos = end + 1;
        return true;
    }

    std::string_view m_xml;
    Document m_doc;
    std::vector<std::string> m_stack;
    bool m_bRootSeen = false;
    bool m_bRootDone = false;
    std::string m_strIdText;
    std::size_t m_pos = 0;
};

std::optional<Document> scan(std::string_view xml) {
    return Scanner(xml).Run();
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
