// Loading and wiring the game's post-processing.
#include "game/rendering/game_postprocessing.h"

#include <stdexcept>

#include "engine/platform/assets.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace ck {

std::filesystem::path GamePostprocessing::ShaderPath() {
    return Assets::Path("shaders/postprocess.glsl");
}

std::shared_ptr<Shader> GamePostprocessing::LoadShader() {
    auto loaded = Shader::Load(ShaderPath());
    if (!loaded.shader) throw std::runtime_error(loaded.error);
    return loaded.shader;
}

std::unique_ptr<GamePostprocessing> GamePostprocessing::Load(const std::string& file) {
    MobilePostprocessingSettings settings = MobilePostprocessingSettings::Load(file);
    auto material = std::make_shared<Material>(LoadShader());
    material->SetName("Postprocess");
    return std::make_unique<GamePostprocessing>(settings, std::move(material));
}

GamePostprocessing::GamePostprocessing(const MobilePostprocessingSettings& settings,
                                       std::shared_ptr<Material> material) {
    auto made = std::make_unique<MobilePostprocessingRendererFeature>();
    made->postprocessMaterial = std::move(material);
    *made->settings = settings;
    feature = &features.AddFeature(std::move(made));
}

}  // namespace ck
