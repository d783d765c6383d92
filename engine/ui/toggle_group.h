// Makes its toggles exclusive: turning one on turns the others off.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class Toggle;

class ToggleGroup : public Component {
public:
    // Off (the default): one toggle stays on; clicking it does nothing and SetIsOn(false) on it is
    // refused. On: clicking the one that is on turns it off, leaving none.
    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    // Members in the order they joined (destroyed ones left out).
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    // Turns every member off, also when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

protected:
    // With switching off not allowed and no member on, the first one turns on.
    void Start() override;

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(const Toggle& toggle);
    // `on` was turned on: every other member goes off.
    void TurnOthersOff(const Toggle& on, bool notify);

    std::vector<Ref<Toggle>> toggles;
    bool allowSwitchOff = false;
};

}  // namespace ck
