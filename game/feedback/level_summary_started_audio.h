// Plays a random clip of its list when the level summary starts.
#pragma once

#include "game/feedback/audio.h"

namespace ck {

class LevelSummaryStarted;

class LevelSummaryStartedAudio : public Audio {
protected:
    void Awake() override;

private:
    void OnLevelSummaryStarted(const LevelSummaryStarted& e);
};

}  // namespace ck
