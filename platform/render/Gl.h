#pragma once
// OpenGL ES 3.0, the one GL the renderer uses: the desktop's Mesa and the browser's WebGL2 both offer it.
#include <GLES3/gl3.h>

#include <cstddef>

namespace platform::render {
// A byte offset into the bound buffer, as GL's pointer arguments take it.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
// Vertex attribute `index` on: `count` floats at byte `offset` of each `stride`-byte vertex of the bound
// array buffer.
inline void FloatAttribute(GLuint index, GLint count, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, GLsizei(stride), BufferOffset(offset));
}
} // namespace platform::render
