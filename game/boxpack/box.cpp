// Judging, packing and paying: the box's routines.
#include "game/boxpack/box.h"

#include <algorithm>
#include <string>

#include "engine/anim/anim.h"
#include "engine/physics/physics.h"
#include "engine/ui/text_target.h"
#include "game/boxpack/game_controller.h"
#include "game/boxpack/item.h"
#include "game/boxpack/item_spawner.h"
#include "game/boxpack/progress_bar_merge_pack.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/feedback/feedback_event_manager.h"

namespace ck {
namespace {

// Trigger contacts decide what counts as lying in the box, and timed routines turn that content
// into packs, score and the end of the level. The first item sets the pair and its partner starts
// BoxPack, which pays into the level's score and hands over to HideContent; an item of another
// pair gets everything thrown up through DelayedHit. HideContent ends the level when no active
// item is left, DelayedEndGame when enough gold bars have jumped. The routines share items,
// itemsSnapshot and gold across their waits, and Init must run before BonusMode, which builds on
// the trigger size captured there.
int StoredLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->Value();
}

// Celebrations are bursts: an effect that played on would still rain over the next screens.
constexpr float kConfettiSeconds = 1.5f;

// The Ref is resolved only after the wait, so an effect destroyed in the meantime is skipped.
Routine StopAfter(Ref<ParticleEffect> effect, float seconds) {
    co_await WaitSeconds{seconds};
    if (ParticleEffect* p = effect.Get()) p->Stop();
}

void PlayVictory() {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get())
        feedback->PlayFeedback(FeedbackEventType::Victory);
}

}  // namespace

void Box::Awake() {
    animator = GetGameObject().GetComponentInParent<Animator>();
}

BoxCollider* Box::Trigger() const {
    return GetGameObject().GetComponent<BoxCollider>();
}

void Box::Update() {
    // Limits a wrong item to one punishment per frame; a new contact in a later frame is punished
    // and counted again.
    lastThrow.Reset();
    ShowCurrency();
}

void Box::ShowCurrency() {
    GameObject* go = goldText.Get();
    if (!go) return;
    if (auto* text = go->GetComponent<TextTarget>())
        text->SetText(std::to_string(GameState::Default().Get<CurrencySavable>()->Value()));
}

void Box::Play(const char* state) {
    // Every state plays from its start: a second drop restarts the bounce.
    if (Animator* a = animator.Get()) a->Play(state);
}

void Box::Init() {
    BoxCollider* trigger = Trigger();
    // Captured only while still zero: BonusMode enlarges the trigger, and measuring it again at
    // the next level would take the tall column for the authored size.
    if (trigger && colliderSize == glm::vec3(0.0f)) colliderSize = trigger->Size();
    if (ParticleEffect* p = particleConfetti.Get()) p->Stop();
    if (ParticleEffect* p = particleStars.Get()) p->Stop();
    ProgressBarMergePack* bar = progressBar.Get();
    if (bar && bar->OnReset) bar->OnReset();
    if (trigger) trigger->SetSize(colliderSize);
    Play("BoxRestore");
    Play("BoxBreathe");
    goldBarCount = 0;
    gold = 0;
    ShowCurrency();
    if (bar) {
        bar->level = StoredLevelIndex();
        if (GameController* controller = gameController.Get())
            if (ItemSpawner* spawner = controller->itemSpawner.Get())
                bar->pairCountTotal = spawner->GetItemCount(bar->level);
    }
}

bool Box::Holds(const Item& item) const {
    return std::any_of(items.begin(), items.end(), [&](const Ref<Item>& r) { return r.Get() == &item; });
}

int Box::ActiveItems() const {
    int n = 0;
    for (const Ref<Item>& entry : ItemSpawner::items)
        if (Item* item = entry.Get(); item && item->GetGameObject().ActiveInHierarchy()) ++n;
    return n;
}

// Also true when no item is active at all, which HideContent uses to detect an empty table.
bool Box::AllLoaded() const {
    for (const Ref<Item>& entry : ItemSpawner::items) {
        Item* item = entry.Get();
        if (item && item->GetGameObject().ActiveInHierarchy() && !Holds(*item)) return false;
    }
    return true;
}

void Box::CleanUpItems() {
    std::erase_if(items, [](const Ref<Item>& r) {
        Item* item = r.Get();
        return !item || !item->GetGameObject().ActiveInHierarchy();
    });
}

void Box::SetEmoji(Emoji::emojiState state) {
    for (const Ref<Emoji>& entry : emojis)
        if (Emoji* e = entry.Get()) e->SetState(state);
}

void Box::HitWith(Item& item, float delay) {
    StartRoutine(DelayedHit(Ref<Rigidbody>(item.GetGameObject().GetComponent<Rigidbody>()), delay));
}

void Box::OnTriggerEnter(Collider& other) {
    CleanUpItems();
    Item* item = other.GetGameObject().GetComponentInParent<Item>();
    if (!item || Holds(*item)) return;
    if (item->isGolden) {
        // Added before AllLoaded is asked, since the last bar would otherwise count as still
        // outside.
        items.emplace_back(item);
        SetEmoji(Emoji::emojiState::Good);
        Play("BoxDrop");
        if (AllLoaded()) {
            StartRoutine(BoxPack(true));
            if (ParticleEffect* p = particleConfetti.Get()) {
                p->Play();
                StartRoutine(StopAfter(particleConfetti, kConfettiSeconds));
            }
        }
        return;
    }
    if (items.empty()) {
        items.emplace_back(item);
        pairIds.push_back(item->pairId);
        SetEmoji(Emoji::emojiState::Neutral);
        Play("BoxDrop");
        return;
    }
    if (std::find(pairIds.begin(), pairIds.end(), item->pairId) != pairIds.end()) {
        items.emplace_back(item);
        Play("BoxDrop");
        const float now = Time::TimeSinceStart();
        // Packs start more than a second apart. With lastPack at 10.0, a partner landing at 10.8
        // is kept without starting a pack, one landing at 11.2 starts it.
        if (now - lastPack > 1.0f) {
            lastPack = now;
            StartRoutine(BoxPack(false));
            if (!AllLoaded())
                if (ProgressBarMergePack* bar = progressBar.Get()) bar->StepUp();
            SetEmoji(Emoji::emojiState::Good);
        }
        return;
    }
    // A wrong item: punished once however many of its colliders touch this frame; every contact throws
    // the content up again.
    if (lastThrow.Get() != item) {
        HitWith(*item, 0.0f);
        lastThrow = item;
        ++wrongThrows;
        SetEmoji(Emoji::emojiState::Bad);
        Play("BoxShake");
        if (ProgressBarMergePack* bar = progressBar.Get()) bar->Reset();
    }
    // The content stays in items until OnTriggerExit sees it leave. The 0.1 second delay sends the
    // wrong item up first.
    for (const Ref<Item>& entry : items)
        if (Item* inside = entry.Get()) HitWith(*inside, 0.1f);
}

void Box::OnTriggerExit(Collider& other) {
    Item* item = other.GetGameObject().GetComponentInParent<Item>();
    if (!item) return;
    // An item whose gold bar is showing stays counted although it has left the trigger.
    if (GameObject* bar = item->goldBar.Get(); bar && bar->ActiveInHierarchy()) return;
    std::erase_if(items, [&](const Ref<Item>& r) { return r.Get() == item; });
    // Rebuilt from what remains, because a partner adds no number of its own: with two items of
    // pair 7 the list is {7}, and it must keep 7 when one leaves but become empty when both do.
    pairIds.clear();
    for (const Ref<Item>& entry : items)
        if (Item* inside = entry.Get()) pairIds.push_back(inside->pairId);
}

Routine Box::BoxPack(bool bonusMode) {
    // The copy fixes what this pack will hide, as items can change during the waits. It stays
    // filled until HideContent clears it, and BoxBot starts no throw while it is filled.
    itemsSnapshot = items;
    if (ParticleEffect* p = particleStars.Get()) p->Play();
    co_await WaitSeconds{0.2f};
    co_await WaitSeconds{boxAnimationDelay};
    // Asked after the waits, 0.7 seconds by default, so an item that bounced out meanwhile turns a
    // final pack into an ordinary one.
    if (AllLoaded()) {
        // With the default values three bars pay 15 and a pair pays 2. Zeroing the count
        // afterwards keeps DelayedEndGame from paying the same bars again.
        gold += bonusMode ? goldBarCount * valueGoldBar : valuePair;
        goldBarCount = 0;
        PlayVictory();
        Play("BoxPackFinal");
    } else {
        gold += valuePair;
        ShowCurrency();
        Play("BoxPack");
    }
    StartRoutine(HideContent(bonusMode));
}

Routine Box::HideContent(bool bonusMode) {
    co_await WaitSeconds{bonusMode ? 0.5f : 0.4f};
    for (const Ref<Item>& entry : itemsSnapshot)
        if (Item* item = entry.Get()) item->GetGameObject().SetActive(false);
    itemsSnapshot.clear();
    items.clear();
    pairIds.clear();
    // The stars are a burst for this pack, not a fountain that plays on into the next move.
    if (ParticleEffect* p = particleStars.Get()) p->Stop();
    // Must follow the hiding and clearing: items is empty now, so this holds only when no spawned
    // item is active.
    if (AllLoaded())
        if (GameController* controller = gameController.Get()) controller->EndLevel(gold, gold);
    co_await WaitSeconds{0.1f};
    SetEmoji(Emoji::emojiState::Neutral);
}

Routine Box::DelayedHit(Ref<Rigidbody> body, float delay) {
    co_await WaitSeconds{delay};
    // Lift first, sideways push 0.1 seconds later. The body is looked up again after each wait
    // because it may be gone by then.
    if (Rigidbody* rb = body.Get()) rb->AddForce({0.0f, 38.0f, 0.0f}, ForceMode::Impulse);
    co_await WaitSeconds{0.1f};
    if (Rigidbody* rb = body.Get()) rb->AddForce({0.0f, 0.0f, 14.0f}, ForceMode::Impulse);
    co_await WaitSeconds{0.5f};
    SetEmoji(Emoji::emojiState::Neutral);
}

void Box::BonusMode() {
    // Width and depth come from the size Init captured; only the height changes, and the next Init
    // undoes it.
    if (BoxCollider* trigger = Trigger()) trigger->SetSize({colliderSize.x, 20.0f, colliderSize.z});
    if (jackpotContainer == JackpotContainer::Safe) Play("Box2Safe");
    if (jackpotContainer == JackpotContainer::Chest) Play("Box2Chest");
}

void Box::AddGold(int amount) {
    auto currency = GameState::Default().Get<CurrencySavable>();
    currency->SetValue(currency->Value() + amount);
}

void Box::GoldbarJumpCount() {
    goldbarJumpCounter += 1;
    StartRoutine(DelayedEndGame());
}

Routine Box::DelayedEndGame() {
    co_await WaitSeconds{4.0f};
    GameController* controller = gameController.Get();
    if (!controller) co_return;
    GameObject* highlight = controller->bonusHighlight.Get();
    // Each jump starts its own four-second wait. With three active items, a routine that wakes at
    // a count of 2 does nothing and leaves the ending to a later one.
    if (!highlight || !highlight->ActiveInHierarchy() || goldbarJumpCounter < ActiveItems()) co_return;
    gold += goldBarCount * valueGoldBar;
    goldBarCount = 0;
    PlayVictory();
    Play("BoxPackFinal");
    itemsSnapshot.clear();
    items.clear();
    pairIds.clear();
    controller->EndLevel(gold, gold);
}

}  // namespace ck
