// Clips the children of its object to the object's rectangle, for drawing and for the pointer.
//
// The clip is the rectangle's screen-aligned bounds (a rotated mask clips to the box around it). The
// mask's own graphic (the Graphic on the same object) is drawn only while ShowMaskGraphic is set; it
// catches the pointer either way.
#pragma once

#include "engine/core/component.h"

namespace ck {

class Mask final : public Component {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic = value; }

private:
    bool showMaskGraphic = true;
};

}  // namespace ck
