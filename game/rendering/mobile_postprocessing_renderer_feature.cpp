// Building the post-processing pass, loading the settings into the material, queueing the pass.
#include "game/rendering/mobile_postprocessing_renderer_feature.h"

#include <cassert>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/feature_renderer.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace ck {

// Keeps the pass, the material and the settings in step. Create builds the pass around the shared
// settings and loads their values into the material; SetNewPostprocessingValues swaps the settings
// object in both places and loads again; AddRenderPasses aims the pass at the current colour
// target and queues it. Create has to run before AddRenderPasses.
MobilePostprocessingRendererFeature::MobilePostprocessingRendererFeature()
    : settings(std::make_shared<MobilePostprocessingSettings>()) {
    instance = this;
}

MobilePostprocessingRendererFeature::~MobilePostprocessingRendererFeature() {
    // A newer feature may have taken the place since; destroying an older one must not clear it.
    if (instance == this) instance = nullptr;
}

void MobilePostprocessingRendererFeature::Create() {
    instance = this;
    renderPass = std::make_unique<MobilePostprocessingRenderPass>(postprocessMaterial, settings);
    // Copied once, so a changed event takes effect at the next Create.
    renderPass->renderPassEvent = renderPassEvent;
    renderTexture = RenderTargetId::Temporary(Shader::PropertyToID("_PostprocessTexture"));
    ReloadMaterialProperties();
}

void MobilePostprocessingRendererFeature::ReloadMaterialProperties() {
    if (!postprocessMaterial) return;
    Material& m = *postprocessMaterial;
    MobilePostprocessingSettings& s = *settings;
    s.blurSettings.SetPropertiesToMaterial(m);
    s.chromaticAbberationSettings.SetPropertiesToMaterial(m);
    s.bloomSettings.SetPropertiesToMaterial(m);
    s.adjustmentsSettings.SetPropertiesToMaterial(m);
    s.vignetteSettings.SetPropertiesToMaterial(m);
    s.grainSettings.SetPropertiesToMaterial(m);
    s.outlineSettings.SetPropertiesToMaterial(m);
}

void MobilePostprocessingRendererFeature::SetNewPostprocessingValues(
    std::shared_ptr<MobilePostprocessingSettings> newSettings) {
    // Null keeps the current settings but still reloads them into the material.
    if (newSettings) settings = std::move(newSettings);
    // The pass holds its own pointer and would otherwise go on reading the old object for blur and
    // bloom.
    if (renderPass) renderPass->settings = settings;
    ReloadMaterialProperties();
}

void MobilePostprocessingRendererFeature::AddRenderPasses(FeatureRenderer& renderer,
                                                          const CameraPassData& renderingData) {
    if (!postprocessMaterial) {
        Log("postprocess")->error("Missing postprocess material");
        return;
    }
    assert(renderPass && "Create builds the pass before the first frame");
    Camera& camera = renderingData.camera;
    if (settings->outlineSettings.enabled && camera.GetGameObject().CompareTag("MainCamera"))
        camera.SetDepthTextureMode(true);
    // Set on each call, before queueing, because Execute reads from and draws to this target.
    renderPass->SetSource(renderer.CameraColorTarget());
    renderPass->SetDestination(renderer.CameraColorTarget());
    renderer.EnqueuePass(*renderPass);
}

}  // namespace ck
