// The post-processing pass's blits: copy, blur, bloom chain, composite.
#include "game/rendering/mobile_postprocessing_render_pass.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/command_list.h"
#include "engine/render/material.h"
#include "engine/render/render_context.h"
#include "engine/render/shader.h"
#include "game/rendering/mobile_postprocessing_settings.h"

namespace ck {
namespace {

// The bloom chains by quality. Target 0 is the bloom texture, 1..3 the temporaries; each target is the
// screen divided by its divisor (0: not used); the steps run from one target to the next with the
// bloom-step pass, after the first step from the copy into target 0.
struct BloomChain {
    std::array<int, 4> divisor;
    std::vector<std::pair<int, int>> steps;
};

// Medium on a 1080 x 1920 camera: targets 0, 1 and 2 are 270 x 480, 135 x 240 and 67 x 120
// (integer division), and the steps visit 0, 1, 2, 1, 2, 1, 0. Each chain has to end in target 0,
// the one the composite reads.
const BloomChain& ChainFor(BloomSettings::BloomQuality quality) {
    static const std::array<BloomChain, 3> chains = {{
        {{4, 16, 0, 0}, {{0, 1}, {1, 0}, {0, 1}, {1, 0}}},
        {{4, 8, 16, 0}, {{0, 1}, {1, 2}, {2, 1}, {1, 2}, {2, 1}, {1, 0}}},
        {{2, 4, 8, 12}, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {2, 3}, {3, 2}, {2, 1}, {1, 0}}},
    }};
    // The enum's value is the index, so the rows must stay in the order Low, Medium, High, and a
    // new quality needs a row of its own.
    return chains[static_cast<std::size_t>(quality)];
}

// What "_BloomTex" shows when bloom is on but the screen is too small for the chain: nothing to add.
// Left as it was, the composite would add a texture handed back to the pool in an earlier frame.
const std::shared_ptr<Texture2D>& NoBloom() {
    static const std::shared_ptr<Texture2D> black = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->SetName("NoBloom");
        return t;
    }();
    return black;
}

}  // namespace

// These are looked up during static initialisation, so PropertyToID has to work before main runs.
const int MobilePostprocessingRenderPass::bloomTexID = Shader::PropertyToID("_BloomTex");
const int MobilePostprocessingRenderPass::tempRT1ID = Shader::PropertyToID("_TempRT1");
const int MobilePostprocessingRenderPass::tempRT2ID = Shader::PropertyToID("_BloomTemp2");
const int MobilePostprocessingRenderPass::tempRT3ID = Shader::PropertyToID("_BloomTemp3");

// The temporaries are only named here; Execute takes the textures behind the names.
MobilePostprocessingRenderPass::MobilePostprocessingRenderPass(
    std::shared_ptr<Material> material, std::shared_ptr<MobilePostprocessingSettings> effectSettings)
    : postprocessMaterial(std::move(material)),
      settings(std::move(effectSettings)),
      sourceCopy(RenderTargetId::Temporary(Shader::PropertyToID("_PostprocessSourceCopy"))),
      bloomTex(RenderTargetId::Temporary(bloomTexID)),
      tempRT1(RenderTargetId::Temporary(tempRT1ID)),
      tempRT2(RenderTargetId::Temporary(tempRT2ID)),
      tempRT3(RenderTargetId::Temporary(tempRT3ID)) {
    // Execute reads the settings without a null check.
    assert(settings && "the pass reads the feature's settings");
}

void MobilePostprocessingRenderPass::Setup(RenderTargetId sourceTarget, RenderTargetId destinationTarget) {
    source = sourceTarget;
    destination = destinationTarget;
}

// Nothing is taken here: which temporaries are needed, and at what size, depends on the settings
// Execute finds.
void MobilePostprocessingRenderPass::Configure(CommandList&, const RenderTextureDescriptor&) {}

// Records the whole frame's work into one command list and submits it at the end. Each stage
// leaves its result in the copy or in the bloom texture, and the composite combines them.
void MobilePostprocessingRenderPass::Execute(RenderContext& context, const CameraPassData& renderingData) {
    CommandList commands("Mobile Postprocess Pass");
    const RenderTextureDescriptor& camera = renderingData.cameraTargetDescriptor;
    const bool mainCamera = renderingData.camera.GetGameObject().CompareTag("MainCamera");
    // While the game is not playing, every camera gets the effects, not just the main one.
    if (mainCamera || !renderingData.isPlaying) {
        RenderTextureDescriptor copy = camera;
        copy.depthBits = 0;
        copy.filter = FilterMode::Bilinear;
        commands.TakeTemporary(sourceCopy.nameId, copy);
        // The composite writes to the source, so it needs a separate picture to read from.
        commands.Copy(source, sourceCopy);

        const BlurSettings& blur = settings->blurSettings;
        if (blur.enabled && blur.iterations >= 1) {
            RenderTextureDescriptor small = camera;
            // Keeps the divisions below from dividing by zero.
            const int downsample = std::max(blur.downsample, 1);
            small.width = camera.width / downsample;
            small.height = camera.height / downsample;
            small.filter = FilterMode::Bilinear;
            commands.TakeTemporary(tempRT1ID, small);
            // Each round ends back in the copy, so bloom and composite read the blurred picture
            // whatever the count.
            for (int i = 0; i < blur.iterations; ++i) {
                commands.Blit(sourceCopy, tempRT1, postprocessMaterial, BlurPass);
                commands.Blit(tempRT1, sourceCopy, postprocessMaterial, BlurPass);
            }
            // Must come before the bloom chain, which takes the same name again at a size of its
            // own.
            commands.ReleaseTemporary(tempRT1ID);
        }

        if (settings->bloomSettings.enabled) {
            // Above 64 pixels even the largest divisor leaves a usable target: 65 / 16 = 4.
            if (camera.width > 64 && camera.height > 64) {
                AddBloomChain(commands, camera);
                commands.SetGlobalTexture(bloomTexID, bloomTex);
            } else {
                commands.SetGlobalTexture(bloomTexID, NoBloom());
            }
        }

        commands.Blit(sourceCopy, source, postprocessMaterial, CompositePass);
    } else {
        commands.Blit(source, source);
    }
    context.ExecuteCommandList(commands);
}

// Takes the targets the chosen quality uses, fills target 0 from the copy, then walks the steps.
// The copy must already hold the blurred picture, and the caller must have checked the camera's
// size.
void MobilePostprocessingRenderPass::AddBloomChain(CommandList& commands,
                                                   const RenderTextureDescriptor& camera) const {
    const BloomChain& chain = ChainFor(settings->bloomSettings.quality);
    const std::array<RenderTargetId, 4> targets = {bloomTex, tempRT1, tempRT2, tempRT3};
    RenderTextureDescriptor bloom = camera;
    bloom.width = camera.width / chain.divisor[0];
    bloom.height = camera.height / chain.divisor[0];
    commands.TakeTemporary(bloomTexID, bloom);
    // Target 0 is taken above. A divisor of 0 marks an unused target and must be skipped before
    // the division.
    for (std::size_t i = 1; i < targets.size(); ++i)
        if (chain.divisor[i] > 0)
            commands.TakeTemporary(targets[i].nameId, camera.width / chain.divisor[i],
                                   camera.height / chain.divisor[i], 0, FilterMode::Bilinear);
    commands.Blit(sourceCopy, bloomTex, postprocessMaterial, FirstBloomStepPass);
    for (const auto& [from, to] : chain.steps)
        commands.Blit(targets[static_cast<std::size_t>(from)], targets[static_cast<std::size_t>(to)],
                      postprocessMaterial, BloomStepPass);
}

// Releases all five names whatever Execute took: the blur target may be back already, and Low
// never takes the last two. This relies on ReleaseTemporary accepting a name that is not taken at
// the moment.
void MobilePostprocessingRenderPass::FrameCleanup(CommandList& commands) {
    for (const RenderTargetId& target : {sourceCopy, bloomTex, tempRT1, tempRT2, tempRT3})
        commands.ReleaseTemporary(target.nameId);
}

}  // namespace ck
