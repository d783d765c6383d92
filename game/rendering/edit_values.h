// Live tuning of the packaged post-processing feature: every frame the component's values are copied
// into the feature's settings, field by field under the same names, and the feature is asked to
// re-create its pass so they apply at once. Does nothing while there is no such feature. A tool edits the
// values through PackagedPostprocessSettings::Fields() (SetFieldText on this component).
#pragma once

#include "engine/core/component.h"
#include "game/rendering/packaged_postprocess_settings.h"

namespace ck {

class EditValues : public Component, public PackagedPostprocessSettings {
protected:
    void Update() override;
};

}  // namespace ck
