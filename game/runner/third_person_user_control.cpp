// Level start, jump key and the victory sequence of a crowd member.
#include "game/runner/third_person_user_control.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/third_person_character.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/core/events.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/feedback/feedback_event_manager.h"

namespace ck {
namespace {

// In a scene without a feedback manager the request is dropped, and the caller carries on.
void Play(FeedbackEventType type) {
    if (auto* feedback = FeedbackEventManager::instance.Get()) feedback->PlayFeedback(type);
}

void SetShown(const Ref<ParticleEffect>& effect, bool shown) {
    if (auto* e = effect.Get()) e->GetGameObject().SetActive(shown);
}

}  // namespace

void ThirdPersonUserControl::Awake() {
    // Each new control overwrites this, so it can't be used to find the one that answers a level
    // start; `alive` is for that.
    Instance = this;
    // Dropping the destroyed ones whenever the list has doubled since it was last pruned keeps a
    // crowd of n members at O(n) here, not a walk of the whole list per member.
    if (alive.size() >= pruneAt) {
        // Erasing keeps the order of the rest, which AnswersLevelStart relies on to find the
        // oldest.
        std::erase_if(alive, [](const Ref<ThirdPersonUserControl>& c) { return !c; });
        // With 40 controls left, the next prune comes at 80 entries. The floor of 16 keeps a small
        // list from being pruned on nearly every Awake.
        pruneAt = std::max<std::size_t>(2 * alive.size(), 16);
    }
    alive.emplace_back(this);
    m_Character = GetComponent<ThirdPersonCharacter>();
    animator = GetComponent<Animator>();
    subscriptions += LevelStartRequested::AddListener<&ThirdPersonUserControl::OnLevelStartRequested>(this);
}

void ThirdPersonUserControl::Start() {
    if (!GetScene().FindWithTag("MainCamera"))
        Log("runner")->warn(
            "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
            "camera-relative controls.");
}

void ThirdPersonUserControl::Update() {
    ReadJumpKey(Input::GetKeyDown(Key::Space));
}

// The list is in creation order, so the first reference that still resolves is the oldest control.
// Destroyed ones ahead of it are skipped, which hands the role to the next oldest without any
// bookkeeping.
bool ThirdPersonUserControl::AnswersLevelStart() const {
    for (const Ref<ThirdPersonUserControl>& control : alive)
        if (const ThirdPersonUserControl* c = control.Get()) return c == this;
    return false;
}

// Every living control hears the request and all but one return at once. The empty score event
// goes out before LevelStarted, so its listeners have run by the time the level is announced.
void ThirdPersonUserControl::OnLevelStartRequested(const LevelStartRequested& request) {
    if (!AnswersLevelStart()) return;
    Log("runner")->debug("Start");
    ScoreAdded(0, 0, glm::vec3(0.0f)).Invoke();
    LevelStarted(request.Index, false).Invoke();
}

// Clearing `victory` is what lets Victory run again for the next level.
void ThirdPersonUserControl::Init(int, bool) {
    victory = false;
    SetShown(victorySparkles, false);
    if (auto* a = animator.Get()) a->Play("Grounded");
}

// The flag is raised before the routine starts, so repeated calls can't queue a second
// LevelFinished.
void ThirdPersonUserControl::Victory() {
    if (victory) return;
    victory = true;
    ShowVictorySparkles();
    if (auto* a = animator.Get()) a->SetBool("Dance4", true);
    StartRoutine(ShowEndgameUI(1.0f, LevelResult::Completed));
}

ParticleEffect* ThirdPersonUserControl::ShowVictorySparkles() {
    // The maker runs only while the reference is empty, so later calls reuse the effect already
    // made.
    if (!victorySparkles && makeVictorySparkles) victorySparkles = &(*makeVictorySparkles)(GetGameObject());
    ParticleEffect* sparkles = victorySparkles.Get();
    // New sparkles arrive inactive and are switched on here; ones already showing are left alone,
    // so this can be called every frame.
    if (sparkles && !sparkles->GetGameObject().ActiveSelf()) sparkles->GetGameObject().SetActive(true);
    return sparkles;
}

Routine ThirdPersonUserControl::ShowEndgameUI(float delay, LevelResult result) {
    co_await WaitSeconds{delay};
    // Read after the wait, so this is the index stored when the level ends, not when the routine
    // was started.
    const int levelIndex = GameState::Default().Get<LevelIndexSavable>()->Value();
    if (result == LevelResult::Failed) Play(FeedbackEventType::Defeat);
    if (result == LevelResult::Completed) {
        ScoreAdded(100, 100, glm::vec3(0.0f)).Invoke();
        Play(FeedbackEventType::Victory);
    }
    // Sent last, so the score and feedback are out before any listener reacts to the end of the
    // level.
    LevelFinished(levelIndex, result, 0, 0, 0).Invoke();
}

}  // namespace ck
