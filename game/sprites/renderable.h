// What sprites and sprite containers share for drawing.
#pragma once

namespace pollimo::sprites {

class Renderable {
public:
    virtual ~Renderable() = default;
    // Draws at the object's own place.
    virtual void render(int alpha) = 0;
    // Smooth or pixel-exact texture filtering.
    virtual void setSmoothing(bool on) = 0;
};

}  // namespace pollimo::sprites
