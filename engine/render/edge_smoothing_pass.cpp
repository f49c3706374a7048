#include "engine/render/edge_smoothing_pass.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/render_target.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture_sides.h"

namespace engine {

namespace {
// The farthest a tap reads from its pixel is two and a half pixels: the copy takes that much
// around the area, so the area's own edges smooth as the rest.
constexpr int kMargin = 3;
}  // namespace

EdgeSmoothingPass::~EdgeSmoothingPass() {
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool EdgeSmoothingPass::init(bool es, Log& log) {
    es_ = es;
    log_ = &log;
    glGenVertexArrays(1, &vao_);  // the quad comes from gl_VertexID
    return true;
}

void EdgeSmoothingPass::release() {
    releaseCopy();
    program_.release();
}

void EdgeSmoothingPass::releaseCopy() {
    if (copy_) glDeleteTextures(1, &copy_);
    copy_ = 0;
    copyWidth_ = copyHeight_ = 0;
}

GlProgram* EdgeSmoothingPass::program() {
    if (program_.valid() || program_.failed()) return program_.failed() ? nullptr : &program_;
    std::string error;
    if (!program_.build(ShaderSources::smoothVertex, ShaderSources::smoothFragment, "", es_, error)) {
        log_->error("Renderer: edge smoothing shader does not compile: " + error);
        return nullptr;
    }
    return &program_;
}

void EdgeSmoothingPass::draw(const PixelRect& area, const PixelRect& bounds) {
    const int left = std::max(bounds.x, area.x), bottom = std::max(bounds.y, area.y);
    const int right = std::min(bounds.x + bounds.width, area.x + area.width);
    const int top = std::min(bounds.y + bounds.height, area.y + area.height);
    if (right <= left || top <= bottom) return;
    GlProgram* p = program();
    if (!p) return;
    // The texture is made in steps of 64 pixels, so an area that wobbles in size does not make
    // one every frame, and again smaller when the areas shrink to a quarter (leaving a larger
    // view). The copy fills all of it, so every tap reads the view: it takes the area with a
    // margin, and more where the texture is larger, but stays in the view (at its edges the
    // texture's own edge stands in for what lies beyond).
    const int needWidth = std::min(bounds.width, (right - left + 2 * kMargin + 63) / 64 * 64);
    const int needHeight = std::min(bounds.height, (top - bottom + 2 * kMargin + 63) / 64 * 64);
    const bool tooSmall = needWidth > copyWidth_ || needHeight > copyHeight_;
    const bool wasteful = needWidth * needHeight * 4 <= copyWidth_ * copyHeight_;
    glActiveTexture(GL_TEXTURE0);
    if (!copy_ || tooSmall || wasteful || copyWidth_ > bounds.width || copyHeight_ > bounds.height) {
        const int cw = uploadedSide(
            std::min(bounds.width, tooSmall ? std::max(copyWidth_, needWidth) : needWidth), bounds.width);
        const int ch =
            uploadedSide(std::min(bounds.height, tooSmall ? std::max(copyHeight_, needHeight) : needHeight),
                         bounds.height);
        releaseCopy();
        copy_ = newViewTexture(cw, ch);
        copyWidth_ = cw;
        copyHeight_ = ch;
    }
    // Centred on the area, shifted back inside the view.
    const int x0 =
        std::clamp((left + right - copyWidth_) / 2, bounds.x, bounds.x + bounds.width - copyWidth_);
    const int y0 =
        std::clamp((bottom + top - copyHeight_) / 2, bounds.y, bounds.y + bounds.height - copyHeight_);
    glBindTexture(GL_TEXTURE_2D, copy_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x0, y0, copyWidth_, copyHeight_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glViewport(left, bottom, right - left, top - bottom);
    const float cw = static_cast<float>(copyWidth_), ch = static_cast<float>(copyHeight_);
    p->use();
    p->set("uCopy", 0);
    p->set("uTexel", Vec2(1.f / cw, 1.f / ch));
    p->set("uUvRect", Vec4(static_cast<float>(left - x0) / cw, static_cast<float>(bottom - y0) / ch,
                           static_cast<float>(right - left) / cw, static_cast<float>(top - bottom) / ch));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

}  // namespace engine
