// Items: colours through property blocks, and the turn into a gold bar.
#include "game/boxpack/item.h"

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"

namespace ck {
namespace {

// Tints an item's renderer and turns the item into a gold bar. GoldenMode shows the bar and fires
// the trigger at once, while the HideContent routine switches off the other children later, so
// both are active together for a moment.
bool IsClear(glm::vec4 c) {
    return c == glm::vec4(0.0f);
}

}  // namespace

void Item::Start() {
    animator = GetComponent<Animator>();
}

void Item::SetColor(glm::vec4 color1, glm::vec4 color2) {
    MeshRenderer* renderer = GetGameObject().GetComponentInChildren<MeshRenderer>();
    if (!renderer) return;
    MaterialPropertyBlock block;
    if (!IsClear(color1)) block.SetColor(Material::Color1Id(), color1);
    if (!IsClear(color2)) block.SetColor(Material::Color2Id(), color2);
    renderer->SetPropertyBlock(block);
    if (renderer->SharedMaterials().size() >= 2) {
        if (!IsClear(color1)) renderer->MaterialInstance(0).SetColor(Material::BaseColorId(), color1);
        if (!IsClear(color2)) renderer->MaterialInstance(1).SetColor(Material::BaseColorId(), color2);
    }
}

void Item::GoldenMode() {
    isGolden = true;
    if (GameObject* bar = goldBar.Get()) bar->SetActive(true);
    // The reference is null when the item has no animator or when Start has not run yet; the
    // change to gold goes on without the animation.
    if (Animator* a = animator.Get()) a->SetTrigger(GoldMode);
    StartRoutine(HideContent());
}

Routine Item::HideContent() {
    co_await EndOfFrame{};
    co_await NextFixedStep{};
    GameObject* bar = goldBar.Get();
    for (Transform* child : GetTransform().Children()) {
        GameObject& go = child->GetGameObject();
        // Only direct children are compared, so goldBar has to be one of them to stay visible.
        if (&go != bar) go.SetActive(false);
    }
}

}  // namespace ck
