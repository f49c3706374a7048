#pragma once
#include <array>

#include "engine/core/math.h"

namespace traffic {

// A kind of car: its size, shape and how keen its drivers are. Colours come from a palette
// per kind, so two cars of a kind rarely match.
struct CarKind {
    const char* name;
    float length;       // m
    float width;        // m
    float bodyHeight;   // m, the lower box
    float cabinHeight;  // m, the upper box
    float cabinLength;  // fraction of the length
    float cabinShift;   // fraction of the length, toward the back
    float speedFactor;  // of the road's limit
    std::array<engine::Vec4, 4> palette;
};

inline constexpr std::array<CarKind, 4> kCarKinds{{
    {"Hatchback",
     3.9f,
     1.75f,
     0.75f,
     0.65f,
     0.55f,
     0.12f,
     0.95f,
     {{{0.80f, 0.12f, 0.10f, 1.f},
       {0.15f, 0.35f, 0.75f, 1.f},
       {0.92f, 0.92f, 0.90f, 1.f},
       {0.20f, 0.55f, 0.30f, 1.f}}}},
    {"Saloon",
     4.7f,
     1.85f,
     0.70f,
     0.60f,
     0.50f,
     0.05f,
     1.f,
     {{{0.12f, 0.12f, 0.14f, 1.f},
       {0.62f, 0.64f, 0.68f, 1.f},
       {0.35f, 0.10f, 0.18f, 1.f},
       {0.85f, 0.85f, 0.82f, 1.f}}}},
    {"Taxi",
     4.7f,
     1.85f,
     0.70f,
     0.60f,
     0.50f,
     0.05f,
     1.05f,
     {{{0.96f, 0.76f, 0.10f, 1.f},
       {0.96f, 0.76f, 0.10f, 1.f},
       {0.95f, 0.70f, 0.08f, 1.f},
       {0.96f, 0.76f, 0.10f, 1.f}}}},
    {"Van",
     5.3f,
     2.05f,
     1.05f,
     1.05f,
     0.78f,
     -0.08f,
     0.85f,
     {{{0.95f, 0.95f, 0.95f, 1.f},
       {0.25f, 0.40f, 0.55f, 1.f},
       {0.60f, 0.45f, 0.25f, 1.f},
       {0.88f, 0.88f, 0.84f, 1.f}}}},
}};

}  // namespace traffic
