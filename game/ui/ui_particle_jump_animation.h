// Particles that jump from one UI element to another along a random arc, one after the other (coins
// flying into a counter), with a light haptic at each landing if asked.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/tween/tween.h"
#include "game/ui/ui_animation.h"

namespace ck {

class GameObject;
class RectTransform;

class UIParticleJumpAnimation : public UIAnimation {
public:
    // Scene data.
    Prefab particleTemplate;  // one particle
    int particleCount = 5;
    Ref<RectTransform> source;       // where the particles start
    Ref<RectTransform> destination;  // where they land
    float interval = 0.1f;           // seconds between two starts
    float duration = 0.5f;           // seconds of one flight
    float rescale = 2.0f;            // the scale reached half-way through a flight
    float jumpMultiplier = 0.25f;    // the arc's sideways reach, as a fraction of the distance
    bool vibrationsEnabled = false;  // VibrationRequested (LightImpact) at each landing

    // Starts a new flight of every particle from the source's present position to the destination's,
    // particle i leaving i x interval seconds after the call; a flight still under way is cut off
    // where it is. Particle i lands a duration after it left, then vanishes (scale 0). Does not change
    // IsPlaying(); Stop() does not stop a flight.
    void Play() override;

    const std::vector<Ref<GameObject>>& Particles() const { return particles; }

protected:
    // Makes the particles (particleCount copies of the template under this object, at scale 0).
    void Awake() override;

private:
    std::vector<Ref<GameObject>> particles;
    Sequence sequence;
};

}  // namespace ck
