#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace crosspromo {

// One row of the more-apps page, on the row template.
class ItemView : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> appName;
    engine::Ref<engine::Button> btn;
};

}  // namespace crosspromo
