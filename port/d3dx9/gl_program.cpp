/*
 * Compiles a vertex and a fragment source and links them into one program; failure at either step
 * yields 0, appends the driver's message to the log and deletes the GL objects made so far.
 */
#include "port/d3dx9/gl_program.h"

namespace kx::d3dx9 {

namespace {

GLuint compile(GLenum kind, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    const GLint length = GLint(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[1024] = {};
        glGetShaderInfoLog(shader, sizeof(buffer) - 1, nullptr, buffer);
        log += buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint linkProgram(const std::string& vertex, const std::string& fragment, std::string& log) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, log);
    // The fragment stage is skipped once the vertex stage has failed, so the log then holds only
    // the vertex message.
    const GLuint fs = vs != 0 ? compile(GL_FRAGMENT_SHADER, fragment, log) : 0;
    if (vs == 0 || fs == 0) {
        if (vs != 0) {
            glDeleteShader(vs);
        }
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, the shaders are only flagged for deletion; GL frees them together with the
    // program, so callers own just the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[1024] = {};
        glGetProgramInfoLog(program, sizeof(buffer) - 1, nullptr, buffer);
        log += buffer;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace kx::d3dx9
