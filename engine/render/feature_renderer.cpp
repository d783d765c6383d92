// Gathering and running the features' passes for one camera.
#include "engine/render/feature_renderer.h"

#include <algorithm>

#include "engine/render/command_list.h"
#include "engine/render/render_pass.h"

namespace ck {

// Collects the passes that features queue for a camera, orders them by event and runs them in
// three rounds: configure, execute, clean up. The queue and the camera colour target are set up at
// the start of RenderCamera and emptied at its end, so they mean something only in between.
FeatureRenderer::~FeatureRenderer() {
    Detach();
}

void FeatureRenderer::RenderCamera(Camera& camera, RenderTexture& colorTarget, bool isPlaying) {
    context.ClearRecords();
    queue.clear();
    cameraColor = RenderTargetId::Of(colorTarget);
    const CameraPassData data{camera, colorTarget.Descriptor(), isPlaying};
    for (auto& feature : features)
        feature->AddRenderPasses(*this, data);
    // Stable, so passes with equal events keep their queueing order: events 3, 1, 3 run as 1,
    // first 3, second 3.
    std::stable_sort(queue.begin(), queue.end(), [](const RenderPass* a, const RenderPass* b) {
        return a->renderPassEvent < b->renderPassEvent;
    });

    CommandList configure("Configure passes");
    for (RenderPass* pass : queue)
        pass->Configure(configure, data.cameraTargetDescriptor);
    if (!configure.Commands().empty()) context.ExecuteCommandList(configure);
    for (RenderPass* pass : queue)
        pass->Execute(context, data);
    CommandList cleanup("Frame cleanup");
    for (RenderPass* pass : queue)
        pass->FrameCleanup(cleanup);
    context.ExecuteCommandList(cleanup);

    queue.clear();
    cameraColor = {};
}

void FeatureRenderer::Attach(Renderer& renderer) {
    // Drops the earlier hook first, as only one is remembered. The hook captures this, which is
    // why the destructor detaches too.
    Detach();
    attached = &renderer;
    hook = renderer.AddPostProcess(
        [this](CameraFrame& frame) { RenderCamera(frame.camera, frame.colorTarget); });
}

void FeatureRenderer::Detach() {
    // A renderer that is gone took its hooks with it.
    if (attached && Renderer::Current() == attached) attached->RemovePostProcess(hook);
    attached = nullptr;
    hook = 0;
}

}  // namespace ck
