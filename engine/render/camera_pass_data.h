// What renderer features and their passes get for one camera's frame.
#pragma once

#include "engine/render/texture.h"

namespace ck {

class Camera;

struct CameraPassData {
    Camera& camera;
    // Of the target the camera drew into: its size is the screen the passes work on.
    RenderTextureDescriptor cameraTargetDescriptor;
    // False for tool views that are not the running game: passes that serve only the main camera then
    // serve every camera.
    bool isPlaying = true;
};

}  // namespace ck
