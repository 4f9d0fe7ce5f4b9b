/*
 * Owns lists of animations, advances them together and combines their results into one matrix or
 * one colour. Both collections load and save as XML or as a binary record, sharing the templates
 * at the top for the loops and file handling. A binary load clears the list, reads a header that
 * leaves the entry count in expected_, and then reads that many entries. An XML load sets the
 * flags first and then passes each child through add, which applies them. The order of position
 * animations matters to the matrix, which is why that collection can sort itself.
 */
#include "engine/anim2d/animation_collection_2d.h"

#include <algorithm>

#include "core/code/error_status.h"
#include "core/code/vector_utils.h"
#include "core/fs/fs.h"
#include "core/str/convert.h"
#include "core/xml/xml_document.h"
#include "core/xml/xml_node.h"

namespace kx::engine::anim2d {

namespace {

// The smallest record a collection entry can hold: the type byte and a rotation or
// scale. Counts from a file never reserve more entries than its bytes could hold.
constexpr u32 kSmallestPositionEntry = 1 + ScalarAnimation2D::kRecordSize;

// Only a missing or empty attribute gives the absent value; text that does not parse counts as
// false, even where absent means true. The error stays in the local status.
bool flagAttribute(const XmlNode* element, const char* name, bool absent) {
    const std::string& text = element->getAttribute(name);
    if (text.empty()) {
        return absent;
    }
    code::ErrorStatus status;
    const bool value = str::parseBool(text, &status);
    return status.hasError() ? false : value;
}

// High byte first: bytes 01 2C give 300. putU16 is the inverse.
u16 getU16(const u8* bytes) {
    return static_cast<u16>((bytes[0] << 8) | bytes[1]);
}

void putU16(u8* bytes, u16 value) {
    bytes[0] = static_cast<u8>(value >> 8);
    bytes[1] = static_cast<u8>(value);
}

// The collection is serialized completely before the one write, so a refused collection puts
// nothing in the file.
template <typename Collection>
bool writeCollectionToFile(const Collection& collection, const std::shared_ptr<fs::File>& file) {
    if (!file) {
        return false;
    }
    const u32 size = collection.getSerializedSize();
    std::vector<u8> bytes(size);
    u8* cursor = bytes.data();
    u32 remaining = size;
    if (!collection.writeToBuffer(cursor, remaining)) {
        return false;
    }
    return file->write(bytes.data(), size) == size;
}

// Clears the collection and reads its header from the start of the file.
template <typename Collection>
bool readHeaderFromFile(Collection& collection, const std::shared_ptr<fs::File>& file) {
    // Clearing here, before readHeader does it again, also leaves the collection empty when the
    // file is null or too short for a header.
    collection.clear();
    u8 header[Collection::kHeaderSize];
    if (!file || file->read(header, Collection::kHeaderSize) != Collection::kHeaderSize) {
        return false;
    }
    // The header is parsed from a local copy, while the file itself is now positioned at the first
    // entry for the caller to continue.
    const u8* cursor = header;
    u32 remaining = Collection::kHeaderSize;
    return collection.readHeader(cursor, remaining);
}

u32 bytesLeft(fs::File& file) {
    // The min keeps the subtraction from wrapping when the position lies past the end: length 10
    // and position 12 give 0.
    return file.getLength() - std::min(file.getLength(), file.getPosition());
}

// Appends count entries: make() gives the next one (null for an unknown type),
// read() fills it. False at the first that fails; the caller clears what was read.
template <typename Animation, typename Make, typename Read>
bool readEntries(std::vector<Animation*>& animations, u16 count, Make make, Read read) {
    for (u16 i = 0; i < count; ++i) {
        Animation* animation = make();
        if (animation == nullptr) {
            return false;
        }
        // Until it is pushed, the new animation belongs to this loop, so it is deleted here; the
        // caller's clear cannot reach it.
        if (!read(*animation)) {
            delete animation;
            return false;
        }
        animations.push_back(animation);
    }
    return true;
}

// Adds an animation for each child element. An unknown name (make() gives null)
// stops the load with what was read so far; a child that fails to load clears all.
template <typename Collection, typename Make>
bool loadChildren(Collection& collection, const XmlNode* element, Make make) {
    for (const XmlNode* child = element->getChild(); child; child = child->getSibling()) {
        auto* animation = make(child->getName());
        if (animation == nullptr) {
            return false;
        }
        // The failing child is not in the collection yet and has to be deleted separately before
        // clear removes the others.
        if (!animation->loadXml(child)) {
            delete animation;
            collection.clear();
            return false;
        }
        // add sorts and starts according to the collection's flags, so both must be set before
        // this loop runs.
        collection.add(animation);
    }
    return true;
}

template <typename Animation, typename Name>
bool saveChildren(XmlNode* element, const std::vector<Animation*>& animations, Name name) {
    for (const Animation* a : animations) {
        // The node joins the element only once its animation has saved; on failure it is destroyed
        // with the unique_ptr, while children added earlier remain.
        auto node = std::make_unique<XmlNode>(name(a));
        if (!a->saveXml(node.get())) {
            return false;
        }
        element->addChild(std::move(node));
    }
    return true;
}

// call must not add or remove animations, since that would invalidate the loop's iterators.
template <typename Animation, typename Call>
void forEach(const std::vector<Animation*>& animations, Call call) {
    for (Animation* a : animations) {
        call(*a);
    }
}

}  // namespace

bool readByteFromFile(std::shared_ptr<fs::File> file, u8* out) {
    if (!file || out == nullptr) {
        return false;
    }
    return file->read(out, 1) == 1;
}

// --- AnimationCollection2D ----------------------------------------------------

AnimationCollection2D::~AnimationCollection2D() {
    // The collection owns what it holds, so a pointer given to add must come from new and must not
    // be deleted elsewhere.
    code::deleteAllAndClear(animations_);
}

// Orders by type number and keeps the insertion order within a type, because swapping two
// animations of one type could still change the product in getMatrix. Types 2, 1, 2 become 1, 2, 2
// with the two 2s in their old order.
void AnimationCollection2D::sort() {
    std::stable_sort(animations_.begin(), animations_.end(),
                     [](const PositionAnimation2D* a, const PositionAnimation2D* b) {
                         return a->getType() < b->getType();
                     });
}

// Takes ownership; null is ignored. In a suspended collection the animation waits for startAll.
void AnimationCollection2D::add(PositionAnimation2D* animation) {
    if (animation == nullptr) {
        return;
    }
    animations_.push_back(animation);
    if (autosort_) {
        sort();
    }
    if (!suspended_) {
        animation->start();
    }
}

// The autosort and suspended flags survive a clear; only the entries and the expected count go.
void AnimationCollection2D::clear() {
    code::deleteAllAndClear(animations_);
    expected_ = 0;
}

// Switching on sorts what is already there; switching off keeps the present order, as the earlier
// one is not remembered.
void AnimationCollection2D::setAutosort(bool value) {
    if (value == autosort_) {
        return;
    }
    autosort_ = value;
    if (autosort_) {
        sort();
    }
}

void AnimationCollection2D::update(float dt) {
    forEach(animations_, [dt](Animation2D& a) { a.update(dt); });
}

// Animations that are already running are unaffected, because start returns early for them.
void AnimationCollection2D::startAll() {
    forEach(animations_, [](Animation2D& a) { a.start(); });
}

void AnimationCollection2D::stopAll() {
    forEach(animations_, [](Animation2D& a) { a.stop(); });
}

void AnimationCollection2D::pauseAll() {
    forEach(animations_, [](Animation2D& a) { a.pause(); });
}

void AnimationCollection2D::resumeAll() {
    forEach(animations_, [](Animation2D& a) { a.resume(); });
}

void AnimationCollection2D::resetAll() {
    forEach(animations_, [](Animation2D& a) { a.reset(); });
}

// Each later animation is multiplied on the left: for a list A, B the result is B times (A times
// the initial matrix). An empty list returns the default matrix.
math::Matrix44 AnimationCollection2D::getMatrix() const {
    math::Matrix44 m;
    for (const PositionAnimation2D* a : animations_) {
        m = math::Matrix44::multiply(a->getTransform(), m);
    }
    return m;
}

// False for an empty list, as is hasRotation.
bool AnimationCollection2D::changesDepth() const {
    return std::any_of(animations_.begin(), animations_.end(),
                       [](const PositionAnimation2D* a) { return a->changesDepth(); });
}

bool AnimationCollection2D::hasRotation() const {
    return std::any_of(animations_.begin(), animations_.end(),
                       [](const PositionAnimation2D* a) { return a->isRotation(); });
}

bool AnimationCollection2D::loadXml(const XmlNode* element) {
    // Old entries go first, so a null element also leaves the collection empty.
    clear();
    if (element == nullptr) {
        return false;
    }
    // A missing autosort attribute switches sorting on, whatever the flag was before.
    if (element->getAttribute("autosort").empty()) {
        autosort_ = true;
        sort();
    } else {
        setAutosort(flagAttribute(element, "autosort", true));
    }
    // Read before the children because add checks the flag to decide whether to start each one.
    suspended_ = flagAttribute(element, "suspended", false);
    return loadChildren(*this, element,
                        [](const std::string& name) { return createAnimation2D(name); });
}

bool AnimationCollection2D::saveXml(XmlNode* element) const {
    if (element == nullptr) {
        return false;
    }
    // Both flags are written even when they equal the defaults, so a reload does not depend on
    // what an absent attribute means.
    element->setAttribute("autosort", boolToString(autosort_));
    element->setAttribute("suspended", boolToString(suspended_));
    return saveChildren(element, animations_,
                        [](const PositionAnimation2D* a) { return getAnimation2DTypeName(a); });
}

// Each entry is a type byte and the animation's own record. The size is asked of each one because
// it can differ by type.
u32 AnimationCollection2D::getSerializedSize() const {
    u32 size = kHeaderSize;
    for (const PositionAnimation2D* a : animations_) {
        size += 1 + a->getRecordSize();
    }
    return size;
}

bool AnimationCollection2D::writeToBuffer(u8*& cursor, u32& remaining) const {
    // Checking the full size up front means a buffer that is too small is left untouched. The
    // count field has two bytes, hence the limit of 65535 entries.
    if (cursor == nullptr || remaining < getSerializedSize() || animations_.size() > 0xFFFF) {
        return false;
    }
    // readHeader accepts only 1 and 0 in the first two bytes. The flags follow, and then the count
    // at offset 4.
    cursor[0] = 1;
    cursor[1] = 0;
    cursor[2] = autosort_ ? 1 : 0;
    cursor[3] = suspended_ ? 1 : 0;
    putU16(cursor + 4, static_cast<u16>(animations_.size()));
    cursor += kHeaderSize;
    remaining -= kHeaderSize;
    for (const PositionAnimation2D* a : animations_) {
        *cursor++ = getAnimation2DType(a);
        // remaining has to shrink along with the cursor, since the animation checks it before
        // writing its record.
        --remaining;
        if (!a->writeToBuffer(cursor, remaining)) {
            return false;
        }
    }
    return true;
}

bool AnimationCollection2D::writeToFile(const std::shared_ptr<fs::File>& file) const {
    return writeCollectionToFile(*this, file);
}

// The flags change only after the header is accepted. expected_ holds the count for the read
// function that called this.
bool AnimationCollection2D::readHeader(const u8*& cursor, u32& remaining) {
    clear();
    if (cursor == nullptr || remaining < kHeaderSize || cursor[0] != 1 || cursor[1] != 0) {
        return false;
    }
    autosort_ = cursor[2] != 0;
    suspended_ = cursor[3] != 0;
    expected_ = getU16(cursor + 4);
    cursor += kHeaderSize;
    remaining -= kHeaderSize;
    return true;
}

bool AnimationCollection2D::readFromBuffer(const u8*& cursor, u32& remaining) {
    if (!readHeader(cursor, remaining)) {
        return false;
    }
    const u16 count = expected_;
    animations_.reserve(std::min<u32>(count, remaining / kSmallestPositionEntry));
    const bool read = readEntries(
        animations_, count,
        [&]() -> PositionAnimation2D* {
            // The type byte is looked at only when one is left, and consumed only when its type is
            // known. Either failure gives null, which makes readEntries stop.
            PositionAnimation2D* animation =
                remaining > 0 ? createAnimation2DByType(*cursor) : nullptr;
            if (animation != nullptr) {
                ++cursor;
                --remaining;
            }
            return animation;
        },
        [&](PositionAnimation2D& a) { return a.readFromBuffer(cursor, remaining); });
    // Loading is all or nothing: entries read before the failure are deleted too. The cursor is
    // not moved back.
    if (!read) {
        clear();
        return false;
    }
    // Starting waits until all entries are in, so a failed read does not start any of them. The
    // entries stay in their stored order.
    if (!suspended_) {
        startAll();
    }
    return true;
}

bool AnimationCollection2D::readFromFile(const std::shared_ptr<fs::File>& file) {
    if (!readHeaderFromFile(*this, file)) {
        return false;
    }
    const u16 count = expected_;
    // This only limits the reservation; a file with fewer entries than its count says fails later,
    // at the entry that cannot be read.
    animations_.reserve(std::min<u32>(count, bytesLeft(*file) / kSmallestPositionEntry));
    const bool read = readEntries(
        animations_, count,
        [&]() -> PositionAnimation2D* {
            // The type byte is read separately because it decides which class, and so how many
            // bytes, the following record has.
            u8 type = 0;
            return readByteFromFile(file, &type) ? createAnimation2DByType(type) : nullptr;
        },
        [&](PositionAnimation2D& a) { return a.readFromFile(file); });
    if (!read) {
        clear();
    }
    return read;
}

// --- ColorAnimationCollection2D -----------------------------------------------

ColorAnimationCollection2D::~ColorAnimationCollection2D() {
    code::deleteAllAndClear(animations_);
}

// Needs no sorting, since the offsets are added up and their order matters at most for rounding.
void ColorAnimationCollection2D::add(ColorAnimation2D* animation) {
    if (animation == nullptr) {
        return;
    }
    animations_.push_back(animation);
    if (!suspended_) {
        animation->start();
    }
}

void ColorAnimationCollection2D::clear() {
    code::deleteAllAndClear(animations_);
    expected_ = 0;
}

void ColorAnimationCollection2D::update(float dt) {
    forEach(animations_, [dt](Animation2D& a) { a.update(dt); });
}

void ColorAnimationCollection2D::startAll() {
    forEach(animations_, [](Animation2D& a) { a.start(); });
}

void ColorAnimationCollection2D::stopAll() {
    forEach(animations_, [](Animation2D& a) { a.stop(); });
}

void ColorAnimationCollection2D::pauseAll() {
    forEach(animations_, [](Animation2D& a) { a.pause(); });
}

void ColorAnimationCollection2D::resumeAll() {
    forEach(animations_, [](Animation2D& a) { a.resume(); });
}

void ColorAnimationCollection2D::resetAll() {
    forEach(animations_, [](Animation2D& a) { a.reset(); });
}

math::ColorRGBA ColorAnimationCollection2D::getColor(const math::ColorRGBA& base) const {
    // With no animations the base passes through without any float conversion.
    if (animations_.empty()) {
        return base;
    }
    // Offsets are summed before clamping, so 0.75 and -0.5 combine to 0.25 even where the first
    // alone would go past 255. Stopped animations contribute as well.
    ColorOffset sum;
    for (const ColorAnimation2D* a : animations_) {
        const ColorOffset c = a->getColor();
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        sum.a += c.a;
    }
    auto component = [](u8 baseValue, float offset) -> u8 {
        // An offset of 1 is the full 255 steps: base 100 with 0.5 gives 227.5, which the cast cuts
        // to 227, and base 200 gives 327.5, clamped to 255. The clamp must come before the cast,
        // because converting a float outside the range of u8 is undefined.
        float c = static_cast<float>(baseValue) + offset * 255.0f;
        // Written so that a NaN offset also ends at 0.
        if (!(c >= 0.0f)) {
            c = 0.0f;
        } else if (c > 255.0f) {
            c = 255.0f;
        }
        return static_cast<u8>(c);
    };
    return {component(base.r, sum.r), component(base.g, sum.g), component(base.b, sum.b),
            component(base.a, sum.a)};
}

bool ColorAnimationCollection2D::loadXml(const XmlNode* element) {
    clear();
    if (element == nullptr) {
        return false;
    }
    suspended_ = flagAttribute(element, "suspended", false);
    // The child's name is ignored and make does not return null, so here a child can stop the load
    // only by failing its own loadXml, which clears the list.
    return loadChildren(*this, element, [](const std::string&) { return new ColorAnimation2D; });
}

bool ColorAnimationCollection2D::saveXml(XmlNode* element) const {
    if (element == nullptr) {
        return false;
    }
    element->setAttribute("suspended", boolToString(suspended_));
    return saveChildren(element, animations_, [](const ColorAnimation2D*) { return "color"; });
}

// Colour entries have one fixed size and no type byte, so a product is enough.
u32 ColorAnimationCollection2D::getSerializedSize() const {
    return kHeaderSize + static_cast<u32>(animations_.size()) * ColorAnimation2D::kRecordSize;
}

bool ColorAnimationCollection2D::writeToBuffer(u8*& cursor, u32& remaining) const {
    if (cursor == nullptr || remaining < getSerializedSize() || animations_.size() > 0xFFFF) {
        return false;
    }
    // One byte shorter than the position header because there is no autosort flag; the count
    // therefore sits at offset 3.
    cursor[0] = 1;
    cursor[1] = 0;
    cursor[2] = suspended_ ? 1 : 0;
    putU16(cursor + 3, static_cast<u16>(animations_.size()));
    cursor += kHeaderSize;
    remaining -= kHeaderSize;
    for (const ColorAnimation2D* a : animations_) {
        if (!a->writeToBuffer(cursor, remaining)) {
            return false;
        }
    }
    return true;
}

bool ColorAnimationCollection2D::writeToFile(const std::shared_ptr<fs::File>& file) const {
    return writeCollectionToFile(*this, file);
}

bool ColorAnimationCollection2D::readHeader(const u8*& cursor, u32& remaining) {
    clear();
    if (cursor == nullptr || remaining < kHeaderSize || cursor[0] != 1 || cursor[1] != 0) {
        return false;
    }
    suspended_ = cursor[2] != 0;
    expected_ = getU16(cursor + 3);
    cursor += kHeaderSize;
    remaining -= kHeaderSize;
    return true;
}

bool ColorAnimationCollection2D::readFromBuffer(const u8*& cursor, u32& remaining) {
    if (!readHeader(cursor, remaining)) {
        return false;
    }
    const u16 count = expected_;
    // With fixed-size records a count too large for the buffer can be refused before anything is
    // allocated. The position collection cannot do this exactly, as its entries vary in size.
    if (remaining / ColorAnimation2D::kRecordSize < count) {
        clear();
        return false;
    }
    animations_.reserve(count);
    if (!readEntries(
            animations_, count, [] { return new ColorAnimation2D; },
            [&](ColorAnimation2D& a) { return a.readFromBuffer(cursor, remaining); })) {
        clear();
        return false;
    }
    if (!suspended_) {
        startAll();
    }
    return true;
}

bool ColorAnimationCollection2D::readFromFile(const std::shared_ptr<fs::File>& file) {
    if (!readHeaderFromFile(*this, file)) {
        return false;
    }
    const u16 count = expected_;
    // From a file the count is not refused in advance; the reservation is capped and a missing
    // record shows up as a failed read.
    animations_.reserve(std::min<u32>(count, bytesLeft(*file) / ColorAnimation2D::kRecordSize));
    const bool read = readEntries(
        animations_, count, [] { return new ColorAnimation2D; },
        [&](ColorAnimation2D& a) { return a.readFromFile(file); });
    // As with the buffer form, a partial list is not kept.
    if (!read) {
        clear();
    }
    return read;
}

// --- loading ----------------------------------------------------------------

AnimationCollection2D* loadAnimationCollection2D(const std::string& basePath, bool* loaded) {
    // The caller owns the result, which is returned even when loading fails; loaded may be null if
    // the outcome does not matter.
    auto* collection = new AnimationCollection2D;
    bool ok = false;
    const std::string binary = basePath + ".2dab";
    // The binary form wins when it exists. If it then fails to read, the XML form is not tried.
    if (fs::fileExists(binary, 0)) {
        ok = collection->readFromFile(fs::open(binary, fs::openmode::read, 0));
    } else {
        xml::XmlDocument document(basePath + ".2dax", 0);
        // A null root gives false and an empty collection. After an unknown element name ok is
        // false too, but the children read before it remain.
        ok = collection->loadXml(document.getRoot());
    }
    if (loaded) {
        *loaded = ok;
    }
    return collection;
}

}  // namespace kx::engine::anim2d
