// Checking the shipped data.
#include "game/harness/data_check.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_loader.h"
#include "game/core/settings_assets.h"
#include "game/frame/scene_audio_settings.h"
#include "game/frame/screen_bindings.h"
#include "game/frame/screen_layout.h"
#include "game/localization/localization_check.h"
#include "game/rendering/mobile_postprocessing_settings.h"
#include "game/runner/runner_screens.h"
#include "game/runner/runner_settings.h"

namespace ck {
namespace {

void AddClip(std::set<std::string>& names, const std::shared_ptr<AudioClip>& clip) {
    if (clip && !clip->Name().empty()) names.insert(clip->Name());
}

// Every layout in screens/, read as the game that may use it reads it: the runner's own (runner_*)
// with the runner's bindings, the shared ones with the frame's alone, so a shared screen cannot lean on
// one game. Adds each problem; returns the localization keys of the sound ones.
std::vector<std::string> CheckLayouts(std::vector<std::string>& problems) {
    std::vector<std::string> keys;
    const std::filesystem::path dir = SettingsAssets::DataDir() / "screens";
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    if (error) problems.push_back("screens: cannot list " + dir.string() + ": " + error.message());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const bool runners = name.starts_with("runner_");
        try {
            const ScreenLayout layout =
                ScreenLayout::Load(name, runners ? RunnerScreenBindings() : ScreenBindings::Frame());
            for (std::string& key : layout.Keys())
                keys.push_back(std::move(key));
        } catch (const std::exception& e) {
            problems.emplace_back(e.what());
        }
    }
    return keys;
}

}  // namespace

std::vector<std::string> DataCheck::Problems() {
    std::vector<std::string> problems;
    std::set<std::string> clips;

    std::unique_ptr<RunnerSettings> runner;
    try {
        runner = std::make_unique<RunnerSettings>(RunnerSettings::Load());
        for (const auto& row : runner->feedback.feedbacks)
            AddClip(clips, row.audioClip);
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
    }
    try {
        (void)MobilePostprocessingSettings::Load();
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
    }
    try {
        const SceneAudioSettings audio = SceneAudioSettings::Load();
        AddClip(clips, audio.music);
        AddClip(clips, audio.ambient);
        for (const auto* r :
             {&audio.currencyChanged, &audio.collectionElementFeatured, &audio.collectibleUnlocked,
              &audio.levelSummaryStarted, &audio.levelCompleted, &audio.rewardPanelRequested})
            for (const auto& clip : r->audioClips)
                AddClip(clips, clip);
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
    }

    for (const std::string& name : clips) {
        const auto path = AudioClipLoader::SoundsDir() / (name + ".wav");
        try {
            (void)AudioClipLoader::Load(path);
        } catch (const std::exception& e) {
            problems.push_back("sounds/" + name + ".wav: the clip '" + name +
                               "' named in the data: " + e.what());
        }
    }

    const std::vector<std::string> keys = CheckLayouts(problems);
    for (const LocalizationProblem& p : CheckLocalizationTables(LocalizationManager::ResourcesFolder, keys))
        problems.push_back(p.ToString());
    // A broken layout the runner uses stops runner.json loading too: one line is enough.
    std::vector<std::string> once;
    for (std::string& p : problems)
        if (std::find(once.begin(), once.end(), p) == once.end()) once.push_back(std::move(p));
    return once;
}

int DataCheck::Run(std::ostream& out) {
    const std::vector<std::string> problems = Problems();
    for (const std::string& line : problems)
        out << line << "\n";
    if (problems.empty()) {
        out << "data: runner.json, postprocess.json, audio.json, their sounds, the screen layouts and the "
               "localization tables are sound\n";
        return 0;
    }
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in the data\n";
    return 1;
}

}  // namespace ck
