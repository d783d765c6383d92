// The box game's named sounds, played on demand by the scene's animation events and controls.
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "game/core/component_singleton.h"

namespace ck {

class AudioClip;
class AudioSource;

// Each operation plays its clip once on the AudioSource of this object, only while AudioSettingSavable
// is on: with the sound setting off nothing starts at all (unlike the responders, which start muted).
// The pitch an operation sets stays on the shared source afterwards. Ads do not mute it. Nothing in
// code calls these; the scene binds them.
class SFX : public ComponentSingleton<SFX> {
public:
    // Set by the scene.
    std::shared_ptr<AudioClip> itemLand1st;
    std::shared_ptr<AudioClip> itemLand2ndOK;
    std::shared_ptr<AudioClip> itemLand2ndFAIL;
    std::shared_ptr<AudioClip> boxMoveOut;
    std::shared_ptr<AudioClip> bonusMode;
    std::shared_ptr<AudioClip> goldClick;
    std::shared_ptr<AudioClip> goldLand;
    std::shared_ptr<AudioClip> victory;
    std::shared_ptr<AudioClip> defeat;
    std::shared_ptr<AudioClip> uiButton;

    void ItemLand1st(float pitch);
    void ItemLand2ndOK(float pitch);
    void ItemLand2ndFAIL(float pitch);
    void BoxMoveOut(float pitch);
    void BonusMode(float pitch);
    void GoldClick(float pitch);
    void GoldLand(float pitch);
    // At pitch 1.
    void PlayVictory();
    void PlayDefeat();
    void PlayUIButton();

protected:
    void Awake() override;

private:
    // On `source`, or on this object's own source when none is given.
    void PlaySound(const std::shared_ptr<AudioClip>& clip, float pitch, AudioSource* source = nullptr);

    Ref<AudioSource> audioSource;
};

}  // namespace ck
