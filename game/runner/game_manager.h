// The runner's track: extends it tile by tile ahead of the crowd, without end, and restarts a level.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace ck {

class GameObject;
class Tile;

class GameManager : public Component {
public:
    // Set when the object is created.
    static inline Ref<GameManager> instance;
    // True while a level is being played; true when the program starts.
    static inline bool gameOn = true;

    // Parent of every generated tile and lane-change marker; emptied by InitGame.
    Ref<GameObject> dynamicLevel;
    // The first tile of the track, placed in the scene (not under dynamicLevel).
    Ref<Tile> tileTemplate;
    // The recipe tileTemplate was built from; every further tile is built from it as well, so the
    // copies look as the first tile did when the scene was made.
    Prefab tilePrefab;
    // The track in order: tileTemplate first, then the generated tiles.
    std::vector<Ref<Tile>> tileTrack;
    Ref<Tile> tileLast;
    // Id of the next generated tile.
    int tileCounter = 0;
    // Level length in tiles by level index; its values are whole numbers (scene data).
    Curve lvLength;
    // A wave tile can occur every this many tiles; 0 means none.
    int lvWaveDistance = 3;

    // Adds at most one tile, while the track reaches less than 80 units ahead of the head.
    void RegenerateTiles();
    // (distance + 7) / 10.
    static float tileIndex(float distance);
    // tileTrack[k] with k = (distance + 7) / 10 truncated towards zero; nullptr when k is not on the
    // track (in play it always is: the crowd starts on the first tile and the track runs ahead of it).
    Tile* GetTileOverDistance(float distance) const;
    // Restarts the runner for the stored level index: crowd of one, fresh track, gameOn. Called by the
    // screens after a level has ended.
    void InitGame();

    // lvLength at the stored level index. The curve's values are whole tiles; rounding keeps the
    // interpolation's float noise from missing the finish tile, which needs an exact match.
    float LevelLength() const;

protected:
    void Awake() override;
    void Start() override;
    // Also while no level is played; nothing is added then, since the head stands.
    void Update() override;
};

}  // namespace ck
