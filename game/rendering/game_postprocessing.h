// The game's post-processing, assembled: the effect settings from assets/data/postprocess.json, the
// material of assets/shaders/postprocess.glsl, and a FeatureRenderer running the post-processing
// feature on every camera of the renderer it is attached to.
//
//   auto post = GamePostprocessing::Load();   // throws with one message naming the file
//   post->Attach(renderer);                   // frames drawn from now on are post-processed
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/feature_renderer.h"
#include "game/rendering/mobile_postprocessing_renderer_feature.h"
#include "game/rendering/mobile_postprocessing_settings.h"
#include "game/rendering/postprocess_volume.h"

namespace ck {

class Material;
class Renderer;
class Shader;

class GamePostprocessing {
public:
    // The shader of the post-processing material.
    static std::filesystem::path ShaderPath();
    // Reads the shader; throws std::runtime_error naming the file and line when it cannot be parsed
    // (Attach compiles it).
    static std::shared_ptr<Shader> LoadShader();
    // Reads assets/data/<file> (see MobilePostprocessingSettings::Load) and the shader.
    static std::unique_ptr<GamePostprocessing> Load(const std::string& file = "postprocess.json");

    GamePostprocessing(const MobilePostprocessingSettings& settings, std::shared_ptr<Material> material);

    // The keywords of the effect records: all of them, or those the settings switch on.
    static std::vector<std::string> EffectKeywords(const MobilePostprocessingSettings& settings,
                                                   bool enabledOnly);
    // Compiles every pass of `shader` with each of `keywordSets`; the first failure of each pass.
    static std::vector<std::string> CompileProblems(Renderer& renderer, const Shader& shader,
                                                    const std::vector<std::vector<std::string>>& keywordSets);

    // The effect pass runs on every camera; the volumes (the blink's flash) draw over the result.
    // Throws std::runtime_error with the compiler's message when the shader does not compile as the
    // settings use it: a game would otherwise run on without its post-processing.
    void Attach(Renderer& renderer);
    void Detach() {
        features.Detach();
        if (attached) attached->RemoveOverlay(volumes);
        attached = nullptr;
    }

    MobilePostprocessingRendererFeature& Feature() { return *feature; }
    FeatureRenderer& Features() { return features; }

private:
    FeatureRenderer features;
    MobilePostprocessingRendererFeature* feature = nullptr;  // owned by `features`
    Renderer* attached = nullptr;
    std::uint64_t volumes = 0;  // the volumes' overlay hook
};

}  // namespace ck
