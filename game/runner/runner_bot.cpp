// Choosing a lane and pressing the keys for it.
#include "game/runner/runner_bot.h"
#include "game/runner/runner_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/ui_locator.h"
#include "game/runner/game_manager.h"
#include "game/runner/home_panel_rush.h"
#include "game/runner/main_character.h"
#include "game/runner/pick_up.h"
#include "game/runner/tile.h"

namespace ck {
namespace {

using runner_geometry::LaneOf;

struct Sight {
    enum class Kind { Gate, Wave } kind;
    float z;
    int gateLane = 1;
    int groupSize[3] = {0, 0, 0};  // enemies per lane; a lane without a group counts as none
};

std::vector<Sight> Look(const GameManager& manager, float headZ, float distance) {
    std::vector<Sight> seen;
    for (const auto& ref : manager.tileTrack) {
        const Tile* tile = ref.Get();
        if (!tile) continue;
        if (const PickUp* gate = tile->pickGood.Get(); gate && gate->GetGameObject().ActiveInHierarchy()) {
            const glm::vec3 p = gate->GetTransform().Position();
            if (p.z > headZ && p.z < headZ + distance) seen.push_back({Sight::Kind::Gate, p.z, LaneOf(p.x)});
        }
        Sight wave{Sight::Kind::Wave, 0.0f};
        bool any = false;
        for (const auto& groupRef : tile->pickBad) {
            const PickUp* group = groupRef.Get();
            if (!group || !group->GetGameObject().ActiveInHierarchy()) continue;
            const glm::vec3 p = group->GetTransform().Position();
            if (!(p.z > headZ && p.z < headZ + distance)) continue;
            wave.z = p.z;
            wave.groupSize[LaneOf(p.x)] = std::abs(group->modifier);
            any = true;
        }
        if (any) seen.push_back(wave);
    }
    std::stable_sort(seen.begin(), seen.end(), [](const Sight& a, const Sight& b) { return a.z < b.z; });
    return seen;
}

// The lane of the smallest group; among equals the one nearest to `from`, then the middle.
int BestWaveLane(const Sight& wave, int from) {
    int best = -1;
    for (int lane : {1, 0, 2}) {
        if (best < 0) {
            best = lane;
            continue;
        }
        const int a = wave.groupSize[lane], b = wave.groupSize[best];
        if (a < b || (a == b && std::abs(lane - from) < std::abs(best - from))) best = lane;
    }
    return best;
}

// The tile of an enemy group that has not fought yet and stands beside the head of the crowd in
// another lane (steering now would run part of the crowd into it), or nullptr.
const Tile* GroupAlongside(const GameManager& manager, const MainCharacter& character) {
    const float headZ = character.HeadPos().z;
    for (const auto& ref : manager.tileTrack) {
        const Tile* tile = ref.Get();
        if (!tile) continue;
        for (const auto& groupRef : tile->pickBad) {
            const PickUp* group = groupRef.Get();
            if (!group || !group->GetGameObject().ActiveInHierarchy()) continue;
            if (group->count && !group->count->GetGameObject().ActiveSelf()) continue;  // it has fought
            const glm::vec3 p = group->GetTransform().Position();
            if (LaneOf(p.x) == character.lane) continue;
            const float end = p.z + static_cast<float>((std::abs(group->modifier) + 2) / 3);
            if (headZ + 1.5f > p.z && headZ - 1.0f < end + 0.5f) return tile;
        }
    }
    return nullptr;
}

}  // namespace

void RunnerBot::Awake() {
    input = std::make_unique<ScriptedInput>();
    subscriptions += AdStarted::AddListener<&RunnerBot::OnAdStarted>(this);
    subscriptions += AdFinished::AddListener<&RunnerBot::OnAdFinished>(this);
    subscriptions += LevelFinished::AddListener<&RunnerBot::OnLevelFinished>(this);
}

void RunnerBot::OnAdStarted(const AdStarted&) {
    adOnScreen = true;
}

void RunnerBot::OnAdFinished(const AdFinished& eventData) {
    // A rewarded ad reports its reward before it closes; anything else ends it.
    if (eventData.AdType != AdType::Rewarded || eventData.AdResult != AdResult::Watched) adOnScreen = false;
}

void RunnerBot::OnLevelFinished(const LevelFinished&) {
    buttons.ForgetPressed();
}

void RunnerBot::OnDestroy() {
    input.reset();
}

int RunnerBot::TargetLane() const {
    const GameManager* manager = GameManager::instance.Get();
    const MainCharacter* character = MainCharacter::Instance.Get();
    if (!manager || !character || character->team.empty()) return -1;
    const std::vector<Sight> seen = Look(*manager, character->HeadPos().z, sightDistance);
    if (seen.empty()) return character->lane;
    const Sight& next = seen.front();
    if (next.kind == Sight::Kind::Wave) return BestWaveLane(next, character->lane);
    if (seen.size() > 1 && seen[1].kind == Sight::Kind::Wave && seen[1].z - next.z < gateWaveGap) {
        const int waveLane = BestWaveLane(seen[1], next.gateLane);
        if (std::abs(waveLane - next.gateLane) > 1) return waveLane;
    }
    return next.gateLane;
}

bool RunnerBot::PressScreenButton() {
    return buttons.PressFirst(*input, GetScene(), screenButtons, onceButtons);
}

void RunnerBot::Steer(int direction) {
    const std::string& button = direction < 0 ? laneLeftButton : laneRightButton;
    // With lane buttons in the scene the bot waits while they cannot be pressed (a screen covers them).
    if (!button.empty()) {
        buttons.Press(*input, GetScene(), button);
        return;
    }
    input->TapKey(direction < 0 ? Key::Left : Key::Right);
}

void RunnerBot::Update() {
    if (!input || !input->Idle()) return;
    // While the crowd runs no screen covers the game; the screens' buttons are tried only when it
    // stands.
    const bool running = GameManager::gameOn && HomePanelRush::isShown;
    if ((!running || adOnScreen) && PressScreenButton()) return;
    if (adOnScreen) return;  // the game stands behind the ad
    if (!GameManager::gameOn) return;
    const MainCharacter* character = MainCharacter::Instance.Get();
    const GameManager* manager = GameManager::instance.Get();
    const int target = TargetLane();
    if (!character || !manager || target < 0 || target == character->lane) return;
    if (const Tile* wave = GroupAlongside(*manager, *character)) {
        if (wave->Id() != judgedWave) {
            judgedWave = wave->Id();
            waitsForWave = Random::Value() < carefulness;
        }
        if (waitsForWave) return;
    }
    Steer(target < character->lane ? -1 : +1);
}

}  // namespace ck
