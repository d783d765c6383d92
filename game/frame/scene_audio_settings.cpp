// Reading a scene's audio data.
#include "game/frame/scene_audio_settings.h"

#include <nlohmann/json.hpp>

#include "game/core/settings_assets.h"

namespace ck {

// Fills the audio values through the shared ReadFields; the empty path makes error names start at
// the top member, as in "music.volume".
SceneAudioSettings SceneAudioSettings::FromJson(const nlohmann::json& json) {
    SceneAudioSettings s;
    ReadFields(s, json, "");
    return s;
}

SceneAudioSettings SceneAudioSettings::Load(const std::string& file) {
    return SettingsAssets::Load<SceneAudioSettings>(file);
}

}  // namespace ck
