#pragma once

#include <initializer_list>
#include <string>

namespace zv {

// GLSL 3.30 sources of the backend's programs.
struct GlShaders {
    // Meshes, ribbons and particles, built through Variant with any of TEXTURED (sample the
    // material's texture), LOCAL_LIGHTS (point and spot lights per pixel) and OUTLINE (a flat
    // colour, for outline rings).
    static const char* const kSceneVertex;
    static const char* const kSceneFragment;
    // A full-screen triangle at the far plane showing the lighting settings' sky.
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    // The canvas: screen-pixel quads, textured and tinted, with the image fill rule per vertex.
    static const char* const kCanvasVertex;
    static const char* const kCanvasFragment;

    // `source` (without a version line) behind the version and the given switches.
    static std::string Variant(const char* source, std::initializer_list<const char*> defines);
};

}  // namespace zv
