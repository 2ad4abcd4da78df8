#pragma once

// The GL entry points: in the browser WebGL2 is OpenGL ES 3.0 from the system's headers; elsewhere libepoxy
// resolves them at run time.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
