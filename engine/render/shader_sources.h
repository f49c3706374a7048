#pragma once
#include <string_view>

namespace engine {

// GLSL bodies of the renderer (see GlProgram::prefix for the version line).
struct ShaderSources {
    // Lit objects, instanced; defines SHADOWS 0 (none), 1 (hard) or 2 (soft).
    static const std::string_view litVertex;
    static const std::string_view litFragment;
    // Depth only, from the light.
    static const std::string_view shadowVertex;
    static const std::string_view shadowFragment;
    // The still shadow layer copied into the live one (full-screen triangle, depth out).
    // Full-screen triangle: the 3D view scaled up, with the colour grade when GRADE is 1.
    static const std::string_view gradeVertex;
    static const std::string_view gradeFragment;
    static const std::string_view smoothVertex;
    static const std::string_view smoothFragment;
    // The sky's colour along a direction (a function and its uniforms, put before the lit and
    // the sky shaders, so the fog and the sky are one colour wherever they meet).
    static const std::string_view skyGradient;
    // A grid over the screen at the far plane: the sky gradient, where nothing is drawn.
    static const std::string_view skyVertex;
    static const std::string_view skyFragment;
    // A quad at the far plane: the sun's disc and glow, blended over the sky.
    static const std::string_view sunVertex;
    static const std::string_view sunFragment;
    // 2D quads of the UI: textured, tinted, optionally with rounded corners.
    static const std::string_view uiVertex;
    static const std::string_view uiFragment;
};

}  // namespace engine
