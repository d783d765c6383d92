// Checking the shipped data.
#include "game/harness/data_check.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/core/core.h"
#include "engine/platform/uploading_analytics.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/ads/ads_settings.h"
#include "game/analytics/key_manager.h"
#include "game/boxpack/box_screens.h"
#include "game/boxpack/box_settings.h"
#include "game/core/settings_assets.h"
#include "game/frame/scene_audio_settings.h"
#include "game/frame/screen_bindings.h"
#include "game/frame/screen_layout.h"
#include "game/localization/localization_check.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localization_parser.h"
#include "game/rendering/game_postprocessing.h"
#include "game/rendering/mobile_postprocessing_settings.h"
#include "game/runner/runner_screens.h"
#include "game/runner/runner_settings.h"

namespace ck {
namespace {

// Collects names in a set, so a clip used by several rows is loaded and reported once. Empty
// pointers and unnamed clips are skipped.
void AddClip(std::set<std::string>& names, const std::shared_ptr<AudioClip>& clip) {
    if (clip && !clip->Name().empty()) names.insert(clip->Name());
}

// keys.json as the game reads it, and an analytics endpoint the uploader would refuse. A message names
// the file and the field, never a value.
void CheckKeys(std::vector<std::string>& problems) {
    try {
        const KeyManager keys = SettingsAssets::Load<KeyManager>(KeyManager::FileName);
        const std::string& endpoint = keys.EventAnalyticsEndpoint().Key();
        // An empty endpoint is accepted; only one that is filled in has to pass the uploader's own
        // test.
        if (!endpoint.empty() && !UploadingAnalytics::IsAllowedEndpoint(endpoint))
            problems.push_back(std::string(KeyManager::FileName) +
                               ": EventAnalyticsEndpoint: expected an https:// address, or http:// on "
                               "127.0.0.1 or localhost (the events would stay on the device)");
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
    }
}

// Every layout in screens/, read as the game that may use it reads it: a game's own (runner_*, box_*)
// with that game's bindings, the shared ones with the frame's alone, so a shared screen cannot lean on
// one game. Adds each problem; returns the localization keys of the sound ones.
std::vector<std::string> CheckLayouts(std::vector<std::string>& problems) {
    std::vector<std::string> keys;
    const std::filesystem::path dir = SettingsAssets::DataDir() / "screens";
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and the failure is reported below.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    if (error) problems.push_back("screens: cannot list " + dir.string() + ": " + error.message());
    // Directory order is unspecified; sorting keeps the order of the messages and keys the same
    // from run to run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // The file name's prefix picks the bindings: "box_" names get the box game's, "runner_"
        // names the runner's, and a name such as "home" the frame's.
        const ScreenBindings& bindings = name.starts_with("runner_") ? RunnerScreenBindings()
                                         : name.starts_with("box_")  ? BoxScreenBindings()
                                                                     : ScreenBindings::Frame();
        // The try is inside the loop so that one broken layout does not hide the problems of the
        // next. A layout that throws in Load adds no keys.
        try {
            const ScreenLayout layout = ScreenLayout::Load(name, bindings);
            for (std::string& key : layout.Keys())
                keys.push_back(std::move(key));
        } catch (const std::exception& e) {
            problems.emplace_back(e.what());
        }
    }
    return keys;
}

void AddAudioClips(std::set<std::string>& clips, const SceneAudioSettings& audio) {
    AddClip(clips, audio.music);
    AddClip(clips, audio.ambient);
    // These effects are listed by hand: one added to the audio settings has its clips checked only
    // once it is named here as well.
    for (const auto* r :
         {&audio.currencyChanged, &audio.collectionElementFeatured, &audio.collectibleUnlocked,
          &audio.levelSummaryStarted, &audio.levelCompleted, &audio.rewardPanelRequested})
        for (const auto& clip : r->audioClips)
            AddClip(clips, clip);
}

// Every named clip without a sound file that loads.
void AddSoundProblems(const std::set<std::string>& clips, std::vector<std::string>& problems) {
    for (const std::string& name : clips) {
        // The clip is loaded just to see whether that throws; the result is dropped.
        try {
            (void)AudioClipLoader::Load(AudioClipLoader::ClipPath(name));
        } catch (const std::exception& e) {
            problems.push_back("sounds/" + name + ".wav: the clip '" + name +
                               "' named in the data: " + e.what());
        }
    }
}

// The post-processing shader as the game would draw it, on a GL context of its own.
void AddShaderProblems(const MobilePostprocessingSettings& settings, std::vector<std::string>& problems,
                       std::string* note) {
    std::shared_ptr<Shader> shader;
    // The shader is loaded before a context is asked for, so an unreadable shader is reported even
    // on a machine without OpenGL.
    try {
        shader = GamePostprocessing::LoadShader();
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
        return;
    }
    Renderer::Options options;
    options.width = 16;
    options.height = 16;
    options.offscreen = true;
    options.vsync = false;
    auto created = Renderer::Create(options);
    // Having no context is a note and not a problem, so the check can still pass on a machine that
    // cannot compile shaders.
    if (!created.renderer) {
        if (note) *note = "shaders: not compiled, no OpenGL context here (" + created.error + ")";
        return;
    }
    const std::vector<std::string> all = GamePostprocessing::EffectKeywords(settings, false);
    // Tries no keywords, all of them together, and each one alone: three keywords make 2 + 3 = 5
    // variants. Pairs are not tried.
    std::vector<std::vector<std::string>> variants = {{}, all};
    for (const auto& keyword : all)
        variants.push_back({keyword});
    for (auto& problem : GamePostprocessing::CompileProblems(*created.renderer, *shader, variants))
        problems.push_back(std::move(problem));
    if (note)
        *note = "shaders: postprocess.glsl compiled in " + std::to_string(variants.size()) + " variants";
}

}  // namespace

// Loads each data file in a try of its own, so a broken one adds its message and the rest are
// still checked. Clip names gathered on the way feed the sound check, layout keys feed the
// localization check, and the post-processing settings choose the shader variants. `shaderNote`
// may be null.
std::vector<std::string> DataCheck::Problems(std::string* shaderNote) {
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
    std::unique_ptr<BoxSettings> box;
    try {
        box = std::make_unique<BoxSettings>(BoxSettings::Load());
        for (const auto& row : box->feedback.feedbacks)
            AddClip(clips, row.audioClip);
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
    }
    // Stays empty when the settings do not load; the shader check is then skipped, as it takes its
    // keywords from them.
    std::optional<MobilePostprocessingSettings> post;
    try {
        post = MobilePostprocessingSettings::Load();
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
    }
    try {
        AddAudioClips(clips, SceneAudioSettings::Load());
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
    }
    // Has to come after the runner, box and audio settings have all added their clips. A file that
    // failed to load has its clips left out.
    AddSoundProblems(clips, problems);
    try {
        (void)AdsSettings::Load();
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
    }
    CheckKeys(problems);

    // The keys returned here are what the tables are checked against next, so the layouts have to
    // be read first.
    const std::vector<std::string> keys = CheckLayouts(problems);
    for (const LocalizationProblem& p : CheckLocalizationTables(LocalizationManager::ResourcesFolder, keys))
        problems.push_back(p.ToString());
    if (post) AddShaderProblems(*post, problems, shaderNote);
    // A broken layout a game uses stops its scene file loading too: one line is enough.
    std::vector<std::string> once;
    // Keeps the first of equal messages and their order: A, B, A becomes A, B. The comparison is
    // made before the string is moved from.
    for (std::string& p : problems)
        if (std::find(once.begin(), once.end(), p) == once.end()) once.push_back(std::move(p));
    return once;
}

// A shorter check than Problems: it covers the sound files and the localization tables, and leaves
// out layouts, keys, ads and shaders.
std::vector<std::string> DataCheck::StartProblems() {
    std::vector<std::string> problems;
    std::set<std::string> clips;
    // A file that does not load stops the game at its own loader, with its own message.
    try {
        for (const auto& row : RunnerSettings::Load().feedback.feedbacks)
            AddClip(clips, row.audioClip);
    } catch (const std::exception&) {
    }
    // Separate from the runner's try, so that a runner file that fails to load does not keep the
    // box game's clips from being checked.
    try {
        for (const auto& row : BoxSettings::Load().feedback.feedbacks)
            AddClip(clips, row.audioClip);
    } catch (const std::exception&) {
    }
    try {
        AddAudioClips(clips, SceneAudioSettings::Load());
    } catch (const std::exception&) {
    }
    AddSoundProblems(clips, problems);
    try {
        // As the manager reads them on first use, without choosing a language yet.
        (void)Localization::Internal::LocalizationParser::ParseLanguages();
    } catch (const std::exception& e) {
        problems.push_back(std::string("the localization tables cannot be loaded: ") + e.what());
    }
    return problems;
}

// Prints one line per problem, then the shader note, then a verdict. The result works as an exit
// code: 0 with no problems, 1 otherwise.
int DataCheck::Run(std::ostream& out) {
    std::string shaderNote;
    const std::vector<std::string> problems = Problems(&shaderNote);
    for (const std::string& line : problems)
        out << line << "\n";
    // The note stays empty when the shader check was skipped or the shader itself could not be
    // loaded.
    if (!shaderNote.empty()) out << shaderNote << "\n";
    if (problems.empty()) {
        out << "data: runner.json, box.json, postprocess.json, audio.json, ads.json, keys.json, their "
               "sounds, "
               "the screen layouts, the localization tables and the post-processing shader are sound\n";
        return 0;
    }
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in the data\n";
    return 1;
}

}  // namespace ck
