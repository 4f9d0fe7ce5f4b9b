/*
 * Loads a scenery from XML into two scenes, background and foreground, and draws each shifted by
 * origin, the middle of the given area. Both scenes are filled the same way, with textured planes
 * and particle effects whose positions are scaled by factor. The owner calls load, then update and
 * the two render methods each frame. Planes belong to their scene, while particle effects are made
 * and destroyed through the particle manager.
 */
#include "game/shoebox/shoebox.h"

#include "core/code/error_status.h"
#include "core/math/matrix44.h"
#include "core/xml/xml_document.h"
#include "core/xml/xml_node.h"
#include "core/xml/xml_value_readers.h"
#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "engine/scene2d/plane_scene.h"
#include "engine/scene2d/world_scene.h"
#include "game/paths/paths.h"
#include "game/res/resources.h"

namespace pollimo::shoebox {

using kx::engine::particles::ParticleEffectManager;
using kx::engine::scene2d::PlaneScene;
using kx::engine::scene2d::WorldScene;
using kx::math::ColorRGBA;
using kx::xml::XmlNode;

namespace {

// A number attribute, or the fallback when it is missing or does not parse.
float real(const XmlNode& node, const char* name, float fallback) {
    kx::code::ErrorStatus status;
    const auto value = kx::xml::parseOptionalRealAttribute(&node, name, &status);
    return value.present && !status.hasError() ? value.value : fallback;
}

const XmlNode* firstChild(const XmlNode& node, const char* name) {
    for (const XmlNode* c = node.getChild(); c != nullptr; c = c->getSibling()) {
        if (c->getName() == name) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

Shoebox::Shoebox()
    : background(std::make_unique<WorldScene>()), foreground(std::make_unique<WorldScene>()) {}

Shoebox::~Shoebox() {
    // The effects were created inside the scenes, so they are handed back to the manager while the
    // scenes still hold their contents.
    removeParticleEffects();
    background->deleteAll();
    foreground->deleteAll();
}

bool Shoebox::load(const std::string& path, float width, float height, float scale) {
    // Must be set before the groups load, since loadPlane and loadParticle multiply by it.
    factor = scale;
    kx::xml::XmlDocument document(path, 0);
    const XmlNode* root = document.getRoot();
    if (root == nullptr || root->getName() != "shoebox") {
        // Nothing has been added to the scenes at this point.
        return false;
    }
    loadGroup(firstChild(*root, "background"), *background);
    loadGroup(firstChild(*root, "foreground"), *foreground);
    centerOn(width, height);
    return true;
}

void Shoebox::loadGroup(const XmlNode* group, WorldScene& scene) {
    // Either group may be absent from the file; its scene then gets nothing and load still
    // succeeds.
    if (group == nullptr) {
        return;
    }
    for (const XmlNode* c = group->getChild(); c != nullptr; c = c->getSibling()) {
        if (c->getName() == "plane") {
            loadPlane(*c, scene);
        } else if (c->getName() == "particle") {
            loadParticle(*c, scene);
        }
    }
}

void Shoebox::loadPlane(const XmlNode& node, WorldScene& scene) {
    // The size defaults to the texture's and the texture is what is drawn: a
    // plane without one is left out.
    std::shared_ptr<kx::engine::renderer::Texture> texture =
        res::loadTexture(node.getAttribute("texture"));
    if (!texture) {
        return;
    }
    texture->setFilter(2, 2, 2);
    const float texW = float(texture->getWidth()), texH = float(texture->getHeight());
    // The file counts y downwards and the scene upwards, hence the minus: with a factor of 2, x 10
    // and y 30 become 20 and -60.
    const kx::math::Vector3 position(real(node, "x", 0) * factor, -real(node, "y", 0) * factor,
                                     real(node, "z", 0) * factor);
    // Without a width in the file, a texture 128 wide at factor 2 gives a plane 256 wide.
    const float width = real(node, "width", texW) * factor;
    const float height = real(node, "height", texH) * factor;
    float scrollU = real(node, "texture_anim_u", 0), scrollV = real(node, "texture_anim_v", 0);
    // Dividing by the texture's size turns the scroll into a fraction of the texture: 64 on a
    // width of 256 becomes 0.25. The size test prevents a division by zero.
    if (scrollU != 0 && texW > 0) {
        scrollU /= texW;
    }
    if (scrollV != 0 && texH > 0) {
        scrollV /= texH;
    }

    // Corners top left, top right, bottom left, bottom right; white unless given.
    ColorRGBA corners[4] = {ColorRGBA(255, 255, 255, 255), ColorRGBA(255, 255, 255, 255),
                            ColorRGBA(255, 255, 255, 255), ColorRGBA(255, 255, 255, 255)};
    bool coloured = false;
    auto readColour = [&](const XmlNode* colour, ColorRGBA& out) {
        if (colour != nullptr) {
            kx::code::ErrorStatus status;
            out = kx::xml::parseColorRGBA(colour, &status);
            // Records that a colour node was found. The plane is told so when it is built, and
            // corner colours are set only in that case.
            coloured = true;
        }
    };
    // A colour for the whole quad wins, and the corner nodes are then not read. Otherwise a corner
    // without a node of its own stays white.
    if (const XmlNode* whole = firstChild(node, "color_whole_quad")) {
        for (ColorRGBA& c : corners) {
            readColour(whole, c);
        }
    } else {
        const char* names[4] = {"color_top_left", "color_top_right", "color_bottom_left",
                                "color_bottom_right"};
        for (int i = 0; i < 4; ++i) {
            readColour(firstChild(node, names[i]), corners[i]);
        }
    }

    auto plane =
        std::make_unique<PlaneScene>(width, height, texture, position, real(node, "rotation", 0),
                                     scrollU, scrollV, 0.0f, 0, coloured);
    // These pairs go round the quad, with bottom right third, whereas corners holds bottom left
    // third; keep the two orders apart. The defaults span the whole texture once, from 0,0 to 1,1.
    plane->setTextureCoordinates(
        real(node, "texture_top_left_u", 0), real(node, "texture_top_left_v", 0),
        real(node, "texture_top_right_u", 1), real(node, "texture_top_right_v", 0),
        real(node, "texture_bottom_right_u", 1), real(node, "texture_bottom_right_v", 1),
        real(node, "texture_bottom_left_u", 0), real(node, "texture_bottom_left_v", 1));
    const float xMove = real(node, "offset_anim_x_move", 0);
    const float yMove = real(node, "offset_anim_y_move", 0);
    // Durations and time offsets are read only if there is a move on at least one axis.
    if (xMove != 0 || yMove != 0) {
        plane->setOffsetAnimation(xMove, real(node, "offset_anim_x_duration", 0),
                                  real(node, "offset_anim_x_time_offset", 0), yMove,
                                  real(node, "offset_anim_y_duration", 0),
                                  real(node, "offset_anim_y_time_offset", 0));
    }
    // A missing or different blend_mode gives 0.
    plane->setBlendMode(node.getAttribute("blend_mode") == "additive" ? 1 : 0);
    if (coloured) {
        plane->setCornerColors(corners[0], corners[1], corners[2], corners[3]);
    }
    // Gives up ownership here: the scene holds the plane from now on, and the destructor empties
    // the scene.
    scene.insert(plane.release());
}

void Shoebox::loadParticle(const XmlNode& node, WorldScene& scene) {
    ParticleEffectManager* manager = ParticleEffectManager::instance;
    if (manager == nullptr) {
        // Without a manager the scenery just has no particles; its planes still load.
        return;
    }
    const std::string path =
        paths::getBasePath() + "fx/particles/" + node.getAttribute("effect_file");
    kx::engine::particles::ParticleEffect* effect =
        manager->createEffectInScene(path, &scene, 0, factor, u32(-1));
    if (effect == nullptr) {
        return;
    }
    // The same scaled z is used for position and depth, so the two agree.
    const float z = real(node, "z", 0) * factor;
    effect->setPosition(real(node, "x", 0) * factor, -real(node, "y", 0) * factor, z);
    effect->setDepth(z);
    effect->setState(kx::engine::particles::ParticleEffect::Start);
    // Listed only after creation succeeded, so removeParticleEffects never meets a null entry.
    effects.push_back(effect);
}

void Shoebox::renderGroup(WorldScene& scene) {
    auto* stack = kx::engine::renderer::MatrixStack::getInstance();
    if (stack != nullptr) {
        // Push and pop enclose the shift, so that the next group starts from the caller's matrix
        // and shifts do not add up.
        stack->push();
        kx::math::Matrix44 translation;
        translation.makeTranslation(origin.x, origin.y, origin.z);
        stack->multiply(translation);
    }
    scene.render();
    if (stack != nullptr) {
        stack->pop();
    }
    if (auto* renderer = kx::engine::renderer::Renderer::getInstance()) {
        // Returns to the mode of planes that are not additive, so that later drawing does not
        // inherit the last plane's mode.
        renderer->setBlendMode(0);
    }
}

void Shoebox::renderBackground() {
    if (drawBackground) {
        renderGroup(*background);
    }
}

void Shoebox::renderForeground() {
    if (drawForeground) {
        renderGroup(*foreground);
    }
}

void Shoebox::update(float dt) {
    background->update(dt);
    foreground->update(dt);
}

void Shoebox::centerOn(float width, float height) {
    // An area of 800 by 600 gives (400, -300, 0); y is negative because it falls towards the
    // bottom.
    origin = kx::math::Vector3(width * 0.5f, height * -0.5f, 0);
}

void Shoebox::removeParticleEffects() {
    // If the manager is already gone, the pointers are only forgotten, not used.
    if (ParticleEffectManager* manager = ParticleEffectManager::instance) {
        for (auto* effect : effects) {
            manager->destroyEffect(effect);
        }
    }
    effects.clear();
}

}  // namespace pollimo::shoebox
