// Base of the passes renderer features queue for a camera's frame.
#pragma once

#include "engine/render/camera_pass_data.h"
#include "engine/render/render_stage.h"
#include "engine/render/texture.h"

namespace ck {

class CommandList;
class RenderContext;

// For every queued pass, in stage order: Configure, then (after all of them) Execute, then FrameCleanup.
// The commands Configure and FrameCleanup record run right after them.
class RenderPass {
public:
    virtual ~RenderPass() = default;

    RenderStage renderPassEvent = RenderStage::AfterTransparents;

    virtual void Configure(CommandList& commands, const RenderTextureDescriptor& cameraTextureDescriptor) {
        (void)commands;
        (void)cameraTextureDescriptor;
    }
    virtual void Execute(RenderContext& context, const CameraPassData& renderingData) = 0;
    // Hands back what Execute took; the pass may run again next frame.
    virtual void FrameCleanup(CommandList& commands) { (void)commands; }
};

}  // namespace ck
