// Adds a scene's music, ambient bed and sound responders, from SceneAudioSettings.
#pragma once

namespace ck {

class Scene;
class SceneAudioSettings;

// Creates "Music" (a looping AudioSource playing settings.music, and Music), "AmbientSound" (a source
// and AmbientSound with settings.ambient) and "AudioResponders" (the six Audio responders). The
// feedback table's clips are not here: they play on the FeedbackEventManager's own source.
void BuildSceneAudio(Scene& scene, const SceneAudioSettings& settings);

}  // namespace ck
