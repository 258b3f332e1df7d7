#pragma once
// The renderer's GLSL ES 3.00 programs: lit meshes (with procedural patterns, glass and blob shadows),
// the sky, and textured quads (text, particles, UI).
namespace platform::render::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// Functions that the mesh and quad fragment stages share: the procedural patterns and the painting of a
// surface with them, so a skin looks the same on a ball in play and on its picture in the menus.
extern const char* const kPatterns;

// A program of the two stages, each given after the shared "#version 300 es" and float precision lines
// (the fragment stage also after `fragmentLibrary`); a shader that does not compile or link is a
// runtime_error with GL's log.
unsigned LinkProgram(const char* vertex, const char* fragment, const char* fragmentLibrary = "");

// uPattern of the mesh program that draws a blob shadow instead of a lit surface.
inline constexpr int kShadowPattern = 100;

} // namespace platform::render::shaders
