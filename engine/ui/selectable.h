// Base of the widgets the player presses (buttons, toggles, sliders): whether they take input, and how
// they look normal, pressed and disabled.
//
// A widget is interactable when its own switch is on, it is enabled on an active object, and no
// CanvasGroup above it turns interaction off. It looks pressed while the pointer that went down on it
// is held over it; moving off shows it normal again and moving back shows it pressed. The look is a
// tint of the target graphic (kept apart from its colour) and a display scale of the widget's own
// rectangle about its pivot, eased over a few hundredths of a second in real time, so it also works
// while the game is paused.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_event_data.h"

namespace ck {

class Graphic;

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    enum class State { Normal, Pressed, Disabled };
    struct Look {
        glm::vec4 normalTint{1.0f};
        glm::vec4 pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
        glm::vec4 disabledTint{0.75f, 0.75f, 0.75f, 0.5f};
        float pressedScale = 0.94f;  // 1: no scale
        float duration = 0.06f;      // seconds from one scale to the other; 0 jumps
    };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractable() const;

    // Null: the first Graphic on the widget's own object (looked up when it wakes).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const Look& GetLook() const { return look; }
    void SetLook(const Look& value) { look = value; }

    State CurrentState() const;
    // The pointer went down on it and is still held (over it or not).
    bool IsPointerDown() const { return pointerDown; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    // Tint now, scale eased by `seconds` towards the state's.
    void ApplyLook(float seconds);

    Look look;

private:
    Ref<Graphic> targetGraphic;
    bool interactable = true;
    bool pointerDown = false;
    bool pointerInside = false;
    float displayScale = 1.0f;
};

}  // namespace ck
