#pragma once
// GL objects that free themselves: each holds one name of its kind, deletes it when it goes and moves but
// never copies, so a constructor that throws half way (a program that does not link) leaves nothing made
// behind. A default-made one holds no object.
#include "platform/render/Gl.h"

#include <utility>

namespace platform::render {

template <class Kind> class GlObject {
public:
    GlObject() = default;
    explicit GlObject(GLuint id) : id_(id) {}
    ~GlObject() { Free(); }
    GlObject(GlObject&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Free();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    // A new object of the kind.
    static GlObject Make() { return GlObject(Kind::Make()); }
    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    void Free() {
        if (id_) Kind::Free(id_);
        id_ = 0;
    }
    GLuint id_ = 0;
};

namespace gl_kind {
struct Buffer {
    static GLuint Make() {
        GLuint id = 0;
        glGenBuffers(1, &id);
        return id;
    }
    static void Free(GLuint id) { glDeleteBuffers(1, &id); }
};
struct VertexArray {
    static GLuint Make() {
        GLuint id = 0;
        glGenVertexArrays(1, &id);
        return id;
    }
    static void Free(GLuint id) { glDeleteVertexArrays(1, &id); }
};
struct Texture {
    static GLuint Make() {
        GLuint id = 0;
        glGenTextures(1, &id);
        return id;
    }
    static void Free(GLuint id) { glDeleteTextures(1, &id); }
};
struct Framebuffer {
    static GLuint Make() {
        GLuint id = 0;
        glGenFramebuffers(1, &id);
        return id;
    }
    static void Free(GLuint id) { glDeleteFramebuffers(1, &id); }
};
struct Renderbuffer {
    static GLuint Make() {
        GLuint id = 0;
        glGenRenderbuffers(1, &id);
        return id;
    }
    static void Free(GLuint id) { glDeleteRenderbuffers(1, &id); }
};
struct Program {
    static GLuint Make() { return glCreateProgram(); }
    static void Free(GLuint id) { glDeleteProgram(id); }
};
struct Shader {
    static void Free(GLuint id) { glDeleteShader(id); }
};
} // namespace gl_kind

using GlBuffer = GlObject<gl_kind::Buffer>;
using GlVertexArray = GlObject<gl_kind::VertexArray>;
using GlTexture = GlObject<gl_kind::Texture>;
using GlFramebuffer = GlObject<gl_kind::Framebuffer>;
using GlRenderbuffer = GlObject<gl_kind::Renderbuffer>;
using GlProgram = GlObject<gl_kind::Program>;
using GlShader = GlObject<gl_kind::Shader>;

// A 2D texture of `width` × `height`, filled from `pixels` (nullptr: left undefined), sampled linearly and
// clamped at its edges; left bound.
inline GlTexture MakeSmoothTexture(GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                                   const void* pixels) {
    GlTexture texture = GlTexture::Make();
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace platform::render
