// GLSL programs of a vertex and a fragment stage, for the effects and the
// direct drawing yardsticks.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace kx::d3dx9 {

// The linked program, or 0 with the compiler's or linker's message in log.
GLuint linkProgram(const std::string& vertex, const std::string& fragment, std::string& log);

}  // namespace kx::d3dx9
