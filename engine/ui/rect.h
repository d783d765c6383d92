// An axis-aligned rectangle: its bottom-left corner and its size, y up (UI units or screen pixels).
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace ck {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so two rectangles that touch both claim the shared edge.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // The common part; an empty rectangle (zero size at the nearest corner) when they do not overlap.
    Rect Intersect(const Rect& o) const {
        glm::vec2 lo = glm::max(Min(), o.Min());
        glm::vec2 hi = glm::max(lo, glm::min(Max(), o.Max()));
        return FromMinMax(lo, hi);
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace ck
