#include <benchmark/benchmark.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "engine/render/occlusion_buffer.h"

namespace {

using engine::Mat4;
using engine::Vec3;

Mat4 placed(const Vec3& centre, const Vec3& size) {
    return glm::scale(glm::translate(Mat4(1.f), centre), size);
}

// A frame's culling down a long street of a grid city, as the driving view sees it: the
// buildings of 8 x 30 blocks on both sides drawn as cover, then 1 600 things tested among them
// (cars, posts, windows, trees).
void OcclusionFrameDownALongStreet(benchmark::State& state) {
    const Mat4 view = glm::lookAtLH(Vec3(0.f, 4.f, -8.f), Vec3(0.f, 2.f, 20.f), Vec3(0.f, 1.f, 0.f));
    const Mat4 viewProj = glm::perspectiveLH(glm::radians(60.f), 16.f / 9.f, 0.3f, 400.f) * view;
    std::vector<Mat4> buildings, things;
    for (int row = 0; row < 30; ++row)
        for (int column = -4; column < 4; ++column) {
            if (column == 0) continue;  // the street
            const float x = static_cast<float>(column) * 40.f + (column > 0 ? -10.f : 10.f);
            const float z = static_cast<float>(row) * 40.f;
            const float height = 10.f + static_cast<float>((row * 7 + column * 13) % 30);
            buildings.push_back(placed({x, 0.5f * height, z}, {30.f, height, 30.f}));
        }
    for (int i = 0; i < 1600; ++i) {
        const float x = static_cast<float>((i * 37) % 300) - 150.f, z = static_cast<float>((i * 53) % 1200);
        things.push_back(placed({x, 1.f, z}, {2.f, 2.f, 4.f}));
    }
    const engine::Bounds unit{Vec3(-0.5f), Vec3(0.5f)};
    engine::OcclusionBuffer buffer;
    int hidden = 0;
    for (auto _ : state) {
        buffer.begin(viewProj, 0.3f);
        for (const Mat4& b : buildings) buffer.addBox(b);
        hidden = 0;
        for (const Mat4& t : things) hidden += buffer.hidden(t, unit);
        benchmark::DoNotOptimize(hidden);
    }
    state.counters["hidden"] = hidden;
    state.counters["covered"] = buffer.coveredCells();
}
BENCHMARK(OcclusionFrameDownALongStreet)->Unit(benchmark::kMicrosecond);

}  // namespace
