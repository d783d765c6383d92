// The control component every crowd member carries beside its animated figure: the move vector and
// jump flag the member's motion writes, the answer to the play button, and a victory sequence.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/event.h"
#include "game/core/event_enums.h"

namespace ck {

class Animator;
class GameObject;
class LevelStartRequested;
class ParticleEffect;
class ThirdPersonCharacter;

// Every member carries one, but a level starts once: of all the controls alive (thrown and inactive
// members' included), only the oldest answers LevelStartRequested with one ScoreAdded and one
// LevelStarted. Were each to answer, one press of play would count as a level start per member.
class ThirdPersonUserControl : public Component {
public:
    // The control component created last.
    static inline Ref<ThirdPersonUserControl> Instance;

    // From the same object, taken when created.
    Ref<ThirdPersonCharacter> m_Character;
    Ref<Animator> animator;
    // Written every frame by the member's motion.
    glm::vec3 m_Move{0.0f};
    // Set when Space goes down; the member's motion clears it every frame and never passes it on.
    bool m_Jump = false;
    // True once the victory sequence has started.
    bool victory = false;
    // Shown during the victory (scene data; may be empty). With makeVictorySparkles set, it stays
    // empty until first shown: only a few front members of a crowd ever sparkle.
    Ref<ParticleEffect> victorySparkles;
    // Makes the sparkles under the member's object, inactive; one maker is shared by a whole crowd.
    std::shared_ptr<const std::function<ParticleEffect&(GameObject& member)>> makeVictorySparkles;

    // Shows the sparkles, making them first if need be; the effect, or null when there is none.
    ParticleEffect* ShowVictorySparkles();

    // Back to the running state; the arguments are not used.
    void Init(int level, bool restart);
    // Once: sparkles, the "Dance4" flag, and 1 s later the end of the level as completed.
    void Victory();
    // The end-of-game routine: after `delay` seconds, the result's feedback (and score, when
    // completed), then LevelFinished with the stored level index.
    Routine ShowEndgameUI(float delay, LevelResult result);
    // The frame's jump key (whether Space went down), before the member's motion reads the flag.
    void ReadJumpKey(bool spaceDown) {
        if (!m_Jump) m_Jump = spaceDown;
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnLevelStartRequested(const LevelStartRequested& request);
    // Whether this is the oldest control still alive, the one that answers a level start.
    bool AnswersLevelStart() const;

    // The controls in creation order; destroyed ones read empty until the next prune (see Awake).
    static inline std::vector<Ref<ThirdPersonUserControl>> alive;
    static inline std::size_t pruneAt = 0;
    Subscriptions subscriptions;
};

}  // namespace ck
