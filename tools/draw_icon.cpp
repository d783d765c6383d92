// Draws the game's icon: a crowd of runners on a three-lane track going into the distance, on a
// rounded square. The package installs it for the desktop entry.
//
//   ck_draw_icon crowdkit.png [size]
//
// Drawn on the CPU with coverage from four samples a pixel, so the same program writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace {

// Colours of the runner's look: sky, track, lane lines, the player's crowd and an enemy group.
const glm::vec3 kSkyTop(0.35f, 0.68f, 0.98f);
const glm::vec3 kSkyBottom(0.80f, 0.92f, 1.00f);
const glm::vec3 kTrack(0.93f, 0.86f, 0.72f);
const glm::vec3 kLane(1.00f, 1.00f, 1.00f);
const glm::vec3 kCrowd(0.16f, 0.47f, 0.96f);
const glm::vec3 kEnemy(0.93f, 0.27f, 0.27f);

// Signed distance to a rounded square of half size `half` and corner radius `r`, centred at 0.
float RoundedSquare(glm::vec2 p, float half, float r) {
    const glm::vec2 q = glm::abs(p) - glm::vec2(half - r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// The colour at a point of the unit square (x right, y up, both 0..1) and whether it is inside.
bool Shade(glm::vec2 p, glm::vec3& colour) {
    if (RoundedSquare(p - glm::vec2(0.5f), 0.5f, 0.2f) > 0.0f) return false;
    colour = glm::mix(kSkyBottom, kSkyTop, p.y);
    // The track: a trapezoid from the bottom edge to a horizon at y = 0.72.
    const float horizon = 0.72f;
    if (p.y < horizon) {
        const float depth = p.y / horizon;                      // 0 at the front, 1 at the horizon
        const float halfWidth = glm::mix(0.46f, 0.06f, depth);  // the track narrows with distance
        const float across = (p.x - 0.5f) / halfWidth;          // -1..1 across the track
        if (std::abs(across) <= 1.0f) {
            colour = kTrack;
            const float line = glm::mix(0.018f, 0.003f, depth) / halfWidth;
            for (float laneEdge : {-1.0f / 3.0f, 1.0f / 3.0f})
                if (std::abs(across - laneEdge) < line) colour = kLane;
        }
    }
    // Runners: round heads over round bodies, larger nearer the front.
    struct Runner {
        glm::vec2 at;
        float size;
        const glm::vec3* colour;
    };
    static const Runner kRunners[] = {
        {{0.50f, 0.62f}, 0.030f, &kEnemy}, {{0.46f, 0.60f}, 0.030f, &kEnemy},
        {{0.54f, 0.60f}, 0.030f, &kEnemy}, {{0.36f, 0.22f}, 0.060f, &kCrowd},
        {{0.50f, 0.20f}, 0.064f, &kCrowd}, {{0.64f, 0.22f}, 0.060f, &kCrowd},
        {{0.43f, 0.34f}, 0.052f, &kCrowd}, {{0.57f, 0.34f}, 0.052f, &kCrowd},
        {{0.50f, 0.44f}, 0.046f, &kCrowd}, {{0.30f, 0.36f}, 0.048f, &kCrowd},
        {{0.70f, 0.36f}, 0.048f, &kCrowd},
    };
    for (const Runner& r : kRunners) {
        const glm::vec2 body = r.at;
        const glm::vec2 head = r.at + glm::vec2(0.0f, r.size * 1.35f);
        const glm::vec2 d = p - body;
        if (glm::length(d / glm::vec2(0.8f, 1.0f)) < r.size || glm::length(p - head) < r.size * 0.62f)
            colour = *r.colour;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <out.png> [size]\n", argv[0]);
        return 2;
    }
    const int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "%s: size: expected 16 to 4096 pixels, got '%s'\n", argv[0], argv[2]);
        return 2;
    }
    ck::Image image(size, size);
    const glm::vec2 offsets[] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec3 sum(0.0f);
            int covered = 0;
            for (const glm::vec2& o : offsets) {
                glm::vec3 c;
                if (Shade((glm::vec2(x, y) + o) / static_cast<float>(size), c)) {
                    sum += c;
                    ++covered;
                }
            }
            if (covered == 0) continue;
            const glm::vec3 rgb = sum / static_cast<float>(covered);
            image.SetPixel(x, y, glm::u8vec4(glm::round(rgb * 255.0f), covered * 255 / 4));
        }
    if (const std::string error = image.SavePng(argv[1]); !error.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    return 0;
}
