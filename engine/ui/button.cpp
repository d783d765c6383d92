// A click on an interactable button runs its listeners.
#include "engine/ui/button.h"

namespace ck {

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace ck
