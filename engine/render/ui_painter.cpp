/*
 * Batches flat shapes into one vertex list and draws them with OpenGL. rect, pie and quad append
 * triangles between begin and end, and the list goes to the GPU in flush, which runs when the
 * texture or the clip changes and at the end. So shapes sharing a texture cost one draw call, and
 * drawing order is kept. init must have succeeded before begin, with the same GL context current
 * throughout.
 */
#include "engine/render/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/render/letterbox.h"
#include "engine/render/shader_sources.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

// The ids are zero until init creates the objects, so a painter whose init failed deletes nothing.
// The GL context must still be current here.
UiPainter::~UiPainter() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (white_) glDeleteTextures(1, &white_);
}

bool UiPainter::init(bool es, Log& log) {
    std::string error;
    // The same sources are built twice, with TEXTURED as 1 and as 0. The second build is skipped
    // if the first fails, so error holds the message of the one that failed, and no buffer or
    // texture exists yet.
    if (!program_.build(ShaderSources::uiVertex, ShaderSources::uiFragment, "#define TEXTURED 1\n", es,
                        error) ||
        !plain_.build(ShaderSources::uiVertex, ShaderSources::uiFragment, "#define TEXTURED 0\n", es,
                      error)) {
        log.error("Renderer: UI shader does not compile: " + error);
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // With a buffer bound, GL reads the pointer argument as a byte offset into it. The vertex
    // array remembers both, so flush need not repeat this layout.
    auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, shape)));
    glBindVertexArray(0);
    const std::uint32_t white = 0xffffffffu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // The default minifying filter expects mipmaps; without this the single-level texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void UiPainter::begin(float pixelScale, const Vec2& reference) {
    pixelScale_ = pixelScale;
    // Must match the texture bound below, because use() skips the bind when the id is unchanged.
    texture_ = white_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends as usual; the frame's alpha stays opaque for screenshots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Uniforms belong to a program, and flush may pick either one, so both get the values.
    for (GlProgram* p : {&plain_, &program_}) {
        p->use();
        p->set("uReference", reference);
        p->set("uPixelScale", pixelScale);
        p->set("uTexture", 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_);
}

// Depth testing and face culling stay off afterwards; a later pass that needs them must enable
// them.
void UiPainter::end() {
    flush();
    clip(nullptr, 0, 0);
    glDisable(GL_BLEND);
}

void UiPainter::use(GLuint texture) {
    if (!texture) texture = white_;
    if (texture == texture_) return;
    // The queued triangles belong to the old texture, so they are drawn before texture_ changes.
    flush();
    texture_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture_);
}

void UiPainter::flush() {
    if (vertices_.empty()) return;
    // An upload since the batch began (a new text, a new picture) binds its own texture.
    glBindTexture(GL_TEXTURE_2D, texture_);
    (texture_ == white_ ? plain_ : program_).use();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

// Texture coordinates and local position are measured against the whole shape, not the part drawn.
// For a shape from (0,0) to (100,40), the point (25,10) is a quarter of the way across uv on both
// axes and has local position (-25,-10).
UiPainter::Vertex UiPainter::vertex(const Box& shape, const Vec2& p, const Vec4& color, float radius,
                                    const Box& uv) const {
    // The minimum size keeps the division below finite for an empty shape.
    const Vec2 size = glm::max(shape.max - shape.min, Vec2(1e-4f));
    const Vec2 t = (p - shape.min) / size;
    const Vec2 half = 0.5f * size;
    // A radius cannot exceed half the shorter side: 30 on a 100 by 40 shape becomes 20. Below, a
    // negative one becomes 0.
    const float r = std::min({radius, half.x, half.y});
    return {p, uv.min + t * (uv.max - uv.min), color, p - 0.5f * (shape.min + shape.max),
            Vec3(half, r > 0.f ? r : 0.f)};
}

void UiPainter::rect(const Box& shape, const Box& part, const Vec4& color, float radius, GLuint texture,
                     const Box& uv) {
    if (color.a <= 0.f || part.max.x <= part.min.x || part.max.y <= part.min.y) return;
    use(texture);
    const Vertex a = vertex(shape, part.min, color, radius, uv);
    const Vertex b = vertex(shape, {part.max.x, part.min.y}, color, radius, uv);
    const Vertex c = vertex(shape, part.max, color, radius, uv);
    const Vertex d = vertex(shape, {part.min.x, part.max.y}, color, radius, uv);
    // Two triangles sharing the diagonal from a to c.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiPainter::pie(const Box& shape, float fraction, const Vec4& color, float radius, GLuint texture,
                    const Box& uv) {
    fraction = std::clamp(fraction, 0.f, 1.f);
    if (fraction <= 0.f || color.a <= 0.f) return;
    // A full pie is the plain rectangle, which needs no fan.
    if (fraction >= 1.f) {
        rect(shape, shape, color, radius, texture, uv);
        return;
    }
    use(texture);
    const Vec2 c = 0.5f * (shape.min + shape.max), half = 0.5f * (shape.max - shape.min);
    // Angles clockwise from the top; the rectangle's corners are where its outline turns.
    const float corner = std::atan2(half.x, half.y);
    const float end = fraction * kTwoPi;
    // The fan's outline points in rising order. For a square at fraction 0.25, corner is about
    // 0.785 and end about 1.571, giving 0, 0.785, 1.571 and so two triangles. Corners at or past
    // end are left out.
    std::vector<float> angles{0.f};
    for (float a : {corner, kTwoPi / 2 - corner, kTwoPi / 2 + corner, kTwoPi - corner})
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    // Stretches the direction until it meets the nearest side. With half sizes of 10 and an angle
    // of 0.785, k is about 14.14 and the point lands on the corner, (10,10) from the centre.
    auto edge = [&](float a) {
        const Vec2 d(std::sin(a), std::cos(a));
        const float k =
            1.f / std::max(std::abs(d.x) / std::max(half.x, 1e-4f), std::abs(d.y) / std::max(half.y, 1e-4f));
        return c + d * k;
    };
    const Vertex centre = vertex(shape, c, color, radius, uv);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        vertices_.insert(vertices_.end(), {centre, vertex(shape, edge(angles[i]), color, radius, uv),
                                           vertex(shape, edge(angles[i + 1]), color, radius, uv)});
}

// The four points must go round the outline in order, since the split runs from p[0] to p[2].
// Shape size and radius are zero.
void UiPainter::quad(const Vec2 (&p)[4], const Vec4& color) {
    use(white_);
    auto v = [&](const Vec2& at) { return Vertex{at, Vec2(0.5f), color, Vec2(0.f), Vec3(0.f)}; };
    vertices_.insert(vertices_.end(), {v(p[0]), v(p[1]), v(p[2]), v(p[0]), v(p[2]), v(p[3])});
}

void UiPainter::clip(const Box* box, int viewportX, int viewportY) {
    // Scissoring applies at draw time, so what is queued must be drawn under the old clip first.
    flush();
    if (!box) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // The box is scaled to pixels before the viewport offset is added: at scale 1.5, min.x 3 and
    // max.x 10 give an offset of 4 and a width of 11.
    const int x = viewportX + static_cast<int>(std::floor(box->min.x * pixelScale_));
    const int y = viewportY + static_cast<int>(std::floor(box->min.y * pixelScale_));
    const int w = static_cast<int>(std::ceil((box->max.x - box->min.x) * pixelScale_));
    const int h = static_cast<int>(std::ceil((box->max.y - box->min.y) * pixelScale_));
    // GL rejects negative sizes and would keep the previous scissor; an inverted box becomes an
    // empty one that hides everything.
    glScissor(x, y, std::max(w, 0), std::max(h, 0));
}

}  // namespace engine
