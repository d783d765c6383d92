// A particle emitter's playback state.
#include "engine/anim/particle_effect.h"

#include "engine/core/time.h"

namespace ck {

void ParticleEffect::Play() {
    if (playing || !IsActiveAndEnabled()) return;
    playing = true;
    playTime = 0.0f;
    ++playCount;
}

void ParticleEffect::Stop() {
    playing = false;
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

// A hidden effect emits nothing, and showing it again starts afresh.
void ParticleEffect::OnDisable() {
    Stop();
}

void ParticleEffect::Update() {
    if (playing) playTime += Time::DeltaTime();
}

}  // namespace ck
