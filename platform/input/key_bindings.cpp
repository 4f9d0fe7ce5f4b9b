/*
 * Keeps the key codes bound to each action, per controller, and fills that table from XML files.
 * loadKeyBindings() reads a whole file into memory, builds a node tree from it and appends one
 * code per key node to a single process-wide map. Loading adds to what is already there, while
 * setKeyBindings() replaces a controller's whole table.
 */
#include "platform/input/key_bindings.h"

#include <memory>

#include "core/fs/fs.h"
#include "core/xml/xml_document.h"
#include "core/xml/xml_reader.h"

namespace kx::input {

namespace {

std::map<std::string, ActionMap>& registry() {
    static std::map<std::string, ActionMap> map;
    return map;
}

// Gives getKeyBindings() something to refer to for an unknown controller; being static, it
// outlives the call.
const ActionMap& emptyMap() {
    static const ActionMap map;
    return map;
}

struct NamedKey {
    const char* name;
    u8 code;
};

constexpr NamedKey kNamedKeys[] = {
    {"VK_TAB", 0x09},        {"VK_BACK", 0x08},      {"VK_CLEAR", 0x0C},
    {"VK_RETURN", 0x0D},     {"VK_SHIFT", 0x10},     {"VK_CONTROL", 0x11},
    {"VK_MENU", 0x12},       {"VK_PAUSE", 0x13},     {"VK_CAPITAL", 0x14},
    {"VK_KANA", 0x15},       {"VK_HANGEUL", 0x15},   {"VK_HANGUL", 0x15},
    {"VK_JUNJA", 0x17},      {"VK_FINAL", 0x18},     {"VK_HANJA", 0x19},
    {"VK_KANJI", 0x19},      {"VK_ESCAPE", 0x1B},    {"VK_CONVERT", 0x1C},
    {"VK_NONCONVERT", 0x1D}, {"VK_ACCEPT", 0x1E},    {"VK_MODECHANGE", 0x1F},
    {"VK_SPACE", 0x20},      {"VK_PRIOR", 0x21},     {"VK_NEXT", 0x22},
    {"VK_END", 0x23},        {"VK_HOME", 0x24},      {"VK_LEFT", 0x25},
    {"VK_UP", 0x26},         {"VK_RIGHT", 0x27},     {"VK_DOWN", 0x28},
    {"VK_SELECT", 0x29},     {"VK_PRINT", 0x2A},     {"VK_EXECUTE", 0x2B},
    {"VK_SNAPSHOT", 0x2C},   {"VK_INSERT", 0x2D},    {"VK_DELETE", 0x2E},
    {"VK_HELP", 0x2F},       {"VK_OEM_1", 0xBA},     {"VK_OEM_PLUS", 0xBB},
    {"VK_OEM_COMMA", 0xBC},  {"VK_OEM_MINUS", 0xBD}, {"VK_OEM_PERIOD", 0xBE},
    {"VK_OEM_2", 0xBF},      {"VK_OEM_3", 0xC0},     {"VK_OEM_4", 0xDB},
    {"VK_OEM_5", 0xDC},      {"VK_OEM_6", 0xDD},     {"VK_OEM_7", 0xDE},
    {"VK_OEM_8", 0xDF},
};

// The pull reader over a whole file already read through file system 0.
class ContentReader : public xml::XmlFileReader {
public:
    bool load(const std::string& content) { return loadBytes(content.data(), content.size()); }
};

// Binding files are a few kilobytes; anything this large is not one.
constexpr u32 kMaxFileBytes = 4 * 1024 * 1024;

std::unique_ptr<xml::XmlNode> readTree(const std::string& path) {
    std::shared_ptr<fs::File> file = fs::open(path, 1, 0);
    if (!file) {
        return nullptr;
    }
    const u32 length = file->getLength();
    if (length == 0 || length > kMaxFileBytes) {
        return nullptr;
    }
    std::string content(length, '\0');
    // A short read rejects the file, since the rest of the buffer would still be zero bytes.
    if (file->read(content.data(), length) != length) {
        return nullptr;
    }
    ContentReader reader;
    if (!reader.load(content)) {
        return nullptr;
    }
    return xml::buildTree(reader);
}

void addBinding(const std::string& controller, const std::string& action, u8 code) {
    // The [] operators create a missing controller or action. Codes are appended without a check
    // for duplicates, so loading one file twice lists its codes twice.
    registry()[controller][action].push_back(code);
}

}  // namespace

u8 getKeyCode(const std::string& controller, const std::string& code) {
    if (controller != "keyboard") {
        return 0;
    }
    if (code.size() == 1) {
        // The byte is taken without changing its case: "A" gives 65 and "a" gives 97.
        return static_cast<u8>(code[0]);
    }
    for (const NamedKey& k : kNamedKeys) {
        // Names must match exactly, case included: "VK_TAB" gives 9, while "vk_tab" falls through
        // to 0.
        if (code == k.name) {
            return k.code;
        }
    }
    return 0;
}

// Nothing is added before the whole file is parsed and its root name checked, so a false result
// leaves the registry unchanged. Empty, oversized and unreadable files give false too.
bool loadKeyBindings(const std::string& path) {
    if (!fs::fileExists(path, 0)) {
        return false;
    }
    const std::unique_ptr<xml::XmlNode> tree = readTree(path);
    const xml::XmlNode* root = tree.get();
    if (root == nullptr || root->getName() != "keybindings") {
        return false;
    }
    // After the first "action" (and inside it the first "key") every
    // following sibling counts, whatever its name.
    for (const xml::XmlNode* action = root->findChild("action"); action != nullptr;
         action = action->getSibling()) {
        const std::string& name = action->getAttribute("name");
        for (const xml::XmlNode* key = action->findChild("key"); key != nullptr;
             key = key->getSibling()) {
            const std::string& controller = key->getAttribute("controller");
            // The code is added whatever it is, so an unrecognised key text appears in the
            // action's list as 0.
            addBinding(controller, name, getKeyCode(controller, key->getAttribute("code")));
        }
    }
    return true;
}

const ActionMap& getKeyBindings(const std::string& controller) {
    // Uses find() and not [], so asking about an unknown controller does not create an entry for
    // it.
    auto it = registry().find(controller);
    return it == registry().end() ? emptyMap() : it->second;
}

void setKeyBindings(const std::string& controller, const ActionMap& bindings) {
    ActionMap& target = registry()[controller];
    // A caller may pass back the very reference getKeyBindings() returned; there is nothing to
    // copy then. Map references stay valid on insertion, so the lookup above cannot spoil the
    // argument.
    if (&target != &bindings) {
        target = bindings;
    }
}

}  // namespace kx::input
