// Loading the shipped WAV files into the clip library.
#include "engine/audio/audio_clip_loader.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_error.h"
#include "engine/audio/wav_file.h"
#include "engine/platform/assets.h"

namespace ck {

// Turns WAV files on disk into clips of the shared library. LoadFolder gathers the paths and
// passes them one by one to Load, which parses a file and moves its samples into the clip of that
// name.
std::filesystem::path AudioClipLoader::SoundsDir() {
    return Assets::Path("sounds");
}

std::filesystem::path AudioClipLoader::ClipPath(std::string_view clipName) {
    return Assets::Resolve(SoundsDir(), std::string(clipName) + ".wav");
}

std::shared_ptr<AudioClip> AudioClipLoader::Load(const std::filesystem::path& path) {
    // Parsing comes first: if it throws, Named has not run yet and no empty clip is added for the
    // bad file.
    WavFile wav = WavFile::Load(path);
    auto clip = AudioClip::Named(path.stem().string());
    if (!clip) throw AudioError(path.string() + ": a sound file needs a name before \".wav\"");
    clip->SetSamples(wav.sampleRate, wav.channels, std::move(wav.samples));
    return clip;
}

std::vector<std::string> AudioClipLoader::LoadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto& path = entry.path();
        if (path.filename().string().starts_with('.') || path.extension() != ".wav") continue;
        if (entry.is_regular_file(error)) files.push_back(path);
    }
    // Directory order is unspecified; sorting makes the load order, and which bad file throws
    // first, repeatable.
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (const auto& path : files)
        names.push_back(Load(path)->Name());
    return names;
}

}  // namespace ck
