#pragma once

namespace engine {
class Behaviour;
}

// The free-cash offer's "watch", the same in the garage and the level list: asks the ads
// loader for the rewarded video, or toasts that there is no internet. False when the offer
// stays open (offline, or no platform to ask).
bool watchFreeCashVideo(const engine::Behaviour& caller);
