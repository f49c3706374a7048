#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// What an image shows: a shared texture (for example an icon decoded from the network) or
// a built-in sprite drawn by the renderer ("white", "circle", "rounded"). Empty: the image's
// colour alone, as "white" would show it.
class Sprite {
public:
    Sprite() = default;
    static Sprite builtin(std::string_view name);
    static Sprite fromTexture(std::shared_ptr<const Texture> texture);

    bool empty() const { return !texture_ && name_.empty(); }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    // The built-in name ("" for a texture sprite).
    const std::string& builtinName() const { return name_; }

private:
    std::shared_ptr<const Texture> texture_;
    std::string name_;
};

}  // namespace engine
