#pragma once
#include <vector>

#include "game/traffic/lane_map.h"

namespace traffic {

// Where pedestrians walk: the corners of the pavements at every junction, joined along the
// kerbs of the blocks, and across the road at the marked crossings of the junctions with lights.
class WalkNetwork {
public:
    static constexpr float kCorner = 9.9f;  // m from a junction's centre, both ways
    struct Link {
        int a = -1, b = -1;  // corners
        int junction = -1;   // a crossing: its junction, and the arm it crosses
        int arm = -1;
        bool armAlongX = false;
        float length = 0.f;
    };

    explicit WalkNetwork(const LaneMap& map);

    Vec2 corner(int c) const { return corners_[static_cast<std::size_t>(c)]; }
    std::size_t cornerCount() const { return corners_.size(); }
    const std::vector<Link>& links() const { return links_; }
    const Link& link(int l) const { return links_[static_cast<std::size_t>(l)]; }
    const std::vector<int>& linksAt(int corner) const { return at_[static_cast<std::size_t>(corner)]; }
    // The crossings, for painting.
    std::vector<const Link*> crossings() const;

private:
    void join(int a, int b, int junction, int arm, bool alongX);

    std::vector<Vec2> corners_;
    std::vector<Link> links_;
    std::vector<std::vector<int>> at_;
};

}  // namespace traffic
