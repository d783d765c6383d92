// One runner of the player's crowd: moves itself each frame towards its place in its lane's formation.
#pragma once

#include <cstddef>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class Animator;
class Crowd;
class MainCharacter;
class ThirdPersonCharacter;
class ThirdPersonUserControl;
class Transform;

class MainMember final : public Component {
public:
    // The lane this member runs in; it takes a new one from each lane-change marker it runs through.
    int lane = 1;
    // Sideways offset from the lane centre in the formation.
    float posXdelta = 0.0f;
    // Taken from the member's own object when the scene leaves them empty.
    Ref<ThirdPersonCharacter> thirdPersonCharacter;
    Ref<ThirdPersonUserControl> thirdPersonUserControl;

    // What a frame of motion touches, looked up once by whoever runs many members.
    struct Parts {
        Transform* transform;
        ThirdPersonUserControl* control;  // may be null, as the two below
        ThirdPersonCharacter* figure;
        Animator* animator;
    };
    Parts FindParts();

    // One frame of motion, for members in the crowd and thrown ones alike. Forward at speedBase x
    // speedMultipier, sideways towards the formation place at the same speed; forward motion stops
    // while the level is not on or the home screen is hidden.
    void Run(const MainCharacter& character, float dt, const Parts& parts);

protected:
    void Awake() override;
    // Joins the character's Crowd, which runs it from then on.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Only a member outside any crowd (none on its parents) runs itself.
    void Update() override;

private:
    friend class Crowd;
    static constexpr std::size_t kNotInCrowd = std::numeric_limits<std::size_t>::max();
    Ref<Crowd> crowd;
    std::size_t crowdSlot = kNotInCrowd;  // in crowd's list while it is in it
};

}  // namespace ck
