#pragma once

namespace engine::layers {

// Layer numbers of scene objects (SceneObject::layer), 0..31.
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Bus = 8;
inline constexpr int Passengers = 9;
inline constexpr int Foliage =
    10;  // trigger volumes of tree crowns: nothing drives into them, a camera keeps out

constexpr unsigned maskOf(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
inline constexpr unsigned kAll = ~0u;
// What a ray cast meets unless told otherwise: everything but the ignore-ray-cast layer.
inline constexpr unsigned kDefaultRaycastMask = ~maskOf(IgnoreRaycast);

}  // namespace engine::layers
