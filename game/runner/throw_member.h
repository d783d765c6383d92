// Knocking a runner out of play: the shared move of a crowd member leaving the crowd and of an enemy
// member beaten in a battle.
#pragma once

#include <glm/glm.hpp>

namespace ck {

class GameObject;
class Rigidbody;

// The physics body of a runner: the Rigidbody on one of its direct children (the runner's own object
// may carry a kinematic body of its own for its trigger).
Rigidbody* RunnerBody(const GameObject& runner);

// Disables the runner's collider, makes its body dynamic and launches it with
// (random unit vector x 4) + `launch` and a spin of random unit vector x 10, and sets its animation
// flag "Fall". The runner stays where it is in the hierarchy.
void ThrowMember(GameObject& runner, glm::vec3 launch);

}  // namespace ck
