// A gate (positive modifier: members join the crowd) or an enemy group (zero or negative: a battle
// against |modifier| members).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/routine.h"

namespace ck {

class PickUpMember;
class TextMesh;
class Tile;

class PickUp : public Component {
public:
    // Set by the tile before the pickup's first frame: members to add (> 0) or the negated size of an
    // enemy group (<= 0).
    int modifier = 0;
    // The tile it stands on.
    Ref<Tile> tile;
    // Shows |modifier|; may be absent.
    Ref<TextMesh> count;
    Prefab memberTemplate;

    // Called by each of its members when another collider enters that member's trigger. A gate is used
    // up by its first contact (a contact arriving after that, in the same physics step, is ignored);
    // an enemy group starts a battle on any contact, one battle at a time.
    void OnCollision(Collider& collider);

protected:
    // Builds the group, in rows of three one unit apart along +z.
    void Start() override;

private:
    // One enemy and one crowd member every 0.1 s until either side is used up.
    Routine Battle();

    std::vector<Ref<PickUpMember>> team;
};

}  // namespace ck
