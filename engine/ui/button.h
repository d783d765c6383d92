// A button: runs its click listeners when pressed and released on it.
#pragma once

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ck {

class Button : public Selectable, public PointerClickHandler {
public:
    // Invoked on a click while the button is interactable (Invoke it to click from code).
    UiEvent<>& OnClick() { return onClick; }

    void OnPointerClick(const PointerEventData& data) override;

private:
    UiEvent<> onClick;
};

}  // namespace ck
