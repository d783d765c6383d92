// A particle emitter: playing or stopped, with the emission settings a renderer spawns particles from.
//
// Headless nothing is spawned; the component keeps whether it plays, how often it was started and how
// long the current playback has run, so a renderer can later emit Rate() particles per second of
// Lifetime() seconds each from the object's position.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace ck {

class ParticleEffect : public Component {
public:
    struct Emission {
        glm::vec4 color{1.0f};  // linear RGBA of a new particle
        float rate = 10.0f;     // particles per second
        float lifetime = 1.0f;  // seconds a particle lives
    };

    // Starts emitting. Playing already, or hidden (not active and enabled): nothing changes.
    void Play();
    // Stops emitting; particles already out would live on in a renderer.
    void Stop();
    bool IsPlaying() const { return playing; }
    // How many times playback started (Play while stopped, or enabling with PlayOnEnable).
    int PlayCount() const { return playCount; }
    // Seconds of scaled time since the current playback started; 0 while stopped.
    float PlayTime() const { return playing ? playTime : 0.0f; }

    const Emission& GetEmission() const { return emission; }
    void SetEmission(const Emission& value) { emission = value; }

    // Whether the effect starts by itself each time it becomes enabled (showing its object plays it).
    bool PlayOnEnable() const { return playOnEnable; }
    void SetPlayOnEnable(bool value) { playOnEnable = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Emission emission;
    bool playOnEnable = false;
    bool playing = false;
    int playCount = 0;
    float playTime = 0.0f;
};

}  // namespace ck
