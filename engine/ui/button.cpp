#include "engine/ui/button.h"

namespace engine {

void Button::invokeClick() {
    // A copy: listeners may add listeners or destroy this button.
    const auto calls = onClick;
    for (const auto& call : calls)
        if (call) call();
}

}  // namespace engine
