/*
 * Draws the scene's texture as a four-vertex strip, with the colour grade's settings or without.
 * init builds two programs from the same sources, told apart by the GRADE define, and must succeed
 * before draw, which picks one by whether it was given a grade.
 */
#include "engine/render/color_grade_pass.h"

#include "engine/core/log.h"
#include "engine/render/post_processing.h"
#include "engine/render/shader_sources.h"

namespace engine {

ColorGradePass::~ColorGradePass() {
    // Needs the GL context to be current still; vao_ stays 0 if init did not get that far.
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ColorGradePass::init(bool es, Log& log) {
    std::string error;
    if (!copy_.build(ShaderSources::gradeVertex, ShaderSources::gradeFragment, "#define GRADE 0\n", es,
                     error) ||
        !grade_.build(ShaderSources::gradeVertex, ShaderSources::gradeFragment, "#define GRADE 1\n", es,
                      error)) {
        log.error("Renderer: colour grade shader does not compile: " + error);
        return false;
    }
    glGenVertexArrays(1, &vao_);  // the quad comes from gl_VertexID
    return true;
}

void ColorGradePass::draw(GLuint sceneTexture, const PostProcessing* grade) {
    // These three states are left off afterwards, so later passes must enable what they need.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    GlProgram& p = grade ? grade_ : copy_;
    p.use();
    // Texture unit 0, the one the scene's texture is bound to below.
    p.set("uScene", 0);
    if (grade) {
        p.set("uExposure", grade->exposure);
        p.set("uContrast", grade->contrast);
        p.set("uSaturation", grade->saturation);
        p.set("uTint", grade->tint);
        p.set("uVignette", grade->vignette);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

}  // namespace engine
