/*
 * Loads a particle effect from an XML or binary description and runs its emitters. Both readers
 * produce a list of settings records, which buildEmitters scales and turns into emitters owned by
 * the effect. The constructor fixes one of two modes: a free-standing effect is driven through
 * update and render, while one in a scene inserts its emitters there and ignores both calls.
 * Loading has to come before Start, because starting acts only on emitters that already exist. A
 * shared list of live effects allows pointers to a departing object or scene to be cleared.
 */
#include "engine/particles/particle_effect.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "core/streams/bif_stream.h"
#include "core/xml/xml_reader.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/world_object.h"
#include "engine/scene2d/scene_interface.h"

namespace kx::engine::particles {
namespace {

// Every live effect, so that objects and scenes that go can be forgotten. Never
// destroyed: objects with static storage may go after it would have.
std::vector<ParticleEffect*>& liveEffects() {
    static auto* effects = new std::vector<ParticleEffect*>();
    return *effects;
}

// Counts beyond the 16-bit field are held at its limits rather than wrapped.
s16 clampS16(s32 v) {
    // For example, 40000 becomes 32767, where a plain cast would turn it negative.
    return s16(
        std::clamp<s32>(v, std::numeric_limits<s16>::min(), std::numeric_limits<s16>::max()));
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A string of blanks only gives an empty result: b reaches e and the second loop does not run.
std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) {
        ++b;
    }
    while (e > b && isBlank(s[e - 1])) {
        --e;
    }
    return s.substr(b, e - b);
}

void setColor(u8 out[4], const xml::IXmlReader& r) {
    out[0] = u8(r.getAttributeAsInteger("r"));
    out[1] = u8(r.getAttributeAsInteger("g"));
    out[2] = u8(r.getAttributeAsInteger("b"));
    out[3] = u8(r.getAttributeAsInteger("a"));
}

using Field = std::function<void(ParticleEmitterSettings&, const xml::IXmlReader&)>;
using RealField = std::pair<const char*, float ParticleEmitterSettings::*>;

// An element whose attributes are reals, each into its own field.
Field reals(std::initializer_list<RealField> attributes) {
    // The attributes are copied into a vector because the array behind an initializer_list does
    // not outlive the call, while the returned function does.
    return [list = std::vector<RealField>(attributes)](ParticleEmitterSettings& s,
                                                       const xml::IXmlReader& r) {
        for (const auto& [attribute, field] : list) {
            s.*field = r.getAttributeAsReal(attribute);
        }
    };
}

// The child elements of "ParticleEmitter" and what each sets in its record.
const std::map<std::string, Field>& emitterFields() {
    using S = ParticleEmitterSettings;
    using R = xml::IXmlReader;
    // Built once and looked up by exact element name. A repeated element overwrites its fields,
    // except Animation, which adds another entry.
    static const std::map<std::string, Field> fields = {
        {"RenderGroup",
         [](S& s, const R& r) { s.renderGroup = s16(r.getAttributeAsInteger("value")); }},
        {"Texture", [](S& s, const R& r) { s.textureName = r.getAttribute("filename"); }},
        {"FrameAnimations",
         [](S& s, const R& r) { s.frameSize = s16(r.getAttributeAsInteger("framesize")); }},
        {"Animation",
         [](S& s, const R& r) {
             FrameAnimation a;
             a.start = s16(r.getAttributeAsInteger("start"));
             a.end = s16(r.getAttributeAsInteger("end"));
             const float fps = r.getAttributeAsReal("fps");
             // 25 frames per second gives 0.04 seconds per frame; zero or a negative rate gives 0
             // instead of a division by zero.
             a.frameTime = fps > 0.0f ? 1.0f / fps : 0.0f;
             const std::string& type = r.getAttribute("type");
             // An unknown or absent type means Loop.
             a.mode = type == "once"       ? FrameAnimation::Once
                      : type == "stretch"  ? FrameAnimation::Stretch
                      : type == "pingpong" ? FrameAnimation::PingPong
                                           : FrameAnimation::Loop;
             s.animations.push_back(a);
         }},
        {"EmissionRect",
         [](S& s, const R& r) {
             const float w = r.getAttributeAsReal("width");
             const float h = r.getAttributeAsReal("height");
             s.emissionShape = S::Rectangle;
             // The rectangle is centred on the emitter: a width of 100 gives -50 to 50.
             s.rectMinX = -w / 2;
             s.rectMaxX = w / 2;
             s.rectMinY = -h / 2;
             s.rectMaxY = h / 2;
         }},
        {"EmissionCircle",
         [](S& s, const R& r) {
             s.emissionShape = S::Circle;
             s.emissionRadius = r.getAttributeAsReal("radius");
         }},
        {"ExternalForce", reals({{"min_x", &S::forceMinX},
                                 {"max_x", &S::forceMaxX},
                                 {"min_y", &S::forceMinY},
                                 {"max_y", &S::forceMaxY}})},
        {"BlendMode",
         [](S& s, const R& r) { s.blendMode = r.getAttribute("type") == "add" ? 1 : 0; }},
        {"PreGeneration", reals({{"time", &S::preGenTime}, {"step", &S::preGenStep}})},
        {"Emission",
         [](S& s, const R& r) {
             s.emissionParticles = r.getAttributeAsReal("particles");
             s.emissionLifetime = r.getAttributeAsReal("lifetime");
             const std::string& type = r.getAttribute("type");
             // Any other type leaves the emission type the record started with.
             if (type == "burst") {
                 s.emissionType = S::Burst;
             } else if (type == "continuous") {
                 s.emissionType = S::Continuous;
             } else if (type == "timed") {
                 s.emissionType = S::Timed;
             }
         }},
        {"Velocity", reals({{"min_x", &S::velocityMinX},
                            {"max_x", &S::velocityMaxX},
                            {"min_y", &S::velocityMinY},
                            {"max_y", &S::velocityMaxY}})},
        {"ParticleLife", reals({{"min", &S::lifeMin}, {"max", &S::lifeMax}})},
        {"Size", reals({{"min_start", &S::sizeMinStart},
                        {"max_start", &S::sizeMaxStart},
                        {"min_end", &S::sizeMinEnd},
                        {"max_end", &S::sizeMaxEnd}})},
        {"Weight", reals({{"min_start", &S::weightMinStart},
                          {"max_start", &S::weightMaxStart},
                          {"min_end", &S::weightMinEnd},
                          {"max_end", &S::weightMaxEnd}})},
        {"Rotation", reals({{"min_start", &S::rotationMinStart},
                            {"max_start", &S::rotationMaxStart},
                            {"min_speed", &S::rotationMinSpeed},
                            {"max_speed", &S::rotationMaxSpeed}})},
        {"Frame",
         [](S& s, const R& r) {
             s.frameMinStart = s16(r.getAttributeAsInteger("min_start"));
             s.frameMaxStart = s16(r.getAttributeAsInteger("max_start"));
         }},
        {"Color", [](S& s, const R& r) { s.colorEnabled = r.getAttribute("enable") == "true"; }},
        {"MinStartColor", [](S& s, const R& r) { setColor(s.minStartColor, r); }},
        {"MaxStartColor", [](S& s, const R& r) { setColor(s.maxStartColor, r); }},
        {"MinEndColor", [](S& s, const R& r) { setColor(s.minEndColor, r); }},
        {"MaxEndColor", [](S& s, const R& r) { setColor(s.maxEndColor, r); }},
        {"Fade", reals({{"in", &S::fadeIn}, {"out", &S::fadeOut}})},
    };
    return fields;
}

// Reads one value of the given type. Each version starts from zero, so a read that stores nothing
// yields zero; callers test the stream itself for failure.
template <typename T>
T readAs(streams::BIStream& in);

template <>
u8 readAs<u8>(streams::BIStream& in) {
    u8 v = 0;
    in.readU8(v);
    return v;
}
template <>
u16 readAs<u16>(streams::BIStream& in) {
    u16 v = 0;
    in.readU16(v);
    return v;
}
template <>
s32 readAs<s32>(streams::BIStream& in) {
    s32 v = 0;
    in.readS32(v);
    return v;
}
template <>
float readAs<float>(streams::BIStream& in) {
    float v = 0.0f;
    in.readReal(v);
    return v;
}

// A 16-bit length comes first, then that many bytes without a terminator. The string has its full
// length even if the read falls short, so the result counts only while the stream is good.
std::string readString(streams::BIStream& in) {
    const u16 length = readAs<u16>(in);
    std::string s(length, '\0');
    if (length > 0) {
        in.read(s.data(), length);
    }
    return s;
}

// Values are read in the order listed, so each list mirrors the file layout; reordering one sends
// values to the wrong fields.
void readFloats(streams::BIStream& in, std::initializer_list<float*> fields) {
    for (float* f : fields) {
        *f = readAs<float>(in);
    }
}

// One emitter record of the binary form, from the settings defaults.
ParticleEmitterSettings readRecord(streams::BIStream& in) {
    ParticleEmitterSettings s;
    // Held at the limit of the 16-bit field, like the XML form.
    s.maxParticles = clampS16(readAs<u16>(in));
    readFloats(in, {&s.offsetX, &s.offsetY});
    // Read unsigned and then reinterpreted, so 65535 becomes -1, the group an XML emitter has
    // until a RenderGroup element changes it.
    s.renderGroup = s16(readAs<u16>(in));
    s.textureName = readString(in);
    s.frameSize = s16(readAs<u16>(in));
    const u16 animationCount = readAs<u16>(in);
    // Testing the stream ends the loop early when the file is cut off, whatever count was read.
    for (u32 i = 0; i < animationCount && in.good(); ++i) {
        FrameAnimation a;
        a.start = s16(readAs<u16>(in));
        a.end = s16(readAs<u16>(in));
        // The binary form holds the time per frame itself, not a rate as in the XML.
        a.frameTime = readAs<float>(in);
        a.mode = s32(readAs<u8>(in));
        s.animations.push_back(a);
    }
    s.emissionShape = s32(readAs<u8>(in));
    // The shape decides how many bytes follow: two floats for a rectangle, one for any other
    // value.
    if (s.emissionShape == ParticleEmitterSettings::Rectangle) {
        // Half extents: a stored 50 gives -50 to 50, the same as an XML width of 100.
        readFloats(in, {&s.rectMaxX, &s.rectMaxY});
        s.rectMinX = -s.rectMaxX;
        s.rectMinY = -s.rectMaxY;
    } else {
        s.emissionRadius = readAs<float>(in);
    }
    readFloats(in, {&s.forceMinX, &s.forceMaxX, &s.forceMinY, &s.forceMaxY});
    s.blendMode = s32(readAs<u8>(in));
    readFloats(in, {&s.preGenTime, &s.preGenStep, &s.emissionParticles});
    s.emissionType = s32(readAs<u8>(in));
    readFloats(in, {&s.emissionLifetime, &s.velocityMinX, &s.velocityMaxX, &s.velocityMinY,
                    &s.velocityMaxY, &s.lifeMin, &s.lifeMax, &s.sizeMinStart, &s.sizeMaxStart,
                    &s.sizeMinEnd, &s.sizeMaxEnd, &s.weightMinStart, &s.weightMaxStart,
                    &s.weightMinEnd, &s.weightMaxEnd, &s.rotationMinStart, &s.rotationMaxStart,
                    &s.rotationMinSpeed, &s.rotationMaxSpeed});
    s.frameMinStart = s16(readAs<u16>(in));
    s.frameMaxStart = s16(readAs<u16>(in));
    s.colorEnabled = readAs<u8>(in) != 0;
    // The colours and fade times are in the file only when the flag is set; reading them
    // regardless would consume the start of the next record.
    if (s.colorEnabled) {
        for (u8* c : {s.minStartColor, s.maxStartColor, s.minEndColor, s.maxEndColor}) {
            in.read(c, 4);
        }
        readFloats(in, {&s.fadeIn, &s.fadeOut});
    }
    return s;
}

void setBudget(const std::string& name, s32 count) {
    // Without a manager the budget is dropped and loading carries on.
    if (ParticleEffectManager* m = ParticleEffectManager::instance) {
        m->setBudget(name, count);
    }
}

}  // namespace

// The followed object is not owned. Registering here is what lets forgetFollowed clear the pointer
// later.
ParticleEffect::ParticleEffect(WorldObject* f, u32 mask) : followed(f), groupMask(mask) {
    liveEffects().push_back(this);
}

// inScene is separate from the scene pointer, so update and render stay idle even after
// forgetScene has cleared that pointer.
ParticleEffect::ParticleEffect(scene2d::SceneInterface* s, s32 tag, u32 mask)
    : sceneTag(tag), scene(s), inScene(true), groupMask(mask) {
    liveEffects().push_back(this);
}

ParticleEffect::~ParticleEffect() {
    // Done first because it also takes the emitters out of the scene, if there still is one.
    destroyEmitters();
    auto& live = liveEffects();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Has to run before the object is gone, since update calls it through this pointer. Afterwards the
// emitters keep the last origin they were given.
void ParticleEffect::forgetFollowed(const WorldObject* object) {
    for (ParticleEffect* e : liveEffects()) {
        if (e->followed == object) {
            e->followed = nullptr;
        }
    }
}

// Once the pointer is cleared, destroying the emitters just deletes them without calling the
// scene.
void ParticleEffect::forgetScene(const scene2d::SceneInterface* s) {
    for (ParticleEffect* e : liveEffects()) {
        if (e->scene == s) {
            e->scene = nullptr;
        }
    }
}

bool ParticleEffect::load(const std::string& path, float s) {
    // Set before reading because buildEmitters applies it; a later Reload uses the same value.
    scale = s;
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".xml") == 0) {
        // "fire.xml" is tried as "fire.trigger" first, the dot being kept by dropping only three
        // characters. If that load fails, the XML is read.
        if (loadBinary(path.substr(0, path.size() - 3) + "trigger")) {
            return true;
        }
        return loadXml(path);
    }
    return loadBinary(path);
}

bool ParticleEffect::loadXml(const std::string& path) {
    // Stored before opening, so that Reload can try the same path again even if this attempt
    // fails.
    fileName = path;
    xml::XmlFileReader reader;
    if (!reader.open(path, 0)) {
        return false;
    }
    std::vector<ParticleEmitterSettings> records;
    size_t ended = 0;  // "ParticleEmitter" end tags so far: the record children fill
    const auto& fields = emitterFields();
    // Trace for two emitters: the first start tag makes one record with ended at 0, so children
    // fill records[0]. Its end tag raises ended to 1, which equals the record count, so elements
    // between the emitters are ignored. The second start tag then opens records[1].
    while (reader.read()) {
        if (reader.getNodeType() == xml::EndElement) {
            // XML allows blanks between the name and the closing bracket of an end tag, hence the
            // trimming.
            if (trimmed(reader.getName()) == "ParticleEmitter") {
                ++ended;
            }
            continue;
        }
        if (reader.getNodeType() != xml::Element) {
            continue;
        }
        std::string element = reader.getName();
        bool selfClosing = reader.isEmptyElement();
        // "<Name/>" without attributes reaches us with the slash in the name.
        if (!element.empty() && element.back() == '/') {
            element.pop_back();
            selfClosing = true;
        }
        if (element == "GameEvent") {
            name = reader.getAttribute("name");
            if (!reader.getAttribute("max_particles").empty()) {
                setBudget(name, reader.getAttributeAsInteger("max_particles"));
            }
        } else if (element == "ParticleEmitter") {
            // Starts from zeroed(), whereas the binary reader starts from the default settings.
            ParticleEmitterSettings s = ParticleEmitterSettings::zeroed();
            s.maxParticles = clampS16(reader.getAttributeAsInteger("max_particles"));
            s.offsetX = reader.getAttributeAsReal("x");
            // The sign of y is flipped here, so y="10" is stored as -10; the binary form's offset
            // is taken as it is.
            s.offsetY = -reader.getAttributeAsReal("y");
            s.renderGroup = -1;
            records.push_back(std::move(s));
            // No end tag follows, so the element closes its record itself.
            if (selfClosing) {
                ++ended;
            }
        } else if (const auto it = fields.find(element); it != fields.end()) {
            // Outside an open emitter there is no record to fill.
            if (ended < records.size()) {
                it->second(records[ended], reader);
            }
        }
    }
    // A named GameEvent is required. Failing here leaves the current emitters alone, since only
    // buildEmitters replaces them.
    if (name.empty()) {
        return false;
    }
    return buildEmitters(records);
}

bool ParticleEffect::loadBinary(const std::string& path) {
    streams::BIFStream in(path, 0);
    if (!in.good()) {
        return false;
    }
    // Kept in a local until the whole file has been read, so a failed binary load changes neither
    // the name nor the budget before the XML is tried.
    const std::string readName = readString(in);
    const s32 budget = readAs<s32>(in);
    const u16 count = readAs<u16>(in);
    std::vector<ParticleEmitterSettings> records;
    for (u32 i = 0; i < count && in.good(); ++i) {
        records.push_back(readRecord(in));
    }
    // An empty or cut-off file is a failed load, so that the XML form is read.
    if (!in.good()) {
        return false;
    }
    name = readName;
    // -1 means that the file sets no budget.
    if (budget != -1) {
        setBudget(name, budget);
    }
    return buildEmitters(records);
}

// Replaces all current emitters. The records are scaled in place, so the same list must not be
// passed in twice.
bool ParticleEffect::buildEmitters(std::vector<ParticleEmitterSettings>& records) {
    destroyEmitters();
    for (ParticleEmitterSettings& s : records) {
        // Records without room for a particle produce no emitter, so there can be fewer emitters
        // than records.
        if (s.maxParticles <= 0) {
            continue;
        }
        scaleSettings(s);
        auto* e = new ParticleEmitter(name);
        if (!e->setup(s)) {
            // Not yet in the list, so it has to be deleted here. Emitters built before it stay in
            // the list and are freed by destroyEmitters.
            delete e;
            return false;
        }
        emitters.push_back(e);
    }
    return true;
}

// Scales offsets, velocities, sizes, forces and the emission rectangle; times, counts, weights and
// angles keep their values. With a scale of 2, an offset of 10 becomes 20.
void ParticleEffect::scaleSettings(ParticleEmitterSettings& s) const {
    for (float* f : {&s.offsetX, &s.offsetY, &s.velocityMinX, &s.velocityMaxX, &s.velocityMinY,
                     &s.velocityMaxY, &s.sizeMinStart, &s.sizeMaxStart, &s.sizeMinEnd,
                     &s.sizeMaxEnd, &s.forceMinX, &s.forceMaxX, &s.forceMinY, &s.forceMaxY,
                     &s.rectMinX, &s.rectMaxX, &s.rectMinY, &s.rectMaxY}) {
        *f *= scale;
    }
    // Turns red, green, blue, alpha into blue, green, red, alpha. A second pass would undo it, so
    // this must run once per record.
    for (u8* c : {s.minStartColor, s.maxStartColor, s.minEndColor, s.maxEndColor}) {
        std::swap(c[0], c[2]);
    }
}

void ParticleEffect::destroyEmitters() {
    for (ParticleEmitter* e : emitters) {
        if (scene != nullptr) {
            // Removed before the delete, so the scene is not left holding a pointer to a freed
            // emitter.
            scene->remove(e);
        }
        delete e;
    }
    emitters.clear();
}

void ParticleEffect::startEmitters() {
    for (ParticleEmitter* e : emitters) {
        // Every start inserts again (the scene keeps duplicates); kill and
        // destruction remove every listing.
        if (scene != nullptr) {
            scene->insert(e);
        }
        e->restart();
    }
}

void ParticleEffect::setState(s32 state) {
    switch (state) {
        case Start:
            active = true;
            startEmitters();
            break;
        case StopEmitting:
            // Living particles run out their time. active is not touched here; for a free-standing
            // effect, update clears it when the last particle is gone.
            for (ParticleEmitter* e : emitters) {
                e->emitting = false;
            }
            break;
        case Kill:
            active = false;
            for (ParticleEmitter* e : emitters) {
                // Unlike StopEmitting, this ends the effect at once and takes its emitters out of
                // the scene.
                e->kill();
                if (scene != nullptr) {
                    scene->remove(e);
                }
            }
            break;
        case Reload:
            // The old emitters go first, so if the file cannot be read the effect is left with
            // none. Only the XML form is read here, not the binary one.
            destroyEmitters();
            loadXml(fileName);
            // The rebuilt emitters are new objects that the scene does not know yet, so a running
            // effect has to be started again.
            if (active) {
                startEmitters();
            }
            break;
        default: break;
    }
}

void ParticleEffect::update(float dt) {
    // For an effect in a scene, active stays as setState left it.
    if (inScene) {
        return;
    }
    math::Vector3 followedAt;
    if (followed != nullptr) {
        followedAt = followed->getPosition();
    }
    bool running = false;
    for (ParticleEmitter* e : emitters) {
        if (followed != nullptr) {
            // Only x and y follow the object; z is set to 0. This overrides any origin given
            // through setPosition.
            e->origin = math::Vector3(followedAt.x, followedAt.y, 0.0f);
        }
        e->update(dt);
        // Checked after the emitter's update, so an effect whose last particle dies in this step
        // becomes inactive in the same call. An effect without emitters becomes inactive too.
        running = running || e->emitting || e->getParticleCount() > 0;
    }
    active = running;
}

void ParticleEffect::render(s32 group) {
    if (inScene) {
        return;
    }
    for (ParticleEmitter* e : emitters) {
        // -1 draws all emitters. Any other group needs an exact match, so an emitter whose own
        // group is -1 is drawn only by a call with -1.
        if (group == -1 || e->getRenderGroup() == group) {
            e->render();
        }
    }
}

void ParticleEffect::setPosition(float x, float y, float z) {
    setPosition(math::Vector3(x, y, z));
}

// Reaches only the emitters that exist now, so it has to be repeated after a load or Reload.
void ParticleEffect::setPosition(const math::Vector3& p) {
    for (ParticleEmitter* e : emitters) {
        e->origin = p;
    }
}

// As with setPosition, emitters created later do not receive this depth.
void ParticleEffect::setDepth(float z) {
    for (ParticleEmitter* e : emitters) {
        e->setDepth(z);
    }
}

}  // namespace kx::engine::particles
