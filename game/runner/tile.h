// One 10-unit piece of the track: a gate tile, a wave tile (three enemy groups) or the finish tile,
// laid out from its id, the level length and the crowd size of the moment it is made.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class GameObject;
class PickRocket;
class PickUp;

class Tile : public Component {
public:
    // Set by Init; the first generated tile has id 0.
    int id = 0;
    // The good gate.
    Ref<PickUp> pickGood;
    // The three enemy groups of a wave.
    std::array<Ref<PickUp>, 3> pickBad;
    // Left by Init as the template has it.
    Ref<PickRocket> pickRocket;
    Ref<GameObject> finishLine;
    // The speed-change triggers of a wave tile.
    Ref<GameObject> speedBadTriggers;
    // Walls between the lanes, shown where lanes cannot be changed.
    Ref<GameObject> laneDelimiters;
    // False on a wave tile: the arrow keys do nothing while the head is over it.
    bool canChangeLanes = true;

    // Lays the tile out. Reads the level length and lvWaveDistance from GameManager::instance and the
    // crowd size from MainCharacter::Instance, so both must exist.
    void Init(int id);
    // Switches the wave's speed triggers off; a battle on this tile has started.
    void ClearTriggers();
};

}  // namespace ck
