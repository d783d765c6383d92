// Stepping the box game level after level.
#include "game/boxpack/box_session.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/analytics/key_manager.h"
#include "game/boxpack/box.h"
#include "game/boxpack/box_bot.h"
#include "game/boxpack/box_scene.h"
#include "game/boxpack/box_screens.h"
#include "game/boxpack/item.h"
#include "game/boxpack/item_spawner.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/core/settings_assets.h"
#include "game/frame/scene_audio.h"
#include "game/frame/scene_services.h"
#include "game/runner/home_panel_rush.h"

namespace ck {
namespace {

// Through the gate and the home screen, past the ads, on to the next level; never off to the store
// page. `once` receives the offer of a rewarded ad.
std::vector<std::string> BotScreenButtons(BotAdChoice ads, std::vector<std::string>& once) {
    using Names = BoxScreenNames;
    std::vector<std::string> buttons = {std::string(Names::PolicyAccept), std::string(Names::Play)};
    for (std::string& name : BotAdButtons(ads, {std::string(Names::SummaryMultiply)}, once))
        buttons.push_back(std::move(name));
    for (auto name : {Names::SummaryContinue, Names::RateLater})
        buttons.emplace_back(name);
    return buttons;
}

}  // namespace

BoxSession::BoxSession(const Options& options)
    : settings(BoxSettings::Load(options.dataFile)),
      ads(AdsSettings::Load()),
      audio(SceneAudioSettings::Load()) {
    // The drag reads the runner home screen's flag; this scene has none, so play may always go on.
    HomePanelRush::isShown = true;
    ItemSpawner::items.clear();
    OpenRuntime(options.seed, options.maxDeltaTime);
    if (!KeyManager::Instance()) KeyManager::LoadShipped();
    OpenAdNetwork(options.adNetwork.value_or(ads.network));
    LoadScene("Box", [this, options](Scene& scene) {
        BuildBoxScene(scene, settings);
        BuildSceneServices(scene, ads);
        BuildSceneAudio(scene, audio);
        BuildBoxScreens(scene, settings, ads.offerAds);
        StartBoxGame(scene);
        if (!options.bot) return;
        auto& player = scene.CreateGameObject("Bot").AddComponent<BoxBot>();
        player.seed = options.seed;
        if (options.botPressesScreens)
            player.screenButtons = BotScreenButtons(options.botAds, player.onceButtons);
    });
    subscriptions += LevelStarted::AddListener(this, [this](const LevelStarted&) {
        betweenLevels = false;
        if (Box* box = GetRuntime().ActiveScene().FindObjectOfType<Box>()) box->wrongThrows = 0;
    });
    subscriptions += LevelFinished::AddListener(this, [this](const LevelFinished& e) {
        Finished f;
        f.levelIndex = e.LevelIndex;
        const auto& score = ScoreAdded::Last();
        f.score = score ? score->TotalScore : 0;
        int packed = 0;
        for (const Ref<Item>& entry : ItemSpawner::items)
            if (const Item* item = entry.Get()) {
                if (item->isGolden)
                    ++f.goldBars;
                else if (!item->GetGameObject().ActiveInHierarchy())
                    ++packed;
            }
        f.pairs = packed / 2;
        if (const Box* box = GetRuntime().ActiveScene().FindObjectOfType<Box>())
            f.wrongThrows = box->wrongThrows;
        Finish(f);
    });
}

BoxSession::~BoxSession() {
    // The items' registry and the collection outlive the scene; they go once it is torn down.
    Close();
    ItemSpawner::items.clear();
    SettingsAssets::Remove("ItemCollection");
}

}  // namespace ck
