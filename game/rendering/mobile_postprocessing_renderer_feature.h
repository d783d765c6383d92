// The post-processing renderer feature: holds the post-processing material and the effect settings,
// writes the settings into the material (keywords) and the global shader values, and queues the
// post-processing pass for every camera.
//
// Keywords and global values change only in Create and SetNewPostprocessingValues; the blur and bloom
// chains read the settings each frame. While the screen-depth outline is on, the main camera is asked
// for a depth texture (from the next frame on).
#pragma once

#include <memory>

#include "engine/render/render_stage.h"
#include "engine/render/render_target_id.h"
#include "engine/render/renderer_feature.h"
#include "game/rendering/mobile_postprocessing_render_pass.h"
#include "game/rendering/mobile_postprocessing_settings.h"

namespace ck {

class Material;

class MobilePostprocessingRendererFeature final : public RendererFeature {
public:
    // The feature constructed or created last; null once that one is destroyed.
    static inline MobilePostprocessingRendererFeature* instance = nullptr;

    MobilePostprocessingRendererFeature();
    ~MobilePostprocessingRendererFeature() override;
    MobilePostprocessingRendererFeature(const MobilePostprocessingRendererFeature&) = delete;
    MobilePostprocessingRendererFeature& operator=(const MobilePostprocessingRendererFeature&) = delete;

    // The material whose shader has the four passes (see MobilePostprocessingRenderPass).
    std::shared_ptr<Material> postprocessMaterial;
    RenderStage renderPassEvent = RenderStage::AfterTransparents;
    std::shared_ptr<MobilePostprocessingSettings> settings;

    // A fresh pass with the material and the settings, then ReloadMaterialProperties.
    void Create() override;
    // Without a material: logs "Missing postprocess material" (every call) and queues nothing, so the
    // frame is drawn without post-processing.
    void AddRenderPasses(FeatureRenderer& renderer, const CameraPassData& renderingData) override;
    // Adopts `newSettings` (the feature's own when null), hands them to the pass and reloads the material.
    void SetNewPostprocessingValues(std::shared_ptr<MobilePostprocessingSettings> newSettings);

    // The pass Create made; null before.
    const MobilePostprocessingRenderPass* GetRenderPass() const { return renderPass.get(); }
    // Named "_PostprocessTexture" by Create; no step reads it.
    RenderTargetId GetRenderTexture() const { return renderTexture; }

private:
    // The records write themselves into the material in this order: blur, chromatic aberration, bloom,
    // colour adjustment, vignette, grain, screen-depth outline.
    void ReloadMaterialProperties();

    std::unique_ptr<MobilePostprocessingRenderPass> renderPass;
    RenderTargetId renderTexture;
};

}  // namespace ck
