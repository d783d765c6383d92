// A full-screen post-processing volume: while enabled, its profile (a colour laid over the whole picture,
// after the world and its effects, under the UI) shows in proportion to its weight. Camera effects such as
// the blink drive the weight; at weight 0 it draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace ck {

class Renderer;

class PostprocessVolume : public Component {
public:
    // 0 (no effect) to 1 (the full profile).
    float Weight() const { return weight; }
    void SetWeight(float value);
    // Scene data: the profile, a colour whose opacity at weight 1 is its alpha.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.7f};

    // The enabled volumes, in the order they were enabled.
    static const std::vector<PostprocessVolume*>& Enabled();
    // Adds the overlay that draws the enabled volumes to the renderer (before the UI's, so the UI stays
    // on top); returns its hook id.
    static std::uint64_t Install(Renderer& renderer);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float weight = 1.0f;
};

}  // namespace ck
