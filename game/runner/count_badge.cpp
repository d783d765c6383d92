// Sizing a count's badge.
#include "game/runner/count_badge.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/render/text_mesh.h"

namespace ck {

void CountBadge::Awake() {
    if (GameObject* parent = GetGameObject().Parent()) text = parent->GetComponent<TextMesh>();
}

void CountBadge::LateUpdate() {
    const TextMesh* t = text.Get();
    if (!t) return;
    const std::size_t length = t->Text().size();
    const float size = t->CharacterSize();
    if (length == shownLength && size == shownSize) return;
    shownLength = length;
    shownSize = size;
    if (length == 0) {  // nothing to show yet (the count is written before the group's first frame)
        GetTransform().SetLocalScale(glm::vec3(0.0f));
        return;
    }
    // Digits are about 0.64 of a line wide; the badge is a capsule lying along x (its own y).
    const float width = size * (0.64f * static_cast<float>(length) + padding);
    const float h = size * height;
    GetTransform().SetLocalScale({h, std::max(width, h) * 0.5f, h * 0.35f});
}

}  // namespace ck
