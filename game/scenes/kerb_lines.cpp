#include "game/scenes/kerb_lines.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace scenes {

namespace {

using engine::Vec2;
using Span = std::pair<float, float>;

constexpr float kEps = 0.01f;

// `span` less every piece of `holes`.
std::vector<Span> without(Span span, std::vector<Span> holes) {
    std::sort(holes.begin(), holes.end());
    std::vector<Span> out;
    float from = span.first;
    for (const auto& [lo, hi] : holes) {
        if (lo > from + kEps) out.push_back({from, std::min(lo, span.second)});
        from = std::max(from, hi);
    }
    if (span.second > from + kEps) out.push_back({from, span.second});
    return out;
}

}  // namespace

std::vector<KerbLine> kerbLines(const PlanArea& block, const std::vector<PlanArea>& cuts) {
    // The block's sides: where each runs (a fixed X or Z), along which axis, and inward.
    struct Side {
        bool alongX;
        float at, lo, hi;
        Vec2 inward;
    };
    const Side sides[] = {{true, block.z0, block.x0, block.x1, {0.f, 1.f}},
                          {true, block.z1, block.x0, block.x1, {0.f, -1.f}},
                          {false, block.x0, block.z0, block.z1, {1.f, 0.f}},
                          {false, block.x1, block.z0, block.z1, {-1.f, 0.f}}};
    const auto point = [](const Side& s, float along) {
        return s.alongX ? Vec2(along, s.at) : Vec2(s.at, along);
    };
    std::vector<KerbLine> lines;
    for (const Side& s : sides) {
        // A cut open on this side takes its mouth out of the side's kerb.
        std::vector<Span> mouths;
        for (const PlanArea& c : cuts) {
            const float edge0 = s.alongX ? c.z0 : c.x0, edge1 = s.alongX ? c.z1 : c.x1;
            if (std::fabs(edge0 - s.at) < kEps || std::fabs(edge1 - s.at) < kEps)
                mouths.push_back(s.alongX ? Span{c.x0, c.x1} : Span{c.z0, c.z1});
        }
        for (const auto& [lo, hi] : without({s.lo, s.hi}, mouths))
            lines.push_back({point(s, lo), point(s, hi), s.inward});
    }
    // Round each cut: its sides that lie inside the block, the pavement beyond them.
    for (const PlanArea& c : cuts) {
        const Side edges[] = {{true, c.z0, c.x0, c.x1, {0.f, -1.f}},
                              {true, c.z1, c.x0, c.x1, {0.f, 1.f}},
                              {false, c.x0, c.z0, c.z1, {-1.f, 0.f}},
                              {false, c.x1, c.z0, c.z1, {1.f, 0.f}}};
        for (const Side& e : edges) {
            const bool onTheBlocksSide =
                e.alongX ? std::fabs(e.at - block.z0) < kEps || std::fabs(e.at - block.z1) < kEps
                         : std::fabs(e.at - block.x0) < kEps || std::fabs(e.at - block.x1) < kEps;
            if (!onTheBlocksSide) lines.push_back({point(e, e.lo), point(e, e.hi), e.inward});
        }
    }
    return lines;
}

}  // namespace scenes
