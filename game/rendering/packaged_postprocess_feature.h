// The packaged post-processing feature that EditValues tunes live. This kit carries the least of it:
// the settings, and a Create that rebuilds its pass from them (the values the pass was built with are
// Applied()). It queues nothing and draws nothing; the game's effects come from
// MobilePostprocessingRendererFeature.
#pragma once

#include "engine/render/renderer_feature.h"
#include "game/rendering/packaged_postprocess_settings.h"

namespace ck {

class PackagedPostprocessFeature final : public RendererFeature {
public:
    PackagedPostprocessFeature();
    ~PackagedPostprocessFeature() override;
    PackagedPostprocessFeature(const PackagedPostprocessFeature&) = delete;
    PackagedPostprocessFeature& operator=(const PackagedPostprocessFeature&) = delete;

    // The feature constructed or created last; null once that one is destroyed.
    static PackagedPostprocessFeature* Instance() { return instance; }

    PackagedPostprocessSettings settings;

    void Create() override;
    void AddRenderPasses(FeatureRenderer& renderer, const CameraPassData& renderingData) override;

    // What the pass was last built with, and how many times it was built.
    const PackagedPostprocessSettings& Applied() const { return applied; }
    int Creations() const { return creations; }

private:
    static inline PackagedPostprocessFeature* instance = nullptr;
    PackagedPostprocessSettings applied;
    int creations = 0;
};

}  // namespace ck
