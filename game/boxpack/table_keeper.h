// Keeps a level playable: an item that left the table (thrown over a wall, spat out of the box too
// hard) would never reach the box, and the level could never end; it drops back onto the table.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace ck {

class TableKeeper : public Component {
public:
    // Scene data.
    float lostBelow = -1.5f;                  // an item this far below the table top has left it
    glm::vec3 returnPoint{0.0f, 3.0f, 1.0f};  // where it drops back from
    // Items put back so far.
    int Returned() const { return returned; }

protected:
    void Update() override;

private:
    int returned = 0;
};

}  // namespace ck
