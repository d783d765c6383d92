// The box on the table: judges every item that falls in, packs matching pairs, spits out wrong ones,
// turns into a chest for the gold bars of bonus mode, and ends the level when the table is empty.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/core.h"
#include "game/boxpack/emoji.h"

namespace ck {

class Animator;
class BoxCollider;
class GameController;
class Item;
class ParticleEffect;
class ProgressBarMergePack;
class Rigidbody;
class TextTarget;

class Box : public Component {
public:
    enum class JackpotContainer { Box = 0, Chest = 1, Safe = 2 };
    friend constexpr std::string_view ToString(JackpotContainer container) {
        switch (container) {
            case JackpotContainer::Box: return "Box";
            case JackpotContainer::Chest: return "Chest";
            case JackpotContainer::Safe: return "Safe";
        }
        return {};
    }

    // Scene data.
    Ref<GameController> gameController;
    Ref<ProgressBarMergePack> progressBar;
    float boxAnimationDelay = 0.5f;  // the packing animation before the pair is hidden
    std::vector<Ref<Emoji>> emojis;
    Ref<ParticleEffect> particleStars;     // a pack starts
    Ref<ParticleEffect> particleConfetti;  // the last gold bar lands
    JackpotContainer jackpotContainer = JackpotContainer::Chest;
    int valuePair = 2;
    int valueGoldBar = 5;
    Ref<GameObject> goldText;  // shows the player's currency (a TextTarget on it)

    // The level's state.
    int goldBarCount = 0;                  // gold bars made in this level and not yet paid out
    int gold = 0;                          // the level's score so far
    std::vector<Ref<Item>> items;          // counted as lying in the box
    std::vector<Ref<Item>> itemsSnapshot;  // being packed
    std::vector<int> pairIds;              // pair numbers of `items`
    Ref<Item> lastThrow;                   // the last item punished; cleared every frame
    float lastPack = 0.0f;                 // game time the last pack started
    glm::vec3 colliderSize{0.0f};          // the trigger's authored size, captured at the first Init
    int goldbarJumpCounter = 0;            // never reset
    int wrongThrows = 0;                   // items punished since the count was last cleared (diagnostics)

    // At every level start: the trigger's size restored, the bar reset, the animations restored.
    void Init();
    // Every spawned item that is still active lies in the box.
    bool AllLoaded() const;
    int ActiveItems() const;
    // Drops destroyed and inactive entries from `items`.
    void CleanUpItems();
    // Scene hook of the bar's bonus: the trigger grows into a tall column, the box turns into its
    // jackpot container.
    void BonusMode();
    void AddGold(int amount);
    // A gold bar finished its jump.
    void GoldbarJumpCount();

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine BoxPack(bool bonusMode);
    Routine HideContent(bool bonusMode);
    Routine DelayedHit(Ref<Rigidbody> body, float delay);
    Routine DelayedEndGame();
    void SetEmoji(Emoji::emojiState state);
    void Play(const char* state);
    void ShowCurrency();
    bool Holds(const Item& item) const;
    void HitWith(Item& item, float delay);
    BoxCollider* Trigger() const;
    Ref<Animator> animator;
};

}  // namespace ck
