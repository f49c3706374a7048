/*
 * Draws a scene texture over the current viewport as one four-vertex strip, either colour graded
 * or plainly copied. init() must come before draw(), which has program() build the shader variant
 * it needs on first use.
 */
#include "engine/render/color_grade_pass.h"

#include "engine/core/log.h"
#include "engine/render/post_processing.h"
#include "engine/render/shader_sources.h"

namespace engine {

ColorGradePass::~ColorGradePass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ColorGradePass::init(bool es, Log& log) {
    es_ = es;
    log_ = &log;
    glGenVertexArrays(1, &vao_);  // the quad comes from gl_VertexID
    return true;
}

GlProgram* ColorGradePass::program(bool grade) {
    GlProgram& p = grade ? grade_ : copy_;
    // A variant marked failed gives nullptr without another build, so a broken shader is not
    // compiled and logged again each frame.
    if (p.valid() || p.failed()) return p.failed() ? nullptr : &p;
    std::string error;
    if (!p.build(ShaderSources::gradeVertex, ShaderSources::gradeFragment,
                 grade ? "#define GRADE 1\n" : "#define GRADE 0\n", es_, error)) {
        log_->error("Renderer: colour grade shader does not compile: " + error);
        return nullptr;
    }
    return &p;
}

void ColorGradePass::draw(GLuint sceneTexture, const PostProcessing* grade) {
    // All three stay disabled on return; later drawing that needs them must enable them again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    GlProgram* program = this->program(grade != nullptr);
    if (!program) return;
    GlProgram& p = *program;
    p.use();
    // Sampler value 0 is texture unit 0, where sceneTexture is bound below.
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
    // A core profile refuses to draw without a bound vertex array, even one with no attributes.
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

}  // namespace engine
