// The audio components together: Music, AmbientSound, the six Audio responders and SFX under the two
// sound settings and around ads, which events each responder answers, and how clips are picked.
#include "game/feedback/audio.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/platform/prefs_store.h"
#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/feedback/ambient_sound.h"
#include "game/feedback/collectible_unlocked_audio.h"
#include "game/feedback/collection_element_featured_audio.h"
#include "game/feedback/currency_changed_audio.h"
#include "game/feedback/feedback_event_manager.h"
#include "game/feedback/level_completed_audio.h"
#include "game/feedback/level_summary_started_audio.h"
#include "game/feedback/music.h"
#include "game/feedback/reward_panel_requested_audio.h"
#include "game/feedback/sfx.h"

namespace ck {
namespace {

// Checks the game's sound components together in one scene. The fixture builds music, an ambient
// bed, the responders, SFX and a feedback table over a recording audio device and in-memory
// preferences. Tests then change settings, raise events or call a component, and read back which
// clips the device started and which sources are muted. The device, the stored defaults and the
// event listeners are process-wide, so SetUp and TearDown must stay paired. The device's list of
// plays keeps growing, so a test clears it before checking its next step.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 0.5f) {
    return std::make_shared<AudioClip>(name, seconds);
}

// A currency kind of the box game, say: still the currency.
class BonusCurrencySavable : public CurrencySavable {};

// Tests find the sources by object name and identify a responder by the name of its clip, so the
// names given in SetUp are part of what the tests expect.
class AudioComponentsTest : public ::testing::Test {
protected:
    // Both defaults are dropped and the preferences replaced by an empty in-memory store, so
    // values set by an earlier test do not leak in.
    void SetUp() override {
        GameSettings::DiscardDefaultForTesting();
        GameState::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        previous = AudioDevice::Install(device);
        runtime.RegisterScene(0, "audio", [](Scene&) {});
        runtime.LoadScene(0);
        Scene& scene = runtime.ActiveScene();

        GameObject& music = scene.CreateGameObject("Music");
        auto& musicSource = music.AddComponent<AudioSource>();
        musicSource.SetClip(Clip("music", 30.0f));
        musicSource.SetLoop(true);
        // The music is already playing when Music is added, so that component only has to mute and
        // unmute it.
        musicSource.Play();
        music.AddComponent<Music>();

        GameObject& ambient = scene.CreateGameObject("Ambient");
        ambient.AddComponent<AudioSource>();
        ambient.AddComponent<AmbientSound>().audioClip = Clip("ambient", 10.0f);

        // No AudioSource is added here because each responder brings its own. The local name hides
        // the `responders` map, which Add() still fills.
        GameObject& responders = scene.CreateGameObject("Responders");
        Add<CurrencyChangedAudio>(responders, "currency");
        Add<CollectionElementFeaturedAudio>(responders, "featured");
        Add<CollectibleUnlockedAudio>(responders, "unlocked");
        Add<LevelSummaryStartedAudio>(responders, "summary");
        Add<LevelCompletedAudio>(responders, "completed");
        Add<RewardPanelRequestedAudio>(responders, "reward_panel");

        GameObject& sfxObject = scene.CreateGameObject("SFX");
        sfxObject.AddComponent<AudioSource>();
        sfx = &sfxObject.AddComponent<SFX>();
        sfx->victory = Clip("sfx_victory");

        GameObject& feedback = scene.CreateGameObject("Feedback");
        feedback.AddComponent<AudioSource>();
        auto& manager = feedback.AddComponent<FeedbackEventManager>();
        auto table = std::make_shared<FeedbackPlacementData>();
        table->feedbacks = {{FeedbackEventType::Victory, VibrationType::None, Clip("feedback_victory")}};
        manager.feedbackPlacementData = table;

        runtime.Step();  // the ambient bed starts before its first frame
        // Drops the starts of the music and the ambient bed, so that tests see only what they
        // cause themselves.
        device->ClearPlays();
    }
    // The counterpart of SetUp: the next test must find neither this device nor these preferences
    // or the values loaded from them.
    void TearDown() override {
        AudioDevice::Install(previous);
        GameSettings::DiscardDefaultForTesting();
        GameState::DiscardDefaultForTesting();
        SetPreferences(nullptr);
    }

    template <class T>
    void Add(GameObject& object, const std::string& clip) {
        // The clip name doubles as the key in `responders`, so a name recorded by the device leads
        // straight back to its component.
        auto& responder = object.AddComponent<T>();
        responder.audioClips = {Clip(clip)};
        responders[clip] = &responder;
    }
    // The object must exist. On "Responders" this would give just one of several sources, which is
    // why Muted() goes through all of them there.
    AudioSource& SourceOf(const std::string& object) {
        return *runtime.ActiveScene().Find(object)->GetComponent<AudioSource>();
    }
    // Which sources are muted, by kind; the six responders' sources, each added by its responder, read
    // together.
    std::map<std::string, bool> Muted() {
        std::map<std::string, bool> muted{{"music", SourceOf("Music").Mute()},
                                          {"ambient", SourceOf("Ambient").Mute()},
                                          {"sfx", SourceOf("SFX").Mute()},
                                          {"feedback", SourceOf("Feedback").Mute()}};
        // Equal flags collapse into one entry. If the responders disagree, the check below fails
        // and the map gets false, the lower of the two.
        std::set<bool> responderFlags;
        for (AudioSource* s : runtime.ActiveScene().Find("Responders")->GetComponents<AudioSource>())
            responderFlags.insert(s->Mute());
        EXPECT_EQ(responderFlags.size(), 1u) << "the responders disagree";
        muted["responders"] = *responderFlags.begin();
        return muted;
    }
    // SFX and the feedback source are expected unmuted in each case: with the sound off SFX starts
    // no clip instead of muting its source, and the feedback table ignores the setting.
    static std::map<std::string, bool> Expect(bool music, bool ambient, bool responders) {
        return {{"music", music},
                {"ambient", ambient},
                {"responders", responders},
                {"sfx", false},
                {"feedback", false}};
    }
    static void SetSettings(bool sound, bool music) {
        GameSettings::Default().Get<AudioSettingSavable>()->SetValue(sound);
        GameSettings::Default().Get<MusicSettingSavable>()->SetValue(music);
    }
    // The clips started from here on, with whether each started muted.
    std::vector<std::pair<std::string, bool>> Started() {
        std::vector<std::pair<std::string, bool>> started;
        for (const auto& p : device->Plays())
            started.emplace_back(p.clip, p.muted);
        // Clearing here makes the next call report only what started after this one.
        device->ClearPlays();
        return started;
    }
    static void Ad() { AdStarted().Invoke(); }
    static void AdOver(AdResult result = AdResult::Watched) {
        AdFinished(AdType::Rewarded, result, "Test").Invoke();
    }

    std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
    std::shared_ptr<AudioDevice> previous;
    Runtime runtime;
    // Typed as the common base, so a test can set the clips, volume and pitch variation of any
    // responder in the same way.
    std::map<std::string, Audio*> responders;
    // Owned by the scene; valid as long as the "SFX" object is.
    SFX* sfx = nullptr;
};

TEST_F(AudioComponentsTest, EachKindFollowsItsSettingAtOnce) {
    struct Case {
        bool sound, music;
        std::map<std::string, bool> muted;
        // In the order the loop triggers them: the reward panel event, then SFX, then the feedback
        // table. The vectors are compared in order.
        std::vector<std::pair<std::string, bool>> startedByTheMoment;
    };
    // The last case repeats the first, so turning both settings back on after both were off is
    // checked too.
    const Case cases[] = {
        {true,
         true,
         Expect(false, false, false),
         {{"reward_panel", false}, {"sfx_victory", false}, {"feedback_victory", false}}},
        {true,
         false,
         Expect(true, false, false),
         {{"reward_panel", false}, {"sfx_victory", false}, {"feedback_victory", false}}},
        // Responders still start their clips, silently; SFX starts none; the feedback table's clip
        // plays whatever the setting.
        {false, true, Expect(false, true, true), {{"reward_panel", true}, {"feedback_victory", false}}},
        {false, false, Expect(true, true, true), {{"reward_panel", true}, {"feedback_victory", false}}},
        {true,
         true,
         Expect(false, false, false),
         {{"reward_panel", false}, {"sfx_victory", false}, {"feedback_victory", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", music " << c.music);
        SetSettings(c.sound, c.music);
        // No frame runs between writing the settings and this check, so the sources must follow
        // the change event itself. It also keeps the ambient bed from restarting and adding a
        // start.
        EXPECT_EQ(Muted(), c.muted);
        RewardPanelRequested().Invoke();
        sfx->PlayVictory();
        FeedbackEventManager::instance->PlayFeedback(FeedbackEventType::Victory);
        EXPECT_EQ(Started(), c.startedByTheMoment);
    }
}

TEST_F(AudioComponentsTest, AnAdSilencesMusicAmbientAndRespondersUntilItFinishes) {
    // The music setting is off so that the end of the ad can tell restoring each source from
    // simply unmuting them all.
    SetSettings(true, false);
    Ad();
    EXPECT_EQ(Muted(), Expect(true, true, true));
    LevelSummaryStarted().Invoke();
    sfx->PlayVictory();
    EXPECT_EQ(Started(),
              (std::vector<std::pair<std::string, bool>>{{"summary", true}, {"sfx_victory", false}}))
        << "SFX does not react to ads";
    AdOver();
    EXPECT_EQ(Muted(), Expect(true, false, false)) << "each source back to its setting; the music stays off";
    // A second finish without a new start must change nothing.
    AdOver(AdResult::Skipped);  // a rewarded ad's close after its reward
    EXPECT_EQ(Muted(), Expect(true, false, false));
}

// Sound stays off for the whole ad: a reward or a setting written while it plays takes effect when the
// ad is over, not halfway through it.
TEST_F(AudioComponentsTest, StoredValuesChangingDuringAnAdWaitForItsEnd) {
    SetSettings(true, false);
    Ad();
    // A stored currency raises the same kind of event as a setting. Handling it must not work the
    // muting out afresh from the settings, which would bring the sound back in mid-ad.
    GameState::Default().Get<CurrencySavable>()->SetValue(50);
    EXPECT_EQ(Muted(), Expect(true, true, true));
    EXPECT_EQ(Started(), (std::vector<std::pair<std::string, bool>>{{"currency", true}}));
    // Both settings are turned to the opposite of their values before the ad, so the final check
    // cannot pass with remembered old ones.
    GameSettings::Default().Get<MusicSettingSavable>()->SetValue(true);
    GameSettings::Default().Get<AudioSettingSavable>()->SetValue(false);
    EXPECT_EQ(Muted(), Expect(true, true, true));
    // The result is a failure this time: the muting ends with the ad whatever its outcome.
    AdOver(AdResult::NoConnection);
    EXPECT_EQ(Muted(), Expect(false, true, true)) << "the settings written during the ad";
}

// Each case raises one event and compares the complete list of clips started, so a second
// responder answering by mistake fails as well.
TEST_F(AudioComponentsTest, EachResponderAnswersItsEvent) {
    auto currency = GameState::Default().Get<CurrencySavable>();
    currency->Value();
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::vector<std::string> played;
    };
    // The currency steps read the value when they run, so each builds on the one before. Featured
    // and unlocked events carry null, so their responders have to play without looking into the
    // payload. Level progress counts as completed at 100 of 100 but not at 95 of 100.
    const Case cases[] = {
        {"currency gained", [&] { currency->SetValue(currency->Value() + 10); }, {"currency"}},
        {"currency spent", [&] { currency->SetValue(currency->Value() - 5); }, {"currency"}},
        {"currency unchanged", [&] { currency->SetValue(currency->Value()); }, {}},
        {"a derived currency",
         [] { SavableChanged(std::make_shared<BonusCurrencySavable>()).Invoke(); },
         {"currency"}},
        {"another stored value", [] { GameState::Default().Get<LevelIndexSavable>()->SetValue(3); }, {}},
        {"a setting", [] { GameSettings::Default().Get<VibrationsSettingSavable>()->SetValue(false); }, {}},
        {"element featured", [] { CollectionElementFeatured(nullptr).Invoke(); }, {"featured"}},
        {"collectible unlocked", [] { CollectibleUnlocked(nullptr).Invoke(); }, {"unlocked"}},
        {"summary started", [] { LevelSummaryStarted().Invoke(); }, {"summary"}},
        {"level completed", [] { LevelProgressAdded(5, 100, 100).Invoke(); }, {"completed"}},
        {"progress short of it", [] { LevelProgressAdded(5, 95, 100).Invoke(); }, {}},
        {"reward screen", [] { RewardPanelRequested().Invoke(); }, {"reward_panel"}},
        {"a level summary ending", [] { LevelSummaryFinished().Invoke(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.raise();
        std::vector<std::string> played;
        for (const auto& p : device->Plays()) {
            played.push_back(p.clip);
            EXPECT_TRUE(p.oneShot);
        }
        device->ClearPlays();
        EXPECT_EQ(played, c.played);
    }
}

TEST_F(AudioComponentsTest, PlayPicksAClipOfTheListAtItsVolumeAndAPitchWithinTheVariation) {
    Audio& audio = *responders["summary"];
    // The null in the middle is a slot like the others for the random pick.
    audio.audioClips = {Clip("a"), nullptr, Clip("c")};
    audio.volume = 0.4f;
    audio.pitchVariation = 0.25f;
    Random::InitState(7);
    std::map<std::string, int> picked;
    std::set<float> pitches;
    // Index -1 asks for a random slot. Of 300 picks about 100 fall on each slot, so "a" and "c"
    // together come to about 200. Were the empty slot skipped and drawn again, they would reach
    // 300 and break the limit of 250 below.
    for (int i = 0; i < 300; ++i)
        audio.Play(-1);
    for (const auto& p : device->Plays()) {
        ++picked[p.clip];
        pitches.insert(p.pitch);
        EXPECT_FLOAT_EQ(p.volume, 0.4f);
        // The pitch is spread around 1 by the variation on either side: 1 - 0.25 to 1 + 0.25.
        EXPECT_GE(p.pitch, 0.75f);
        EXPECT_LE(p.pitch, 1.25f);
    }
    ASSERT_EQ(picked.size(), 2u) << "the empty slot plays nothing";
    EXPECT_GT(picked["a"], 70);
    EXPECT_GT(picked["c"], 70);
    EXPECT_LT(picked["a"] + picked["c"], 250) << "a third of the picks land on the empty slot";
    // Many distinct values show that the pitch is drawn anew for each play and not picked from a
    // few steps.
    EXPECT_GT(pitches.size(), 50u);

    device->ClearPlays();
    audio.pitchVariation = 0.0f;
    // Of the three explicit indexes only 2 holds a clip: 1 is the empty slot and 3 lies past the
    // end of a list of three. That leaves one play, and with no variation its pitch is exactly 1.
    audio.Play(2);
    audio.Play(1);
    audio.Play(3);  // past the end
    ASSERT_EQ(device->Plays().size(), 1u);
    EXPECT_EQ(device->Plays()[0].clip, "c");
    EXPECT_FLOAT_EQ(device->Plays()[0].pitch, 1.0f);
    audio.audioClips.clear();
    // A random pick from an empty list has to be harmless; the count stays at the one play from
    // above.
    audio.Play(-1);
    EXPECT_EQ(device->Plays().size(), 1u);
}

TEST_F(AudioComponentsTest, SfxPlaysEachClipAtItsPitchAndLeavesThePitchOnTheSource) {
    using Operation = void (SFX::*)(float);
    // Pairs each method with the clip field it should play. The clip carries the case's name, so a
    // method reading another field plays nothing or a clip with the wrong name.
    struct Case {
        Operation operation;
        std::shared_ptr<AudioClip> SFX::*clip;
        const char* name;
    };
    const Case cases[] = {
        {&SFX::ItemLand1st, &SFX::itemLand1st, "itemLand1st"},
        {&SFX::ItemLand2ndOK, &SFX::itemLand2ndOK, "itemLand2ndOK"},
        {&SFX::ItemLand2ndFAIL, &SFX::itemLand2ndFAIL, "itemLand2ndFAIL"},
        {&SFX::BoxMoveOut, &SFX::boxMoveOut, "boxMoveOut"},
        {&SFX::BonusMode, &SFX::bonusMode, "bonusMode"},
        {&SFX::GoldClick, &SFX::goldClick, "goldClick"},
        {&SFX::GoldLand, &SFX::goldLand, "goldLand"},
    };
    ASSERT_EQ(SFX::Instance(), sfx);
    SFX& effects = *sfx;
    // Goes up by 0.1 per case, from 0.8 to 1.4, so a pitch left over from the case before cannot
    // pass for the new one.
    float pitch = 0.8f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effects.*c.clip = Clip(c.name);
        (effects.*c.operation)(pitch);
        ASSERT_EQ(device->Plays().size(), 1u);
        EXPECT_EQ(device->Plays()[0].clip, c.name);
        EXPECT_FLOAT_EQ(device->Plays()[0].pitch, pitch);
        EXPECT_FLOAT_EQ(SourceOf("SFX").Pitch(), pitch) << "the pitch stays set";
        device->ClearPlays();
        pitch += 0.1f;
    }
    sfx->defeat = Clip("defeat");
    sfx->uiButton = Clip("ui_button");
    // The source still has the 1.4 of the last case, yet the defeat clip is expected at pitch 1,
    // so PlayDefeat has to set the pitch back itself.
    sfx->PlayDefeat();
    sfx->PlayUIButton();
    sfx->goldLand = nullptr;
    sfx->GoldLand(1.5f);  // an empty slot plays nothing
    ASSERT_EQ(device->Plays().size(), 2u);
    EXPECT_FLOAT_EQ(device->Plays()[0].pitch, 1.0f);
    EXPECT_EQ(device->Plays()[1].clip, "ui_button");
}

TEST_F(AudioComponentsTest, DestroyedComponentsStopListening) {
    // The listener lists are static and also hold components that stay alive, so the test compares
    // differences, not absolute counts.
    const std::size_t savable = SavableChanged::ListenerCount(), started = AdStarted::ListenerCount(),
                      finished = AdFinished::ListenerCount(), summary = LevelSummaryStarted::ListenerCount();
    Scene& scene = runtime.ActiveScene();
    for (const char* name : {"Music", "Ambient", "Responders"})
        scene.Destroy(*scene.Find(name));
    runtime.Step();
    // Music and the ambient bed have one listener each, which makes 2. The six responders have one
    // each for the settings, and the currency responder another for the currency, which makes 7.
    EXPECT_EQ(SavableChanged::ListenerCount(), savable - 2 - 7) << "the currency responder has two";
    // Eight components react to ads: Music, the ambient bed and the six responders.
    EXPECT_EQ(AdStarted::ListenerCount(), started - 8);
    EXPECT_EQ(AdFinished::ListenerCount(), finished - 8);
    EXPECT_EQ(LevelSummaryStarted::ListenerCount(), summary - 1);
    // Raising the events again shows that no destroyed component is still called; SFX and the
    // feedback manager remain but answer none of these.
    Ad();
    LevelSummaryStarted().Invoke();
    AdOver();
    EXPECT_TRUE(device->Plays().empty());
}

}  // namespace
}  // namespace ck
