// A mood face beside the box: cycles through its faces of the mood of the last move.
#pragma once

#include <vector>

#include "engine/core/core.h"

namespace ck {

class Emoji : public Component {
public:
    enum class emojiState { Neutral = 0, Good = 1, Bad = 2 };

    // Scene data. A face ("sprite") is an object under the emoji; the one shown is the only one active.
    bool alwaysHappy = false;
    std::vector<Ref<GameObject>> emojiNeutral;
    std::vector<Ref<GameObject>> emojiGood;
    std::vector<Ref<GameObject>> emojiBad;
    int idNeutral = -1;
    int idGood = -1;
    int idBad = -1;

    // Good shows the next good face; Neutral and Bad the next of theirs, unless alwaysHappy.
    void SetState(emojiState state);
    // The face shown now, or nullptr.
    GameObject* Shown() const { return shown.Get(); }

protected:
    void Start() override;

private:
    void Next(const std::vector<Ref<GameObject>>& faces, int& id);
    Ref<GameObject> shown;
};

}  // namespace ck
