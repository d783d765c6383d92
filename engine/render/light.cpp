// Lights: the registry of enabled ones.
#include "engine/render/light.h"

#include <algorithm>
#include <vector>

namespace ck {
namespace {

// Keeps the enabled lights in one list, in the order they were enabled, and Main returns its first
// entry.
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}

void Unregister(Light* light) {
    auto& r = Registry();
    // std::remove keeps the order of the rest, which Main relies on.
    r.erase(std::remove(r.begin(), r.end(), light), r.end());
}

}  // namespace

Light::~Light() {
    Unregister(this);
}
void Light::OnEnable() {
    Registry().push_back(this);
}
void Light::OnDisable() {
    Unregister(this);
}
Light* Light::Main() {
    return Registry().empty() ? nullptr : Registry().front();
}

}  // namespace ck
