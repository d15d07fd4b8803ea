/*
 * Grows the outline at both ends of a deque, one side of the path at the front and the other at
 * the back, so that reading it through follows the band's edge round.
 */
#include "utility/render/PathOutline.h"

#include <deque>

namespace Orlo::Extension {

std::vector<Engine::Vec2> PathOutline::Build(float width, std::span<const Engine::Vec2> path) {
    if (path.size() < 2) return {};
    const float h = width * 0.5f;
    std::deque<Engine::Vec2> outline;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Engine::Vec2 d = path[i - 1] - path[i];
        // At right angles to the segment, half the width long. For (0,0) to (4,0) and width 2 it
        // is (0,1), and the outline is (4,-1), (0,-1), (0,1), (4,1).
        const Engine::Vec2 side = Engine::Vec2{d.y, -d.x}.Normalized() * h;
        outline.push_front(path[i - 1] - side);
        outline.push_back(path[i - 1] + side);
        // The last point starts no segment, so it takes the side of the one that ends there.
        if (i + 1 == path.size()) {
            outline.push_front(path[i] - side);
            outline.push_back(path[i] + side);
        }
    }
    return {outline.begin(), outline.end()};
}

}  // namespace Orlo::Extension
