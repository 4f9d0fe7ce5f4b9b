/*
 * Serialises scene-object nodes and their class records into byte vectors by appending fields in a
 * fixed order. The class record is built first, with appendModel or appendEventObject, and stored
 * in the node; makeSceneObjectEso then writes the zeroed header, the base fields, the properties
 * and that record. The format has no field tags, so order and width alone give each value its
 * meaning. Override values replace only the number written, never the data that follows it.
 */
#include "tools/eso/eso_writer.h"


namespace kx::tools::eso {

namespace {

void appendId(std::vector<u8>& out, const Id& id) {
    appendU32(out, id.name);
    appendU32(out, id.ns);
}

void appendFloats(std::vector<u8>& out, const std::array<float, 3>& v) {
    for (float f : v) {
        appendFloat(out, f);
    }
}

// The length includes the closing zero: the name "ab" is written as 3, 'a', 'b', 0.
void appendProperty(std::vector<u8>& out, const Property& p) {
    appendU16(out, p.nameLengthOverride.value_or(static_cast<u16>(p.name.size() + 1)));
    out.insert(out.end(), p.name.begin(), p.name.end());
    out.push_back(0);
    appendU16(out, static_cast<u16>(p.type));
    // A type other than 0, 1 or 2 ends here, with no payload after the type field.
    if (p.type == 0) {
        appendU16(out,
                  static_cast<u16>(p.blockSizeOverride.value_or(static_cast<s16>(p.block.size()))));
        out.insert(out.end(), p.block.begin(), p.block.end());
    } else if (p.type == 1 || p.type == 2) {
        appendU32(out, p.value);
    }
}

}  // namespace

void appendVertexStreams(std::vector<u8>& out, const SubModel& part, bool withLengths) {
    auto floats = [&](const std::vector<float>& list, size_t perVertex) {
        if (withLengths) {
            // The length counts vertices, not floats: 12 position floats at 3 per vertex give 4.
            appendU32(out, static_cast<u32>(list.size() / perVertex));
        }
        for (float f : list) {
            appendFloat(out, f);
        }
    };
    floats(part.positions, 3);
    if (part.format & 0x1) {
        floats(part.normals, 3);
    }
    if (part.format & 0x2) {
        if (withLengths) {
            appendU32(out, static_cast<u32>(part.colours.size()));
        }
        for (u32 c : part.colours) {
            appendU32(out, c);
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Set i is tested with bit 2 + i, from 0x4 for set 0 to 0x20 for set 3. A format of 0x5
        // thus writes positions, normals and set 0.
        if (part.format & (0x4u << i)) {
            floats(part.texCoords[i], 2);
        }
    }
}

// The counts come from the fields, not from the list sizes, so the caller keeps them in step: 4
// vertices need 12 position floats. Without geometry the record is 24 bytes.
void appendSubModel(std::vector<u8>& out, const SubModel& part) {
    appendId(out, part.material);
    appendU32(out, part.format);
    appendU32(out, static_cast<u32>(part.vertexCount));
    appendU32(out, part.triangleCount);
    appendU32(out, part.external);
    if (part.external == 0 && part.vertexCount > 0) {
        appendVertexStreams(out, part, false);
        // No index count precedes these; the triangle count above is the only size given for them.
        for (u16 i : part.indices) {
            appendU16(out, i);
        }
    }
}

void appendModel(std::vector<u8>& out, const Model& model) {
    appendU32(out, model.partCountOverride.value_or(static_cast<u32>(model.subModels.size())));
    // An override keeps the box in the output even when there are no parts.
    if (model.subModels.empty() && !model.partCountOverride) {
        return;
    }
    appendFloats(out, model.boxMin);
    appendFloats(out, model.boxMax);
    for (const SubModel& p : model.subModels) {
        appendSubModel(out, p);
    }
    if (model.marker) {
        appendU32(out, *model.marker);
        if (*model.marker == 1) {
            appendFloat(out, model.control.start);
            appendFloat(out, model.control.end);
            appendU32(out, model.control.looping);
            appendU32(out, static_cast<u32>(model.control.mode));
        }
    }
}

void appendEventObject(std::vector<u8>& out, const EventObject& event) {
    // The material count comes before the event records, though the ids it counts come after them.
    // The eight event records have no count and take 96 bytes.
    appendU32(out, event.materialCountOverride.value_or(static_cast<u32>(event.materials.size())));
    for (const auto& record : event.events) {
        for (u32 v : record) {
            appendU32(out, v);
        }
    }
    for (const Id& id : event.materials) {
        appendId(out, id);
    }
}

std::vector<u8> makeSceneObjectEso(const Node& node) {
    std::vector<u8> out(kHeaderSize, 0);
    appendU32(out, node.typeCode);
    appendU32(out, node.flags);
    appendId(out, node.child);
    appendId(out, node.sibling);
    appendFloats(out, node.pivot);
    appendFloat(out, node.uniformScale);
    appendFloats(out, node.position);
    appendFloats(out, node.rotation);
    appendFloats(out, node.scale);
    appendFloat(out, node.alpha);
    // This count ends the 84 fixed bytes of the base record, so with the 136-byte header the
    // properties start at offset 220.
    appendU32(out, static_cast<u32>(node.propertyCountOverride.value_or(
                       static_cast<s32>(node.properties.size()))));
    for (const Property& p : node.properties) {
        appendProperty(out, p);
    }
    out.insert(out.end(), node.classRecord.begin(), node.classRecord.end());
    return out;
}

}  // namespace kx::tools::eso
