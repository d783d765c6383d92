// The player's crowd: its size (Points), its members in formation, lane changes and the end of a level.
#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/routine.h"

namespace ck {

class LaneFollow1stDude;
class MainMember;
class ParticleEffect;
class TextMesh;

// Parent of every member. The crowd's size is Points; every change rebuilds the formation: new
// members join at the back, surplus ones are thrown from the front.
class MainCharacter : public Component {
public:
    // Set when the object is created.
    static inline Ref<MainCharacter> Instance;

    // Forward and sideways speed in units per second (scene data).
    float speedBase = 8.0f;
    // Factor on the speed: 0 during a battle, set by speed-change triggers.
    float speedMultipier = 1.0f;
    // The lane the player has chosen: 0, 1 or 2.
    int lane = 1;
    Prefab memberTemplate;
    // The members in order; team[0] is the front member. A deque, as shrinking throws members away
    // from the front one by one.
    std::deque<Ref<MainMember>> team;
    // The camera rig; enabled until the finish is crossed.
    Ref<LaneFollow1stDude> camFollowScript;
    Prefab laneChangeTriggerTemplate;
    // Shows points.
    Ref<TextMesh> count;
    // Battle smoke.
    Ref<ParticleEffect> smoke;
    // True while a battle runs.
    bool isSlowDown = false;
    // Seconds a member thrown out of the crowd stays in the scene before it is destroyed (scene data).
    float thrownLifetime = 3.0f;

    int Points() const { return points; }
    // Stores p; at 0 or less stores 0 and fails the level. Then rebuilds the formation.
    void SetPoints(int p);
    // The front member's position without its formation offset; the character's own position while
    // the crowd is empty.
    glm::vec3 HeadPos() const;
    // The on-screen lane buttons; they place a marker and play LaneChange even at the edge lane.
    void MoveLeft();
    void MoveRight();
    // Makes team match points (never fewer than one member).
    void UpdateTeamCount();
    // Centre x of a lane: (lane - 1) x 3.5.
    static float LaneX(int lane);
    // End the level; each does nothing once the level has ended (gameOn false).
    void Fail();
    void Success();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    friend class GameManager;  // InitGame resets the crowd directly

    void LaneChangeTriggerInstantiate();
    // 2 s after the finish: LevelFinished (Completed), then the character goes inactive, which cancels
    // the routines further crossings started.
    Routine SuccessScreen();
    void DestroyExpiredThrown();

    int points = 1;
    struct Thrown {
        Ref<MainMember> member;
        float since;
    };
    std::vector<Thrown> thrown;
};

}  // namespace ck
