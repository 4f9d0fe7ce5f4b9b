/*
 * Quads go from client memory to GL in three steps: the attribute stacks are pushed, the shared
 * state and vertex pointers are set, and a callback issues one strip per quad. Matrices have
 * stacks of their own, which the attribute stacks do not cover, so they are pushed and popped
 * separately. The vertices must stay in place until the callback returns, because GL reads them
 * during the draw calls.
 */
#include "port/d3d9/direct_gl.h"

#include <epoxy/gl.h>

namespace kx::d3d9 {

void withDirectQuadState(const void* vertices, u32 width, u32 height,
                         const std::function<void()>& draw) {
    static_assert(sizeof(DirectVertex) == 24);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The texture stack belongs to the active unit, so draw has to leave the same unit active or
    // the pop below hits another one.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();

    glViewport(0, 0, GLsizei(width), GLsizei(height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClientActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // With a buffer bound, the pointers below would be taken as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const GLsizei stride = sizeof(DirectVertex);
    const auto* base = static_cast<const DirectVertex*>(vertices);
    glVertexPointer(3, GL_FLOAT, stride, &base->x);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, &base->colour);
    glTexCoordPointer(2, GL_FLOAT, stride, &base->u);

    draw();

    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void drawQuadsDirect(const std::vector<BaseTexture*>& textures,
                     const std::vector<DirectVertex>& vertices, u32 width, u32 height) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    withDirectQuadState(vertices.data(), width, height, [&] {
        GLuint bound = 0;
        const size_t quads = vertices.size() / 4;
        // The shorter list ends the loop: 10 vertices and 3 textures give 2 quads, the second from
        // vertex 4.
        for (size_t i = 0; i < quads && i < textures.size(); ++i) {
            const GLuint name = textures[i] != nullptr ? textures[i]->glName() : 0;
            if (name != bound) {
                glBindTexture(GL_TEXTURE_2D, name);
                bound = name;
            }
            glDrawArrays(GL_TRIANGLE_STRIP, GLint(i * 4), 4);
        }
    });
    glPopClientAttrib();
    glPopAttrib();
}

void finishGl() {
    glFinish();
}

}  // namespace kx::d3d9
