#pragma once
// OpenGL ES 3.0, the one GL the renderer uses: the desktop's Mesa and the browser's WebGL2 both offer it.
#include <GLES3/gl3.h>
