// The level number as a text placed in the 3D scene: its authored text is the key of a format with
// "{0}", filled with the stored level index + offset + 1.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/events.h"

namespace ck {

class TextMesh;

class LevelIndexDisplaySceneObject : public Component {
public:
    // Scene data: added to the level index before it is shown.
    int offset = 0;

    // The label shows Localize(key) with level index + offset + 1 in place of "{0}".
    void Refresh();
    void OnLevelTransitionStarted(const LevelTransitionStarted& eventData);

    const std::string& Key() const { return key; }

protected:
    // Finds the label (its own object or below, inactive ones included), keeps its text as the key and
    // listens for LevelTransitionStarted until destroyed.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Ref<TextMesh> text;
    std::string key;
};

}  // namespace ck
