#pragma once
// The index of scene names: the one place a scene is named from (game/scenes/scene_list.cpp
// gives each its build index and builder).
namespace scene_names {

inline constexpr char Splash[] = "Splash";
inline constexpr char VehicleSelection[] = "Vehicle Selection";  // the garage
inline constexpr char LevelSelection[] = "Level Selection";
inline constexpr char GamePlay[] = "Game Play";  // the driving scene
inline constexpr char GameOver[] = "Game Over";  // the result screen
inline constexpr char MainMenu[] = "Main Menu";  // the two ad-placement test scenes
inline constexpr char Pause[] = "Pause";

}  // namespace scene_names
