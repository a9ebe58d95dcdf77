// The browser's GL is WebGL 2 (OpenGL ES 3.0), with its functions linked in directly; the renderer
// includes this where the desktop includes libepoxy's loader.
#pragma once
#include <GLES3/gl3.h>
