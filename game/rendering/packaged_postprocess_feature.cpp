// The packaged feature's lifecycle.
#include "game/rendering/packaged_postprocess_feature.h"

namespace ck {

// Keeps `instance` on the latest feature and copies `settings` into `applied` on Create, so later
// edits reach Applied() only through another Create.
PackagedPostprocessFeature::PackagedPostprocessFeature() {
    instance = this;
}

PackagedPostprocessFeature::~PackagedPostprocessFeature() {
    // An older feature going away must not clear the pointer to a newer one.
    if (instance == this) instance = nullptr;
}

void PackagedPostprocessFeature::Create() {
    instance = this;
    applied = settings;
    ++creations;
}

void PackagedPostprocessFeature::AddRenderPasses(FeatureRenderer&, const CameraPassData&) {}

}  // namespace ck
