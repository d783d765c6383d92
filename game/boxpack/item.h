// One item of the box game: its pair identity, its two colours and its gold mode.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/core.h"

namespace ck {

class Animator;

class Item : public Component {
public:
    // The animation trigger fired when the item turns into a gold bar.
    static constexpr std::string_view GoldMode = "GoldMode";

    int id = 0;      // pair number + 100 for the first member, + 200 for the second
    int pairId = 0;  // both members of a pair share it
    bool randomize1stColor = true;
    bool randomize2ndColor = true;
    bool mirror2ndItem = true;
    bool isGolden = false;
    Ref<GameObject> goldBar;   // child shown in gold mode
    Ref<GameObject> goldMesh;  // mirrored together with the item
    Ref<Animator> animator;    // looked up before the first frame; may be absent

    // Scene data of a template: what a copy of it is built from (the copy is named "<name>(Clone)").
    Prefab recipe;

    // The first mesh renderer of the item or its active children gets "_Color1" and "_Color2" through
    // a fresh property block; a renderer with two materials also gets their "_BaseColor". A clear
    // colour (all zero) stands for no colour and sets nothing.
    void SetColor(glm::vec4 color1, glm::vec4 color2);
    // Shows the gold bar, fires "GoldMode", and after the next physics step leaves only the gold bar.
    void GoldenMode();

protected:
    void Start() override;

private:
    Routine HideContent();
};

}  // namespace ck
