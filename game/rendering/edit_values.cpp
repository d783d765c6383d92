// Copying the tuned values into the packaged feature.
#include "game/rendering/edit_values.h"

#include "game/rendering/packaged_postprocess_feature.h"

namespace ck {

void EditValues::Update() {
    PackagedPostprocessFeature* feature = PackagedPostprocessFeature::Instance();
    if (!feature) return;
    feature->settings = static_cast<const PackagedPostprocessSettings&>(*this);
    feature->Create();
}

}  // namespace ck
