// Switching, with the group's rules.
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace ck {

// Holds a switch's state and keeps it in step with its graphics and group. Clicks and setters go
// through Set, which applies the group's rule, then updates the graphics, then raises the event.
// Toggle and group refer to each other, so SetGroup and OnDestroy update the group's list too.
ToggleGroup* Toggle::Group() const {
    return group.Get();
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = group.Get()) old->Remove(*this);
    group = value;
    if (value) {
        value->Add(*this);
        // The newcomer wins: a toggle that is already on turns the members off, with their events.
        if (isOn) value->TurnOthersOff(*this, true);
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn) {
        ShowState();
        return;
    }
    ToggleGroup* g = group.Get();
    // With A on and B off, turning A off returns here without an event, while turning B on
    // switches A off.
    if (!value && g && !g->AllowSwitchOff()) {
        bool anotherOn = false;
        for (Toggle* t : g->Toggles())
            anotherOn = anotherOn || (t != this && t->isOn);
        if (!anotherOn) return;
    }
    isOn = value;
    // The others' events run before this toggle's own, and a silent change silences them too.
    if (value && g) g->TurnOthersOff(*this, notify);
    ShowState();
    if (notify) onValueChanged.Invoke(isOn);
}

Graphic* Toggle::GetGraphic() const {
    return graphic.Get();
}

Graphic* Toggle::OffGraphic() const {
    return offGraphic.Get();
}

void Toggle::SetGraphic(Graphic* value) {
    graphic = value;
    ShowState();
}

void Toggle::SetOffGraphic(Graphic* value) {
    offGraphic = value;
    ShowState();
}

void Toggle::ShowState() const {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
    if (Graphic* g = offGraphic.Get()) g->SetEnabled(!isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    Set(!isOn, true);
}

void Toggle::OnEnable() {
    ShowState();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->Remove(*this);
}

}  // namespace ck
