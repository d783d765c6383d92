// Runs renderer features for each camera: after a camera has drawn, every feature may queue passes,
// which then run on the camera's colour target. Attached to a Renderer it does this inside the frame's
// post-processing hook; tests call RenderCamera themselves, with or without a GL context.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/camera_pass_data.h"
#include "engine/render/render_context.h"
#include "engine/render/render_target_id.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_feature.h"

namespace ck {

class Camera;
class RenderPass;
class RenderTexture;

class FeatureRenderer {
public:
    FeatureRenderer() = default;
    FeatureRenderer(const FeatureRenderer&) = delete;
    FeatureRenderer& operator=(const FeatureRenderer&) = delete;
    ~FeatureRenderer();

    // Takes the feature and builds it (Create).
    template <class T>
    T& AddFeature(std::unique_ptr<T> feature) {
        T& added = *feature;
        features.push_back(std::move(feature));
        added.Create();
        return added;
    }
    const std::vector<std::unique_ptr<RendererFeature>>& Features() const { return features; }

    // While a camera's passes are being gathered and run: the target the camera drew into.
    RenderTargetId CameraColorTarget() const { return cameraColor; }
    // Queues a pass for the camera being rendered; the pass must live until RenderCamera returns.
    void EnqueuePass(RenderPass& pass) { queue.push_back(&pass); }

    // One camera's frame of passes. The context's records then hold what this camera's passes did.
    void RenderCamera(Camera& camera, RenderTexture& colorTarget, bool isPlaying = true);
    RenderContext& Context() { return context; }

    // Runs RenderCamera for every camera the renderer draws, until Detach (or destruction).
    void Attach(Renderer& renderer);
    void Detach();

private:
    std::vector<std::unique_ptr<RendererFeature>> features;
    std::vector<RenderPass*> queue;
    RenderTargetId cameraColor;
    RenderContext context;
    Renderer* attached = nullptr;
    Renderer::HookId hook = 0;
};

}  // namespace ck
