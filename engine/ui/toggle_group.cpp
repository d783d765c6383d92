// Exclusive toggles.
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace ck {

// Keeps toggles in joining order and switches off those that must give way. Loops run over the
// copy made here, so a listener that joins or leaves does not disturb them. They write isOn
// directly, bypassing the check in Toggle::Set that keeps the last one on.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles)
        if (Toggle* p = t.Get()) out.push_back(p);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : Toggles()) {
        if (!t->isOn) continue;
        t->isOn = false;
        t->ShowState();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

// Settles the starting state by joining order: with A off and B and C on, B stays and C goes off.
void ToggleGroup::Start() {
    std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        std::vector<Toggle*> all = Toggles();
        if (!allowSwitchOff && !all.empty()) all.front()->SetIsOn(true);
    } else if (on.size() > 1) {
        TurnOthersOff(*on.front(), true);
    }
}

void ToggleGroup::Add(Toggle& toggle) {
    Ref<Toggle> ref(toggle);
    if (std::find(toggles.begin(), toggles.end(), ref) == toggles.end()) toggles.push_back(ref);
}

// Also drops references that have become empty.
void ToggleGroup::Remove(const Toggle& toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle& on, bool notify) {
    for (Toggle* t : Toggles()) {
        if (t == &on || !t->isOn) continue;
        t->isOn = false;
        t->ShowState();
        // Raised before later toggles in the list are handled, so a listener may still find those
        // on.
        if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace ck
