// Checking the shipped data.
#include "game/harness/data_check.h"

#include <exception>
#include <memory>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/frame/scene_audio_settings.h"
#include "game/localization/localization_check.h"
#include "game/rendering/mobile_postprocessing_settings.h"
#include "game/runner/runner_scene.h"
#include "game/runner/runner_screens.h"
#include "game/runner/runner_settings.h"

namespace ck {
namespace {

void AddClip(std::set<std::string>& names, const std::shared_ptr<AudioClip>& clip) {
    if (clip && !clip->Name().empty()) names.insert(clip->Name());
}

// The keys the runner's screens use, from the screens themselves: the scene is built headless and
// thrown away.
std::vector<std::string> RunnerScreenKeys(const RunnerSettings& settings) {
    Runtime runtime;
    Input::Install(runtime);
    Physics::Install(runtime);
    Tweens::Install(runtime);
    std::vector<std::string> keys;
    runtime.RegisterScene(0, "Runner", [&](Scene& scene) {
        BuildRunnerScene(scene, settings);
        keys = BuildRunnerScreens(scene, settings);
    });
    runtime.LoadScene(0);
    Tweens::KillAll();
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
        try {
            (void)AudioClipLoader::Load(AudioClipLoader::ClipPath(name));
        } catch (const std::exception& e) {
            problems.push_back("sounds/" + name + ".wav: the clip '" + name +
                               "' named in the data: " + e.what());
        }
    }

    std::vector<std::string> keys;
    if (runner) {
        try {
            keys = RunnerScreenKeys(*runner);
        } catch (const std::exception& e) {
            problems.push_back(std::string("runner screens: ") + e.what());
        }
    }
    for (const LocalizationProblem& p : CheckLocalizationTables(LocalizationManager::ResourcesFolder, keys))
        problems.push_back(p.ToString());
    return problems;
}

int DataCheck::Run(std::ostream& out) {
    const std::vector<std::string> problems = Problems();
    for (const std::string& line : problems)
        out << line << "\n";
    if (problems.empty()) {
        out << "data: runner.json, postprocess.json, audio.json, their sounds and the localization tables "
               "are "
               "sound\n";
        return 0;
    }
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in the data\n";
    return 1;
}

}  // namespace ck
