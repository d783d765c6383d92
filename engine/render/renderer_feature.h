// Base of renderer features: settings objects that make a render pass and queue it for every camera.
#pragma once

namespace ck {

class FeatureRenderer;
struct CameraPassData;

class RendererFeature {
public:
    virtual ~RendererFeature() = default;

    // When the renderer is built and whenever the feature's settings should take effect: makes the
    // feature's pass afresh.
    virtual void Create() = 0;
    // For every camera, every frame: queue passes with renderer.EnqueuePass.
    virtual void AddRenderPasses(FeatureRenderer& renderer, const CameraPassData& renderingData) = 0;
};

}  // namespace ck
