// Loading and wiring the game's post-processing.
#include "game/rendering/game_postprocessing.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/text_resources.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace ck {

// Builds the post-processing from its files and hooks it to a renderer. Load reads the settings,
// then the shader, and passes both to the constructor, which fills a feature and hands it over to
// the feature renderer. Attach first compiles the shader with the keywords of the enabled effects,
// and only then hooks in the feature and the volumes, so a shader that fails to compile throws
// with nothing attached.
std::filesystem::path GamePostprocessing::ShaderPath() {
    return TextResources::AssetsDir() / "shaders" / "postprocess.glsl";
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
    // The feature makes its own settings object, and the values are copied into it: later edits to
    // the caller's settings do not reach the feature.
    auto made = std::make_unique<MobilePostprocessingRendererFeature>();
    made->postprocessMaterial = std::move(material);
    *made->settings = settings;
    // Ownership moves to the feature renderer; the plain pointer kept here is valid as long as
    // that holds the feature.
    feature = &features.AddFeature(std::move(made));
}

std::vector<std::string> GamePostprocessing::EffectKeywords(const MobilePostprocessingSettings& s,
                                                            bool enabledOnly) {
    std::vector<std::string> keywords;
    // Blur is left out because it has no keyword; an empty string would otherwise end up in the
    // list.
    const PostprocessSettings* effects[] = {
        &s.chromaticAbberationSettings, &s.outlineSettings, &s.bloomSettings,
        &s.adjustmentsSettings,         &s.grainSettings,   &s.vignetteSettings};
    for (const PostprocessSettings* effect : effects)
        if (!enabledOnly || effect->enabled) keywords.push_back(effect->shader_keyword);
    std::sort(keywords.begin(), keywords.end());  // as a material keeps them: the same compiled variant
    return keywords;
}

// Tries the keyword sets in order for each pass and stops at the first that fails, so a shader
// with four passes gives at most four messages. An empty result means every combination compiled.
std::vector<std::string> GamePostprocessing::CompileProblems(
    Renderer& renderer, const Shader& shader, const std::vector<std::vector<std::string>>& keywordSets) {
    std::vector<std::string> problems;
    // One message a pass: the same mistake in every variant would only repeat it.
    for (int pass = 0; pass < shader.PassCount(); ++pass)
        for (const auto& keywords : keywordSets)
            if (std::string error = renderer.CompileShader(shader, pass, keywords); !error.empty()) {
                problems.push_back(std::move(error));
                break;
            }
    return problems;
}

void GamePostprocessing::Attach(Renderer& renderer) {
    const auto& material = feature->postprocessMaterial;
    const auto problems =
        CompileProblems(renderer, *material->GetShader(), {EffectKeywords(*feature->settings, true)});
    if (!problems.empty()) throw std::runtime_error(problems.front());
    features.Attach(renderer);
    // The handle and the renderer are kept for Detach, which needs both to remove the overlay; the
    // renderer must still exist at that point.
    volumes = PostprocessVolume::Install(renderer);
    attached = &renderer;
}

}  // namespace ck
