/*
 * Draws textured quads and a two-pass screen effect with plain GL calls. drawQuadBatchDirect
 * issues one indexed call from a shared index list. DirectScreenChain is used in the order
 * beginScene, the caller's scene, finish: the scene lands in the first texture, the effect pass
 * reads it and writes the second, and the copy pass puts that on framebuffer 0. A SavedBindings
 * object on the stack brackets the batch, the chain's construction and its passes, and puts the
 * bindings back when it goes out of scope.
 */
#include "port/d3dx9/direct_draw.h"

#include <epoxy/gl.h>

#include <vector>

#include "port/d3d9/direct_gl.h"
#include "port/d3dx9/gl_program.h"

namespace kx::d3dx9 {

namespace {

// Framebuffer, program and texture binding, which the attribute stack does not
// (or not always) keep.
struct SavedBindings {
    GLint framebuffer = 0, program = 0, texture = 0, arrayBuffer = 0, elementBuffer = 0;
    SavedBindings() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    }
    ~SavedBindings() {
        // The attribute pops come first because they restore bindings of their own; the explicit
        // binds after them have the last word. The pops run in the reverse order of the pushes,
        // though the client and server stacks are separate.
        glPopClientAttrib();
        glPopAttrib();
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
        glUseProgram(GLuint(program));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, GLuint(texture));
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementBuffer));
    }
};

// Built once, on first use, for the largest batch. The 10000 quads use vertices 0 to 39999, which
// still fit in 16 bits. Quad 1 gives 4, 5, 6 and 5, 7, 6: two triangles that share the edge 5-6
// and have the same winding.
const std::vector<u16>& quadIndices() {
    static const std::vector<u16> indices = [] {
        std::vector<u16> v;
        for (u32 q = 0; q < 10000; ++q) {
            const u16 b = u16(4 * q);
            v.insert(v.end(), {b, u16(b + 1), u16(b + 2), u16(b + 1), u16(b + 3), u16(b + 2)});
        }
        return v;
    }();
    return indices;
}

}  // namespace

void drawQuadBatchDirect(d3d9::BaseTexture* texture, const void* vertices, u32 quadCount, u32 width,
                         u32 height) {
    // The index list covers 10000 quads, so a larger batch is dropped whole, not cut short.
    if (quadCount == 0 || quadCount > 10000) {
        return;
    }
    SavedBindings saved;
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->glName() : 0);
    // With no element buffer bound, GL takes the last argument of glDrawElements as a pointer to
    // client memory, which is what quadIndices supplies. A buffer left bound would turn it into an
    // offset.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    d3d9::withDirectQuadState(vertices, width, height, [quadCount] {
        glDrawElements(GL_TRIANGLES, GLsizei(quadCount * 6), GL_UNSIGNED_SHORT,
                       quadIndices().data());
    });
}

// Defined here so that the header needs no GL types. The constructor and destructor must therefore
// stay in this file too, where unique_ptr sees the complete type.
struct DirectScreenChain::Gl {
    GLuint textures[2] = {};
    GLuint framebuffers[2] = {};
    GLuint effect = 0, copy = 0;
    GLint previous = 0;  // the framebuffer bound before the scene
};

DirectScreenChain::DirectScreenChain(u32 width, u32 height, const std::string& vertexProgram,
                                     const std::string& effectProgram,
                                     const std::string& copyProgram)
    : gl_(std::make_unique<Gl>()), width_(width), height_(height) {
    SavedBindings saved;
    glGenTextures(2, gl_->textures);
    glGenFramebuffers(2, gl_->framebuffers);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, gl_->textures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, nullptr);
        // The default minification filter expects mipmaps, and a texture with only level 0 would
        // then count as incomplete. GL_NEAREST and a maximum level of 0 avoid that.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, gl_->framebuffers[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               gl_->textures[i], 0);
    }
    // Tests the framebuffer bound last, the second one; both are made with the same size and
    // format.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    std::string log;  // a yardstick only needs to know that it built
    gl_->effect = linkProgram(vertexProgram, effectProgram, log);
    gl_->copy = linkProgram(vertexProgram, copyProgram, log);
    ok_ = complete && gl_->effect != 0 && gl_->copy != 0;
}

// Needs the GL context to be current. Names that are 0, such as a program that failed to link, are
// ignored by GL.
DirectScreenChain::~DirectScreenChain() {
    glDeleteProgram(gl_->effect);
    glDeleteProgram(gl_->copy);
    glDeleteFramebuffers(2, gl_->framebuffers);
    glDeleteTextures(2, gl_->textures);
}

void DirectScreenChain::beginScene() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &gl_->previous);
    glBindFramebuffer(GL_FRAMEBUFFER, gl_->framebuffers[0]);
    glViewport(0, 0, GLsizei(width_), GLsizei(height_));
    glClearColor(0, 0, 0, 1);
    // glClear obeys the scissor rectangle, so the test must be off for the whole image to be
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
}

void DirectScreenChain::finish() {
    passes();
    // passes() leaves the scene's framebuffer bound again, since that was the binding on its
    // entry. This line goes back to the one that beginScene noted.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(gl_->previous));
}

void DirectScreenChain::passes() {
    SavedBindings saved;
    // The attribute stack keeps the matrix mode but not the matrices, so both are pushed here and
    // popped by hand at the end.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_SCISSOR_TEST);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    auto pass = [this](GLuint program, GLuint source, GLuint target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, GLsizei(width_), GLsizei(height_));
        // A pass into an image starts from a cleared one, as the scene's does.
        if (target != 0) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glUseProgram(program);
        // The sampler reads texture unit 0, the unit selected above. If the program has no such
        // uniform, the location is -1 and GL ignores the call.
        glUniform1i(glGetUniformLocation(program, "screen"), 0);
        glBindTexture(GL_TEXTURE_2D, source);
        // The strip covers the whole target, and texture (0, 0) meets the corner (-1, -1), so the
        // image is not flipped between passes.
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glEnd();
    };
    pass(gl_->effect, gl_->textures[0], gl_->framebuffers[1]);
    pass(gl_->copy, gl_->textures[1], 0);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace kx::d3dx9
