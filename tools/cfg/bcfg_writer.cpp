/*
 * Collects typed values under dotted paths and serialises them as one binary hive. Each add call
 * puts the value in the pool of its type and a key with the type and pool index in a tree of
 * sections. build writes the header, the non-empty pools and then the tree, so keys refer to
 * tables that come before them. Counts, text lengths and indices are 16-bit fields, and a value
 * that does not fit makes build fail.
 */
#include "tools/cfg/bcfg_writer.h"
#include "tools/common/le_bytes.h"

#include <bit>
#include <cstdio>

namespace kx::tools::cfg {

namespace {

constexpr u32 maxField = 0xFFFF;

bool putText(std::vector<u8>& out, const std::string& text) {
    if (text.size() > maxField) {
        return false;
    }
    appendU16(out, static_cast<u32>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return true;
}

}  // namespace

BcfgWriter::BcfgWriter(std::string rootName) {
    root_.name = std::move(rootName);
}

// The path must begin with the root's name and have at least one more part. For "game.video.width"
// under the root "game", the loop finds or creates "video" and the key is "width"; for
// "game.width" the loop does not run and the key sits in the root.
bool BcfgWriter::add(const std::string& path, u16 type, u32 index) {
    size_t first = path.find('.');
    if (first == std::string::npos || path.compare(0, first, root_.name) != 0 ||
        first != root_.name.size()) {
        return false;
    }
    size_t last = path.rfind('.');
    Section* section = &root_;
    for (size_t start = first + 1; start <= last;) {
        size_t dot = path.find('.', start);
        std::string name = path.substr(start, dot - start);
        Section* next = nullptr;
        for (Section& child : section->children) {
            if (child.name == name) {
                next = &child;
                break;
            }
        }
        if (!next) {
            // Growing this list may move the sibling sections, so next is taken afterwards. The
            // section itself lives in its parent's list, which does not change here.
            section->children.push_back(Section{name, {}, {}});
            next = &section->children.back();
        }
        section = next;
        start = dot + 1;
    }
    // Keys are not compared with those already there, so the caller has to keep paths unique, as
    // bcfg_build does with its set.
    section->keys.push_back(Key{path.substr(last + 1), type, index});
    return true;
}

template <class T>
bool BcfgWriter::addTo(std::vector<T>& pool, const std::string& path, u16 type, const T& value) {
    // The index is the slot the value is about to take. The key goes in first, so a rejected path
    // leaves the pool unchanged.
    if (!add(path, type, static_cast<u32>(pool.size()))) {
        return false;
    }
    pool.push_back(value);
    return true;
}

bool BcfgWriter::addString(const std::string& path, const std::string& value) {
    // The type numbers 0 to 3 passed by these four methods must match the table numbers that build
    // writes.
    return addTo(strings_, path, 0, value);
}

bool BcfgWriter::addReal(const std::string& path, float value) {
    return addTo(reals_, path, 1, value);
}

bool BcfgWriter::addInteger(const std::string& path, s32 value) {
    return addTo(integers_, path, 2, value);
}

bool BcfgWriter::addBool(const std::string& path, bool value) {
    return addTo(bools_, path, 3, value);
}

// Writes depth first: the name, the child count, each child in full, then the key count and the
// keys.
bool BcfgWriter::writeSection(const Section& section, std::vector<u8>& out) const {
    if (!putText(out, section.name) || section.children.size() > maxField ||
        section.keys.size() > maxField) {
        return false;
    }
    appendU16(out, static_cast<u32>(section.children.size()));
    for (const Section& child : section.children) {
        if (!writeSection(child, out)) {
            return false;
        }
    }
    appendU16(out, static_cast<u32>(section.keys.size()));
    for (const Key& key : section.keys) {
        if (!putText(out, key.name) || key.index > maxField) {
            return false;
        }
        appendU16(out, key.type);
        appendU16(out, key.index);
    }
    return true;
}

bool BcfgWriter::build(std::vector<u8>& out) const {
    out = {'B', 'C', 'F', 'G', 0};
    out.reserve(64);
    appendU16(out, 1);
    const size_t sizes[] = {strings_.size(), reals_.size(), integers_.size(), bools_.size()};
    u32 tables = 0;
    for (size_t size : sizes) {
        if (size > maxField) {
            out.clear();
            return false;
        }
        // An empty pool is left out entirely, so it must not be counted either.
        tables += size > 0 ? 1 : 0;
    }
    appendU16(out, tables);
    if (!strings_.empty()) {
        appendU16(out, 0);
        appendU16(out, static_cast<u32>(strings_.size()));
        for (const std::string& text : strings_) {
            if (!putText(out, text)) {
                out.clear();
                return false;
            }
        }
    }
    if (!reals_.empty()) {
        appendU16(out, 1);
        appendU16(out, static_cast<u32>(reals_.size()));
        for (float value : reals_) {
            appendU32(out, std::bit_cast<u32>(value));
        }
    }
    if (!integers_.empty()) {
        appendU16(out, 2);
        appendU16(out, static_cast<u32>(integers_.size()));
        for (s32 value : integers_) {
            appendU32(out, static_cast<u32>(value));
        }
    }
    if (!bools_.empty()) {
        appendU16(out, 3);
        appendU16(out, static_cast<u32>(bools_.size()));
        for (bool value : bools_) {
            out.push_back(value ? 1 : 0);
        }
    }
    // Clearing on failure keeps a half-written hive from reaching the caller.
    if (!writeSection(root_, out)) {
        out.clear();
        return false;
    }
    return true;
}

bool BcfgWriter::save(const std::string& path) const {
    std::vector<u8> bytes;
    // Building comes before fopen, so a hive that cannot be built leaves an existing file
    // untouched.
    if (!build(bytes)) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that it runs even after a failed write; buffered data may fail to
    // reach the disk only at this point.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

}  // namespace kx::tools::cfg
