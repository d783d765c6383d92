// The scene's audio objects from assets/data/audio.json, the data's errors, and the shipped sounds: that
// every clip the data names is there, that each is clean, and that they are what the synthesizer makes.
#include "game/frame/scene_audio.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/platform/prefs_store.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"
#include "game/core/settings_assets.h"
#include "game/feedback/ambient_sound.h"
#include "game/feedback/audio.h"
#include "game/feedback/currency_changed_audio.h"
#include "game/feedback/feedback_placement_data.h"
#include "game/feedback/level_completed_audio.h"
#include "game/feedback/music.h"
#include "game/frame/scene_audio_settings.h"
#include "support/temp_dir.h"

namespace ck {
namespace {

using nlohmann::json;

// Every clip name the shipped data refers to: the feedback table of the runner and the scene audio.
std::set<std::string> ClipsNamedByTheData() {
    // A set, so a clip named by several moments or responders counts once.
    std::set<std::string> names;
    const json runner = SettingsAssets::ReadJson("runner.json");
    for (const auto& row : FeedbackPlacementData::FromJson(runner.at("feedback"), "feedback").feedbacks)
        if (row.audioClip) names.insert(row.audioClip->Name());
    const SceneAudioSettings audio = SceneAudioSettings::Load();
    for (const auto& clip : {audio.music, audio.ambient})
        if (clip) names.insert(clip->Name());
    // The responders are listed by hand, through pointers so that their settings are not copied.
    // One added to SceneAudioSettings has to be added here too, or its clips go unchecked.
    for (const auto* responder :
         {&audio.currencyChanged, &audio.collectionElementFeatured, &audio.collectibleUnlocked,
          &audio.levelSummaryStarted, &audio.levelCompleted, &audio.rewardPanelRequested})
        for (const auto& clip : responder->audioClips)
            if (clip) names.insert(clip->Name());
    return names;
}

TEST(ShippedSounds, EveryClipTheDataNamesIsShippedAndClean) {
    const std::set<std::string> named = ClipsNamedByTheData();
    // 9 + 6 + 1 + 1 = 17 holds only while all the names differ: two moments sharing a clip would
    // give 16.
    EXPECT_EQ(named.size(), 17u) << "nine feedback moments, six responders, the music and the ambience";
    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        // Clip names carry no extension: "music_loop" is looked up as music_loop.wav.
        const auto path = AudioClipLoader::SoundsDir() / (name + ".wav");
        // Fatal, since the load below needs the file; names after a missing one are then not
        // looked at.
        ASSERT_TRUE(std::filesystem::exists(path));
        const WavFile wav = WavFile::Load(path);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_TRUE(wav.sampleRate == 22050 || wav.sampleRate == 44100) << wav.sampleRate;
        // The peak is the largest distance from zero on either side: samples 0.4 and -0.5 give
        // 0.5, which is within the limits.
        float peak = 0;
        for (float s : wav.samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f) << "audible";
        EXPECT_LT(peak, 0.9f) << "headroom: several sounds overlap";
        // A loop plays its first sample straight after its last, so only the jump between them
        // counts: ends at 0.10 and 0.11 pass although neither is silent. The other clips, the
        // ambient bed included, must start and stop near zero.
        if (name == "music_loop") {
            EXPECT_LT(std::fabs(wav.samples.back() - wav.samples.front()), 0.02f)
                << "its ends meet: no click";
        } else {
            EXPECT_LT(std::fabs(wav.samples.front()), 0.01f) << "starts at silence";
            EXPECT_LT(std::fabs(wav.samples.back()), 0.01f) << "ends at silence";
        }
    }
    // Frames divided by the rate give seconds, and the cast keeps the fraction. With a transition
    // of 2 s the bed has to last longer than 4 s.
    const WavFile ambient = WavFile::Load(AudioClipLoader::SoundsDir() / "ambient_bed.wav");
    EXPECT_GT(static_cast<float>(ambient.FrameCount()) / ambient.sampleRate,
              2.0f * SceneAudioSettings::Load().transitionDuration)
        << "the bed overlaps itself by the transition at both ends";
}

#ifdef CK_SYNTH_SOUNDS
TEST(ShippedSounds, AreWhatTheSynthesizerMakes) {
    testing::TempDir dir;
    const std::string command = std::string(CK_SYNTH_SOUNDS) + " " + dir.Path().string() + " > /dev/null";
    // Fatal: after a failed command the folder may be empty or half filled, and the comparison
    // would blame the sounds.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::set<std::string> made, shipped;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        made.insert(entry.path().filename().string());
    // Only .wav files count on the shipped side, while everything the command writes is compared.
    for (const auto& entry : std::filesystem::directory_iterator(AudioClipLoader::SoundsDir()))
        if (entry.path().extension() == ".wav") shipped.insert(entry.path().filename().string());
    EXPECT_EQ(made, shipped) << "run ck_synth_sounds assets/sounds after changing it";
    for (const std::string& file : made) {
        SCOPED_TRACE(file);
        // Samples within one step, in case another compiler rounds a sine differently.
        const WavFile a = WavFile::Load(dir / file), b = WavFile::Load(AudioClipLoader::SoundsDir() / file);
        ASSERT_EQ(a.samples.size(), b.samples.size());
        // Differences are counted, so a changed sound gives one failure and not thousands. The
        // limit lies between one step and two: a difference of 1/32768 passes, 2/32768 does not.
        // Equal lengths, checked above, keep the index within both files.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < a.samples.size(); ++i)
            differing += std::fabs(a.samples[i] - b.samples[i]) > 1.5f / 32768;
        EXPECT_EQ(differing, 0u);
    }
}
#endif

TEST(SceneAudioSettings, NamesTheFieldThatIsWrong) {
    const json valid = SettingsAssets::ReadJson("audio.json");
    // One change to a valid document and the start of the error it must cause. As null means
    // removal, a case cannot set a member to null.
    struct Case {
        const char* pointer;  // where to change the valid document
        json value;           // null: remove the member
        const char* message;
    };
    const Case cases[] = {
        {"/music/volume", 1.5, "music.volume: expected a number in [0, 1], got 1.5"},
        {"/music/audioClip", 3, "music.audioClip: expected a clip name (\"\" for none), got 3"},
        {"/music/loop", true, "music.loop: expected no such member"},
        {"/ambient/transitionDuration", -1,
         "ambient.transitionDuration: expected a number in [0, 60], got -1"},
        {"/ambient/volume", nullptr, "ambient.volume: expected a value (the member is missing)"},
        {"/responders/LevelCompletedAudio/pitchVariation", 0.9,
         "responders.LevelCompletedAudio.pitchVariation: expected a number in [0, 0.5], got 0.9"},
        {"/responders/CurrencyChangedAudio/audioClips", "coin",
         "responders.CurrencyChangedAudio.audioClips: expected an array of clip names, got \"coin\""},
        {"/responders/RewardPanelRequestedAudio/audioClips/0", false,
         "responders.RewardPanelRequestedAudio.audioClips[0]: expected a clip name (\"\" for none), got "
         "false"},
        {"/responders/SFX", json::object(), "responders.SFX: expected no such member"},
        {"/responders/CollectibleUnlockedAudio", nullptr,
         "responders.CollectibleUnlockedAudio: expected a value (the member is missing)"},
    };
    // The unchanged document has to pass first, otherwise the cases could throw for a reason that
    // is not theirs.
    EXPECT_NO_THROW(SceneAudioSettings::FromJson(valid));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        json document = valid;
        const json::json_pointer at(c.pointer);
        // For "/ambient/volume" the parent is "/ambient" and the erased key "volume". Assigning
        // through a pointer creates an absent member, which is how "/music/loop" becomes an
        // unexpected one.
        if (c.value.is_null())
            document[at.parent_pointer()].erase(at.back());
        else
            document[at] = c.value;
        try {
            SceneAudioSettings::FromJson(document);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
        }
    }
}

TEST(SceneAudioSettings, LoadNamesTheFile) {
    testing::TempDir dir;
    // The temporary stream is destroyed at the end of the statement, so the file is closed before
    // Load opens it.
    std::ofstream(dir / "audio.json") << R"({"music": {}, "ambient": {}, "responders": {}})";
    SettingsAssets::SetDataDir(dir.Path());
    try {
        SceneAudioSettings::Load();
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "audio.json: music.audioClip: expected a value (the member is missing)");
    }
    // The data folder is shared by the whole process. The checks above do not return early, so a
    // failed one still leaves the default folder to later tests.
    SettingsAssets::SetDataDir({});
}

class SceneAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings kept from an earlier test are dropped, so the next use of Default() does not
        // bring their values along.
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        // Install hands back the device it replaces, which TearDown installs again.
        previous = AudioDevice::Install(device);
        AudioClipLoader::LoadFolder(AudioClipLoader::SoundsDir());  // as AudioSession does
    }
    void TearDown() override {
        AudioDevice::Install(previous);
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(nullptr);
    }
    std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
    std::shared_ptr<AudioDevice> previous;
};

TEST_F(SceneAudioTest, BuildsMusicAmbienceAndRespondersThatPlayFromTheStart) {
    // Set before the scene is built, so the music has to start muted and not be muted afterwards.
    GameSettings::Default().Get<MusicSettingSavable>()->SetValue(false);
    const SceneAudioSettings settings = SceneAudioSettings::Load();
    Runtime runtime;
    // The builder holds settings by reference; they are declared before the runtime and so outlive
    // it.
    runtime.RegisterScene(0, "audio", [&](Scene& scene) { BuildSceneAudio(scene, settings); });
    runtime.LoadScene(0);
    runtime.Step();

    Scene& scene = runtime.ActiveScene();
    ASSERT_NE(scene.Find("Music"), nullptr);
    EXPECT_NE(scene.Find("Music")->GetComponent<Music>(), nullptr);
    auto* musicSource = scene.Find("Music")->GetComponent<AudioSource>();
    EXPECT_TRUE(musicSource->IsPlaying());
    EXPECT_TRUE(musicSource->Mute()) << "the music setting is off";
    EXPECT_TRUE(musicSource->Loop());
    EXPECT_FLOAT_EQ(musicSource->Volume(), settings.musicVolume);
    EXPECT_FALSE(scene.Find("AmbientSound")->GetComponent<AudioSource>()->Mute());

    std::vector<std::string> started;
    for (const auto& played : device->Plays())
        started.push_back(played.clip + (played.muted ? " (muted)" : ""));
    // Comparing the whole list checks the order, and also that no responder makes a sound just by
    // being built.
    EXPECT_EQ(started, (std::vector<std::string>{"music_loop (muted)", "ambient_bed"}));
    // No step follows, so the source has to react within SetValue itself. It was playing muted all
    // along, so nothing needs to start it.
    GameSettings::Default().Get<MusicSettingSavable>()->SetValue(true);
    EXPECT_FALSE(musicSource->Mute());

    GameObject* responders = scene.Find("AudioResponders");
    ASSERT_NE(responders, nullptr);
    EXPECT_EQ(responders->GetComponents<Audio>().size(), 6u);
    EXPECT_EQ(responders->GetComponents<AudioSource>().size(), 6u) << "each responder adds its own source";
    EXPECT_EQ(responders->GetComponent<LevelCompletedAudio>()->audioClips,
              settings.levelCompleted.audioClips);
    EXPECT_FLOAT_EQ(responders->GetComponent<CurrencyChangedAudio>()->pitchVariation,
                    settings.currencyChanged.pitchVariation);
}

}  // namespace
}  // namespace ck
