// The post-processing pass: once per frame for the main camera it copies the camera's picture, blurs
// the copy in place at reduced size, builds the bloom texture through a chain of down- and up-sampling
// blits, and draws the copy back onto the camera's target through the material's composite pass.
//
// The material's shader has four passes: 0 the composite (the effects the keywords switch on, and
// "_BloomTex"), 1 one step of the bloom chain, 2 the first bloom step from the copy, 3 one blur step
// (used both ways between the copy and the blur target). Every other camera of the running game is
// left as it was (a copy onto itself). The temporaries live from Execute to FrameCleanup.
#pragma once

#include <memory>

#include "engine/render/render_pass.h"
#include "engine/render/render_target_id.h"

namespace ck {

class Material;
class MobilePostprocessingSettings;

class MobilePostprocessingRenderPass final : public RenderPass {
public:
    static constexpr int CompositePass = 0;
    static constexpr int BloomStepPass = 1;
    static constexpr int FirstBloomStepPass = 2;
    static constexpr int BlurPass = 3;

    // `settings` is shared with the feature: the blur and bloom chains follow its edits at once.
    MobilePostprocessingRenderPass(std::shared_ptr<Material> postprocessMaterial,
                                   std::shared_ptr<MobilePostprocessingSettings> settings);

    // Stores both targets. The feature sets them itself every frame and does not call this.
    void Setup(RenderTargetId source, RenderTargetId destination);

    void Configure(CommandList& commands, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(RenderContext& context, const CameraPassData& renderingData) override;
    void FrameCleanup(CommandList& commands) override;

private:
    friend class MobilePostprocessingRendererFeature;

    // The camera's colour target: read, and written by the composite.
    RenderTargetId Source() const { return source; }
    void SetSource(RenderTargetId value) { source = value; }
    // The camera's target; kept for the feature, not read here.
    RenderTargetId Destination() const { return destination; }
    void SetDestination(RenderTargetId value) { destination = value; }

    void AddBloomChain(CommandList& commands, const RenderTextureDescriptor& camera) const;

    static const int bloomTexID;
    static const int tempRT1ID;
    static const int tempRT2ID;
    static const int tempRT3ID;

    std::shared_ptr<Material> postprocessMaterial;
    std::shared_ptr<MobilePostprocessingSettings> settings;
    RenderTargetId source;
    RenderTargetId destination;
    RenderTargetId sourceCopy;
    RenderTargetId bloomTex;
    RenderTargetId tempRT1;
    RenderTargetId tempRT2;
    RenderTargetId tempRT3;
};

}  // namespace ck
