#pragma once
// The renderer's GLSL ES 3.00 programs: lit meshes (with procedural patterns and glass), blob shadows,
// the sky, and textured quads (text, particles, UI). A program is made for one variant of its source,
// picked by `#define`s, so a pixel pays only for what its surface shows.
#include "platform/render/GlObjects.h"

#include <string>

namespace platform::render::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// Functions that the mesh and quad fragment stages share: the procedural pattern of the program's
// PATTERN and the painting of a surface with it, so a skin looks the same on a ball in play and on its
// picture in the menus.
extern const char* const kPatterns;

// A program of the two stages, each opened by the shared preamble (the "#version 300 es" and precision
// lines and the constants of ShaderConstants.h), then `defines` (lines such as "#define PATTERN 3"), then
// for the fragment stage `fragmentLibrary`; a shader that does not compile or link is a runtime_error
// with GL's log, and leaves no GL object behind.
GlProgram LinkProgram(const char* vertex, const char* fragment, const std::string& defines = "",
                      const char* fragmentLibrary = "");

} // namespace platform::render::shaders
