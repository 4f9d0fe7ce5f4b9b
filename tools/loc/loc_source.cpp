/*
 * Converts a parsed loctable element into a LocTable, stopping with a reason at the first thing
 * that does not fit. The language list is read first, because each text element is then searched
 * for one child per listed language.
 */
#include "tools/loc/loc_source.h"

#include "core/str/string_utils.h"

namespace kx::tools {

bool readLocSource(const xml::XmlNode& root, LocTable& out, std::string& error) {
    out = LocTable();
    if (root.getName() != "loctable") {
        error = "the root element is not loctable";
        return false;
    }
    out.languages = str::split(root.getAttribute("languages"), ",", false);
    if (out.languages.empty()) {
        error = "loctable lists no languages";
        return false;
    }
    for (const xml::XmlNode* text = root.getChild(); text; text = text->getSibling()) {
        if (text->getName() != "text") {
            error = "unexpected element " + text->getName();
            return false;
        }
        LocTableEntry entry{text->getAttribute("id"), {}};
        if (entry.id.empty()) {
            error = "a text without an id";
            return false;
        }
        // Looping over the list rather than the children keeps texts parallel to languages:
        // texts[i] is in languages[i], whatever the order in the XML. Children for unlisted
        // languages are ignored.
        for (const std::string& language : out.languages) {
            const xml::XmlNode* child = text->findChild(language);
            if (!child) {
                error = "text " + entry.id + " has no " + language + " text";
                return false;
            }
            std::wstring units;
            if (!utf8ToUtf16(child->getText(), units)) {
                error = "the " + language + " text of " + entry.id + " is not UTF-8";
                return false;
            }
            entry.texts.push_back(units);
        }
        // Added only once complete; after a later failure out still holds the entries before it,
        // so use it only when true is returned.
        out.entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace kx::tools
