// Base of the small UI animations a screen can start and stop (composite, particle jump, rotate, shake).
#pragma once

#include "engine/core/component.h"

namespace ck {

class UIAnimation : public Component {
public:
    // Play from the first frame on (scene data).
    bool autoPlay = false;

    virtual void Play() { isPlaying = true; }
    virtual void Stop() { isPlaying = false; }

    bool IsPlaying() const { return isPlaying; }

protected:
    // Before the first frame: Play() when autoPlay is set, else Stop().
    void Start() override;

    // Whether the per-frame animations advance.
    bool isPlaying = false;
};

}  // namespace ck
