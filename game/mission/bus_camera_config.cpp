#include "game/mission/bus_camera_config.h"

engine::Ref<BusCameraConfig> BusCameraConfig::instance;

void BusCameraConfig::awake() { instance = this; }
