// Playing the box game's named sounds while the sound setting is on.
#include "game/feedback/sfx.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/game_settings.h"
#include "game/core/savables.h"

namespace ck {

// Each named operation hands one clip slot and a pitch to PlaySound, the one place that checks the
// sound setting and drives the source. Awake looks the AudioSource up once and keeps it, so the
// object needs its source before this component wakes. Without one Awake only warns, and the
// operations then return without playing.
void SFX::Awake() {
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) Log("audio")->warn("SFX on '{}' has no AudioSource", GetGameObject().Name());
}

void SFX::ItemLand1st(float pitch) {
    PlaySound(itemLand1st, pitch);
}

void SFX::ItemLand2ndOK(float pitch) {
    PlaySound(itemLand2ndOK, pitch);
}

void SFX::ItemLand2ndFAIL(float pitch) {
    PlaySound(itemLand2ndFAIL, pitch);
}

void SFX::BoxMoveOut(float pitch) {
    PlaySound(boxMoveOut, pitch);
}

void SFX::BonusMode(float pitch) {
    PlaySound(bonusMode, pitch);
}

void SFX::GoldClick(float pitch) {
    PlaySound(goldClick, pitch);
}

void SFX::GoldLand(float pitch) {
    PlaySound(goldLand, pitch);
}

void SFX::PlayVictory() {
    PlaySound(victory, 1.0f);
}

void SFX::PlayDefeat() {
    PlaySound(defeat, 1.0f);
}

void SFX::PlayUIButton() {
    PlaySound(uiButton, 1.0f);
}

void SFX::PlaySound(const std::shared_ptr<AudioClip>& clip, float pitch, AudioSource* source) {
    if (!source) source = audioSource.Get();
    // The setting is read on each call, so a switch counts from the next request; a sound already
    // started is not stopped here.
    if (!source || !GameSettings::Default().Get<AudioSettingSavable>()->Value()) return;
    source->SetPitch(pitch);
    source->PlayOneShot(clip);
}

}  // namespace ck
