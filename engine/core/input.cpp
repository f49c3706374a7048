/*
 * Queues injected events and turns them into key states and a pointer list that hold for one
 * frame. Injecting changes nothing visible until beginFrame() applies the queue in order of
 * arrival.
 */
#include "engine/core/input.h"

#include <array>

namespace engine {

namespace {
// Indexed by Key, so the order must match the enum; a name too few would still compile and leave
// an empty entry at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames{
    "Unknown", "Escape", "Space", "Enter", "Up", "Down", "Left", "Right", "A",         "B",
    "C",       "D",      "E",     "F",     "G",  "H",    "I",    "J",     "K",         "L",
    "M",       "N",      "O",     "P",     "Q",  "R",    "S",    "T",     "U",         "V",
    "W",       "X",      "Y",     "Z",     "0",  "1",    "2",    "3",     "4",         "5",
    "6",       "7",      "8",     "9",     "F1", "F11",  "F12",  "Tab",   "Backspace", "LeftShift"};
}  // namespace

Key keyFromName(std::string_view name) {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    if (name == "Back") return Key::Escape;
    return Key::Unknown;
}

std::string_view keyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

void Input::injectKeyDown(Key key) { pendingKeys_.push_back({key, true}); }
void Input::injectKeyUp(Key key) { pendingKeys_.push_back({key, false}); }
void Input::injectPointer(const PointerEvent& event) { pendingPointers_.push_back(event); }

void Input::beginFrame() {
    for (auto& k : keys_) k.down = k.up = false;
    // A press and release queued together set both down and up and leave held false, so a quick
    // tap isn't lost. A repeated press of a held key gives no new edge.
    for (const Pending& p : pendingKeys_) {
        KeyState& k = keys_[static_cast<std::size_t>(p.key)];
        if (p.down && !k.held) k.down = true;
        if (!p.down && k.held) k.up = true;
        k.held = p.down;
    }
    pendingKeys_.clear();
    // Last frame's events land in the pending list and are cleared there, which lets both buffers
    // keep their capacity.
    pointers_.swap(pendingPointers_);
    pendingPointers_.clear();
}

}  // namespace engine
