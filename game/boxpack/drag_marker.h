// A marker object that follows the held item (hidden unless something shows it).
#pragma once

#include "engine/core/core.h"

namespace ck {

class DragMarker : public Component {
public:
    Ref<GameObject> followTransform;  // the object followed

    void Show() { GetGameObject().SetActive(true); }
    void Hide() { GetGameObject().SetActive(false); }
    void Follow(Transform& target) { followTransform = &target.GetGameObject(); }

protected:
    void Awake() override { Hide(); }
    void LateUpdate() override {
        if (GameObject* t = followTransform.Get()) GetTransform().SetPosition(t->GetTransform().Position());
    }
};

}  // namespace ck
