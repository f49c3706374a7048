#include "engine/render/ui_drawer.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mini_map.h"
#include "engine/render/texture_sides.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
using Box = UiPainter::Box;
// Textures and texts run top row first; reference y runs up.
// Frames between sweeps of the uploaded pictures, and how long one not drawn stays uploaded.
constexpr int kKeepFrames = 300;

// Half the shorter side turns a square into a circle and a longer box into a pill. The 14 units of
// "rounded" are capped the same way: a box 20 high gets 10. Other names keep square corners.
float cornerRadius(const Sprite& sprite, const Box& box) {
    const Vec2 size = box.max - box.min;
    const std::string& name = sprite.builtinName();
    if (name == "circle") return 0.5f * std::min(size.x, size.y);
    if (name == "rounded") return std::min(14.f, 0.5f * std::min(size.x, size.y));
    return 0.f;
}

// Gives the largest box of this width-to-height ratio that fits, centred in the given one: a 200
// by 100 box with aspect 1 becomes 100 by 100, with 50 free on either side. The small minimum
// keeps a box of zero height from dividing by zero.
Box fitAspect(const Box& box, float aspect) {
    const Vec2 size = box.max - box.min, c = 0.5f * (box.min + box.max);
    Vec2 fit = size;
    if (size.x / std::max(size.y, 1e-4f) > aspect)
        fit.x = size.y * aspect;
    else
        fit.y = size.x / aspect;
    return {c - 0.5f * fit, c + 0.5f * fit};
}
}  // namespace

// Missing fonts do not fail init: textReady_ stays false and the UI draws without its texts. A
// painter that cannot start does fail it.
bool UiDrawer::init(bool es, Log& log) {
    if (!painter_.init(es, log)) return false;
    textReady_ = texts_.init(log);
    return true;
}

const UiDrawer::Uploaded* UiDrawer::uploadOf(const std::shared_ptr<const Texture>& texture) {
    if (!texture || !texture->valid()) return nullptr;
    Uploaded& u = textures_[texture.get()];
    u.drawn = frame_;
    const bool same = u.id && u.source.lock() == texture && u.revision == texture->revision;
    if (same) return &u;
    if (!u.id) glGenTextures(1, &u.id);
    u.source = texture;
    u.revision = texture->revision;
    const UploadedPixels upload = uploadedPixels(texture->rgba.data(), texture->width, texture->height,
                                                 static_cast<std::size_t>(texture->width) * 4);
    u.uv = {{0.f, upload.v}, {upload.u, 0.f}};
    glBindTexture(GL_TEXTURE_2D, u.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, upload.width, upload.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 upload.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &u;
}

void UiDrawer::sceneChanged() {
    texts_.clear();
    for (auto& [k, u] : textures_) glDeleteTextures(1, &u.id);
    textures_.clear();
}

// A picture can outlive its last draw by far (painted once and kept for the next time a panel
// shows): its upload goes when it has not been drawn for a while, and comes back when it is.
void UiDrawer::sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired() || frame_ - it->second.drawn > kKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiDrawer::drawText(const std::string& text, int fontSize, int align, const Box& box, const Vec4& color) {
    if (!textReady_ || text.empty() || color.a <= 0.f) return;
    const int column = align % 3, row = align / 3;  // TextAlign: rows upper, middle, lower
    const auto hAlign = column == 0   ? TextCache::Align::Left
                        : column == 1 ? TextCache::Align::Center
                                      : TextCache::Align::Right;
    // Rasterised at the window's pixel size, so texts stay sharp at any window size; shrunk to
    // its box when a translation or a larger text size would overflow it.
    const int pixels =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * textScale_ * pixelScale_)));
    const int wrap = std::max(1, static_cast<int>(std::floor((box.max.x - box.min.x) * pixelScale_)));
    const int height = std::max(1, static_cast<int>(std::floor((box.max.y - box.min.y) * pixelScale_)));
    // Bold from headline sizes down to buttons: what reads well on a phone screen.
    const bool bold = fontSize >= 22;
    const TextCache::Entry* e = texts_.get(text, pixels, bold, wrap, hAlign, height);
    if (!e) return;
    const Vec2 size(static_cast<float>(e->width) / pixelScale_, static_cast<float>(e->height) / pixelScale_);
    float x = column == 0   ? box.min.x
              : column == 1 ? 0.5f * (box.min.x + box.max.x - size.x)
                            : box.max.x - size.x;
    float y = row == 0 ? box.max.y - size.y : row == 1 ? 0.5f * (box.min.y + box.max.y - size.y) : box.min.y;
    // Whole window pixels: no blur from a half-pixel offset.
    x = std::round(x * pixelScale_) / pixelScale_;
    y = std::round(y * pixelScale_) / pixelScale_;
    const Box at{{x, y}, {x + size.x, y + size.y}};
    painter_.rect(at, at, color, 0.f, e->texture, Box{{0.f, e->v}, {e->u, 0.f}});
}

void UiDrawer::draw(const UiSystem* ui, const std::vector<MiniMap*>& maps, float pixelScale, int viewportX,
                    int viewportY) {
    pixelScale_ = pixelScale;
    textScale_ = ui ? ui->language().textScale() : 1.f;
    if (++frame_ % kKeepFrames == 0) sweep();
    const Vec2 reference = ui ? ui->canvasSize() : Vec2(1280.f, 720.f);
    const Rect safe = ui ? ui->safeArea() : Rect{{0.f, 0.f}, reference};
    painter_.begin(pixelScale, reference);
    // Under the UI: panels opened over the HUD cover the map.
    for (const MiniMap* map : maps) drawMiniMap(*map, safe, viewportX, viewportY);
    if (ui) {
        for (const UiDrawItem& item : ui->drawList()) {
            const Box box{item.rect.min, item.rect.max};
            Vec4 color = item.dimmed ? dimmedColour(item.graphic->colour) : item.graphic->colour;
            color.a *= item.alpha;
            // What waits off the screen (a banner before it slides in) or is faded out costs no
            // text to rasterise and keep.
            if (color.a <= 0.f || box.max.x <= 0.f || box.max.y <= 0.f || box.min.x >= reference.x ||
                box.min.y >= reference.y)
                continue;
            if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
                const Uploaded* upload = uploadOf(image->sprite.texture());
                const GLuint tex = upload ? upload->id : 0;
                const Box uv = upload ? upload->uv : Box{{0.f, 0.f}, {1.f, 1.f}};
                Box shape = box;
                if (tex && image->preserveAspect && image->sprite.texture()->height > 0)
                    shape = fitAspect(box, static_cast<float>(image->sprite.texture()->width) /
                                               static_cast<float>(image->sprite.texture()->height));
                const float radius = cornerRadius(image->sprite, shape);
                if (image->type == Image::Type::Filled && image->fillMethod == Image::FillMethod::Radial) {
                    painter_.pie(shape, image->fillAmount(), color, radius, tex, uv);
                } else if (image->type == Image::Type::Filled) {
                    Box part = shape;
                    part.max.x = shape.min.x + (shape.max.x - shape.min.x) * image->fillAmount();
                    painter_.rect(shape, part, color, radius, tex, uv);
                } else {
                    painter_.rect(shape, shape, color, radius, tex, uv);
                }
            } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
                const UiLanguage& language = ui->language();
                const std::string shown = !text->localized ? text->text()
                                          : text->typing.empty()
                                              ? language.localize(text->text())
                                              : language.localizeTyped(text->text(), text->typing);
                drawText(shown, text->fontSize, static_cast<int>(text->alignment), box, color);
            }
        }
    }
    if (const auto focused = ui ? ui->focus().focusedRect() : std::nullopt) {
        // The focus: a gold frame around the button that Enter presses.
        const Box r{focused->min - Vec2(5.f), focused->max + Vec2(5.f)};
        const Vec4 gold(1.f, 0.82f, 0.2f, 1.f);
        constexpr float kLine = 5.f;
        painter_.rect({r.min, {r.max.x, r.min.y + kLine}}, gold, 0.f);
        painter_.rect({{r.min.x, r.max.y - kLine}, r.max}, gold, 0.f);
        painter_.rect({r.min, {r.min.x + kLine, r.max.y}}, gold, 0.f);
        painter_.rect({{r.max.x - kLine, r.min.y}, r.max}, gold, 0.f);
    }
    if (ui && !ui->currentToast().empty()) {
        // The phone's toast: a dark pill near the bottom, above everything.
        const std::string toast = ui->language().localize(ui->currentToast());
        const TextCache::Entry* e =
            textReady_ ? texts_.get(toast, std::max(1, static_cast<int>(std::lround(24.f * pixelScale))),
                                    false, static_cast<int>(760.f * pixelScale), TextCache::Align::Center)
                       : nullptr;
        const float w = e ? static_cast<float>(e->width) / pixelScale + 48.f : 400.f;
        const float h = e ? static_cast<float>(e->height) / pixelScale + 22.f : 50.f;
        const float mid = safe.center().x, y = safe.min.y + 95.f;  // clear of a home bar
        const Box pill{{mid - w / 2, y - h / 2}, {mid + w / 2, y + h / 2}};
        painter_.rect(pill, Vec4(0.12f, 0.12f, 0.12f, 0.88f), h / 2);
        drawText(toast, 24, 4, {pill.min, pill.max}, Vec4(1.f));
    }
    painter_.end();
    texts_.endFrame();
}

// Paints from back to front: border, background, roads, route, target, vehicle. With no vehicle
// the map is centred on the world's origin at yaw 0, and the arrow is left out. rect holds the
// lower left corner in x and y, the width in z and the height in w.
void UiDrawer::drawMiniMap(const MiniMap& map, const Rect& safeArea, int viewportX, int viewportY) {
    const SceneObject* vehicle = map.vehicle.get();
    const Vec4 rect = map.placedRect(safeArea);
    const Box frame{{rect.x, rect.y}, {rect.x + rect.z, rect.y + rect.w}};
    const Vec2 size = frame.max - frame.min;
    const float corner = 0.12f * std::min(size.x, size.y);
    // The border is what stays visible of this larger box around the inner one. Its radius is 3
    // more, like its margin, so both arcs share a centre: a map of 200 units has radii of 27 and
    // 24.
    painter_.rect(frame, Vec4(1.f, 1.f, 1.f, 0.85f), corner + 3.f);
    const Box inner{frame.min + Vec2(3.f), frame.max - Vec2(3.f)};
    painter_.rect(inner, map.backgroundColor, corner);
    const Vec3 at = vehicle ? vehicle->transform().position() : Vec3(0.f);
    const Vec2 centre(at.x, at.z);
    const float yaw = vehicle ? vehicle->transform().eulerAngles().y : 0.f;
    // The scissor is square but the frame's corners are round: inset the clip until its corners
    // sit on the arcs, so roads never paint over the rounded border.
    const float inset = corner * (1.f - 0.70710678f);
    // At 45 degrees an arc of radius r lies r * (1 - 0.7071) in from both sides: about 7 units for
    // a corner of 24.
    const Box content{inner.min + Vec2(inset), inner.max - Vec2(inset)};
    // What is queued so far is flushed first, so the border and background are not cut by this
    // clip.
    painter_.clip(&content, viewportX, viewportY);
    for (const MiniMap::Road& road : map.roads) {
        const float a = glm::radians(road.yaw);
        // Both vectors hold world x and z. A yaw of 0 runs the road along z, and 90 degrees along
        // x; size.x is its width and size.y its length.
        const Vec2 along(std::sin(a), std::cos(a)), across(std::cos(a), -std::sin(a));
        const Vec2 hx = across * (0.5f * road.size.x), hz = along * (0.5f * road.size.y);
        // The corners go round the outline, as quad expects; any other order would leave a gap or
        // a fold.
        const Vec2 corners[4] = {map.toScreen(road.center - hx - hz, centre, yaw, rect),
                                 map.toScreen(road.center + hx - hz, centre, yaw, rect),
                                 map.toScreen(road.center + hx + hz, centre, yaw, rect),
                                 map.toScreen(road.center - hx + hz, centre, yaw, rect)};
        painter_.quad(corners, map.roadColor);
    }
    // Written as i + 1 < size because size() - 1 would wrap round for an empty route. A single
    // point draws nothing either.
    for (std::size_t i = 0; i + 1 < map.route.size(); ++i) {
        const Vec2 a = map.toScreen(map.route[i], centre, yaw, rect),
                   b = map.toScreen(map.route[i + 1], centre, yaw, rect);
        const Vec2 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Two points at the same place on the map have no direction, and dividing by their
        // distance would spoil the vertices.
        if (len < 1e-3f) continue;
        // Each piece a little longer than its segment, so that the bends have no gaps.
        const Vec2 along = d / len * (0.5f * map.routeWidth), across = Vec2(-along.y, along.x);
        // Half the route's width is added at both ends: at width 6, a segment of 40 becomes 46
        // long.
        const Vec2 piece[4] = {a - along - across, b + along - across, b + along + across,
                               a - along + across};
        painter_.quad(piece, map.routeColor);
    }
    const SceneObject* target = map.target.get();
    if (target && target->activeInHierarchy()) {
        const Vec3 t = target->transform().position();
        Vec2 p = map.toScreen({t.x, t.z}, centre, yaw, rect);
        // Off the map: pinned to its rim, in the right direction.
        const Vec2 mid = 0.5f * (content.min + content.max),
                   half = 0.5f * (content.max - content.min) - Vec2(9.f);
        const Vec2 d = p - mid;
        // k is the distance from the middle, measured in half sizes of the area. With half at 80
        // by 80 and d at (160, 40), k is 2 and the marker moves to (80, 20), in the same
        // direction. Since half is already 9 smaller than the content, the whole disc stays
        // inside.
        const float k = std::max(std::abs(d.x) / half.x, std::abs(d.y) / half.y);
        if (k > 1.f) p = mid + d / k;
        // A radius of half the side makes discs, and the smaller one on top leaves a white ring of
        // 2.5 units.
        painter_.rect({p - Vec2(9.f), p + Vec2(9.f)}, Vec4(1.f), 9.f);
        painter_.rect({p - Vec2(6.5f), p + Vec2(6.5f)}, map.targetColor, 6.5f);
    }
    if (vehicle) {
        const Vec2 p = map.toScreen(centre, centre, yaw, rect);
        // When the map turns with the vehicle, the arrow keeps pointing up; on a fixed map the
        // arrow itself turns by the yaw.
        const float a = map.rotateWithVehicle ? 0.f : glm::radians(yaw);
        const Vec2 f(std::sin(a), std::cos(a)), r(std::cos(a), -std::sin(a));
        // Tip, right wing, notch, left wing. The notch makes the outline concave, so the tip has
        // to come first: quad splits from the first corner to the third, and that line runs inside
        // the arrow.
        const Vec2 arrow[4] = {p + f * 11.f, p + r * 7.f - f * 7.f, p - f * 3.f, p - r * 7.f - f * 7.f};
        painter_.quad(arrow, map.vehicleColor);
    }
    // Flushes the map's pieces while the scissor is still on, then lifts it for the rest of the
    // UI.
    painter_.clip(nullptr, 0, 0);
}

}  // namespace engine
