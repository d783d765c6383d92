// A switch: a click flips it; in a ToggleGroup it turns the others off.
//
// Its Graphic (a checkmark, the "on" face) is enabled exactly while it is on, its OffGraphic exactly
// while it is off. OnValueChanged runs on every change made by a click, by SetIsOn or by its group,
// not by SetIsOnWithoutNotify, and not when the value stays.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ck {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return isOn; }
    // In a group that does not allow all off, the last toggle on cannot be turned off.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    UiEvent<bool>& OnValueChanged() { return onValueChanged; }

    Graphic* GetGraphic() const;
    void SetGraphic(Graphic* value);
    Graphic* OffGraphic() const;
    void SetOffGraphic(Graphic* value);

    ToggleGroup* Group() const;
    // Joins the group (leaving the previous one); nullptr leaves it.
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowState() const;

    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<Graphic> offGraphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;
};

}  // namespace ck
