// A gold bar's jump: an arc from where it lies to a point above the box, then a fall into it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/core.h"

namespace ck {

class Box;

class HomingJumper : public Component {
public:
    Ref<Box> box;  // told 0.8 s after the jump; set by the spawner
    glm::vec3 target{-0.45f, 3.5f, -10.0f};
    float height = 8.0f;    // peak of the arc above the straight line
    float jumpTime = 0.1f;  // seconds
    glm::vec3 jumpStartPos{0.0f};
    float jumpStartTime = 0.0f;
    bool isJumping = false;
    bool isFiredUp = false;  // it has jumped; it never jumps again

    void Jump();

protected:
    void Update() override;

private:
    Routine Freeze(float delay);
};

}  // namespace ck
