#pragma once
// The numbers that the C++ side and the GLSL programs share, each written once here: every list makes a
// C++ enum (`Pattern` in Look.h, `QuadKind` in DrawList.h) and the `#define`s of the preamble that opens
// every program (Shaders.cpp), so neither side can drift from the other.

// Procedural surface patterns: the shader draws each from the surface's uv and its point in the mesh.
#define NUMROLL_SURFACE_PATTERNS(X)                                                                          \
    X(Plain, 0)                                                                                              \
    X(Stripes, 1)                                                                                            \
    X(Checker, 2)                                                                                            \
    X(Dots, 3)                                                                                               \
    X(Seams, 4)                                                                                              \
    X(Rainbow, 5)                                                                                            \
    X(Marble, 6)                                                                                             \
    X(Cracks, 7)                                                                                             \
    X(Bands, 8)                                                                                              \
    X(Glints, 9)                                                                                             \
    X(Tips, 10)                                                                                              \
    X(Patches, 11)                                                                                           \
    X(Curve, 12)                                                                                             \
    X(Tiles, 13)

// What a quad of text, particles or UI is: the first number of its `shape`.
#define NUMROLL_QUAD_KINDS(X)                                                                                \
    X(Fill, 0)                                                                                               \
    X(Glyph, 1)                                                                                              \
    X(Circle, 2)                                                                                             \
    X(Spark, 3)                                                                                              \
    X(Ball, 4)

// Helpers for the lists: an enum's members, and how many there are.
#define NUMROLL_ENUM_MEMBER(name, value) name = value,
#define NUMROLL_COUNT_ONE(name, value) +1
