// The authored levels of the box game: a level is a list of pairs, each pair two templates and colours.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace ck {

class Item;
class Material;

struct ItemSetup {
    Ref<Item> templateA;               // first member
    Ref<Item> templateB;               // second member; may be another kind
    std::shared_ptr<Material> color1;  // may be empty
    bool randomColor1 = true;
    std::shared_ptr<Material> color2;  // may be empty
    bool randomColor2 = true;
};

struct LevelSetup {
    std::vector<ItemSetup> itemSetups;  // one per pair
};

}  // namespace ck
