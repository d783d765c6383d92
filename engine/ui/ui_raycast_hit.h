// One element found under a screen point by the UI's ray cast.
#pragma once

#include <glm/glm.hpp>

namespace ck {

class Canvas;
class GameObject;
class Graphic;

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;  // the graphic's object
    Canvas* canvas = nullptr;
    glm::vec2 screenPosition{0.0f};
};

}  // namespace ck
