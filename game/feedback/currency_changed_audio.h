// Plays a random clip of its list for every change of the player's currency, gains and spends alike.
#pragma once

#include "game/feedback/audio.h"

namespace ck {

class SavableChanged;

// A second SavableChanged listener beside the base's, which applies the sound setting first.
class CurrencyChangedAudio : public Audio {
protected:
    void Awake() override;

private:
    void OnCurrencyChanged(const SavableChanged& e);
};

}  // namespace ck
