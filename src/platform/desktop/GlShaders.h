#pragma once

namespace zv {

// GLSL 3.30 sources of the backend's programs.
struct GlShaders {
    // Meshes, ribbons and particles. uMode: 0 lit, 1 unlit, 2 a flat outline colour.
    static const char* const kSceneVertex;
    static const char* const kSceneFragment;
    // A full-screen triangle at the far plane showing the lighting settings' sky.
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    // The canvas: screen-pixel quads, textured and tinted, with the image fill rule per vertex.
    static const char* const kCanvasVertex;
    static const char* const kCanvasFragment;
};

}  // namespace zv
