/*
 * Fills the crash panel once at start: the saved fail reason is looked up in a small fixed table,
 * and the matching row supplies the title and the line.
 */
#include "game/mission/failure_card.h"

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "game/shell/keys.h"

namespace {
struct Words {
    std::string_view reason, title, line;
};
constexpr Words kWords[] = {
    {keys::kFellInWater, "SPLASH!", "The bus went into the water."},
    {keys::kPassengerHit, "CRASHED!", "A passenger was hit. Drive carefully around them."},
    {keys::kPassengerLost, "PASSENGERS LOST!", "Their time ran out before their stop."},
};
}  // namespace

void FailureCard::start() {
    const std::string reason = engine().store().get(keys::FailReason);
    for (const Words& w : kWords) {
        if (w.reason != reason) continue;
        // The two texts are set independently, so a missing title still leaves the line filled in.
        if (engine::Text* t = need(title, "FailureCard.title")) t->setText(w.title);
        if (engine::Text* t = need(line, "FailureCard.line")) t->setText(w.line);
        return;
    }
}
