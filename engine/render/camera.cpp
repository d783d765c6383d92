// Cameras: the registry, projection and the point conversions.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace ck {
namespace {

// The enabled cameras in the order they were enabled. The pointers are not owned, so a camera must
// leave the list before it is gone.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Removing a camera that is not listed does nothing, so OnDisable and the destructor can both call
// this.
void Unregister(Camera* camera) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), camera), r.end());
}

}  // namespace

Camera::~Camera() {
    Unregister(this);
}

void Camera::OnEnable() {
    Registry().push_back(this);
}
void Camera::OnDisable() {
    Unregister(this);
}

// With several tagged cameras the one enabled first wins; null when no enabled camera has the tag.
Camera* Camera::Main() {
    for (Camera* c : Registry())
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

// Returns a copy, so cameras may be enabled or disabled while the caller goes through it. Cameras
// with a target texture come first, then lower depth first; equal ones keep the order they were
// enabled in.
std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out = Registry();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        return a->depth < b->depth;
    });
    return out;
}

glm::ivec2 Camera::TargetSize() const {
    return targetTexture ? targetTexture->Size() : Input::ScreenSize();
}

// Clamps the edges, not the size: x 0.5 with width 1 ends at 1, so on an 800 pixel target it
// starts at 400 and is 400 wide.
glm::vec4 Camera::PixelRect() const {
    glm::vec2 size(TargetSize());
    glm::vec2 lo = glm::clamp(glm::vec2(rect.x, rect.y), 0.0f, 1.0f);
    glm::vec2 hi = glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), 0.0f, 1.0f);
    return {lo.x * size.x, lo.y * size.y, (hi.x - lo.x) * size.x, (hi.y - lo.y) * size.y};
}

float Camera::Aspect() const {
    glm::vec4 r = PixelRect();
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Built from position and rotation only, so the object's scale does not affect the view.
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our cameras look along +z; GL's look down -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    // orthographicSize is half the height: size 5 at aspect 2 shows 20 units across and 10 up.
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                          orthographicSize, nearClip, farClip);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
    // In perspective w is 0 for a point in the camera's own plane; the guard avoids dividing by
    // it.
    glm::vec2 ndc = std::abs(clip.w) > 1e-12f ? glm::vec2(clip) / clip.w : glm::vec2(clip);
    // Measured along the view direction, so it is negative behind the camera. ViewportToWorldPoint
    // expects this same depth.
    float distance = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
    return {ndc * 0.5f + 0.5f, distance};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec4 r = PixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    float d = viewport.z;
    // Half the view's extent at depth d. With a 90 degree field of view, aspect 1 and depth 10 it
    // is 10, so viewport x 0.75 lands 5 units right of centre. In perspective, depth 0 gives the
    // camera's position for every point.
    glm::vec2 half = orthographic ? glm::vec2(orthographicSize * Aspect(), orthographicSize)
                                  : glm::vec2(std::tan(glm::radians(fieldOfView) * 0.5f) * d * Aspect(),
                                              std::tan(glm::radians(fieldOfView) * 0.5f) * d);
    glm::vec3 local(ndc * half, d);  // camera space, +z forward
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    glm::vec4 r = PixelRect();
    // The lower bound avoids dividing by zero when the pixel rectangle is empty.
    glm::vec2 v((screen.x - r.x) / std::max(r.z, 1e-6f), (screen.y - r.y) / std::max(r.w, 1e-6f));
    return ViewportToWorldPoint({v, screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    glm::vec3 origin = ViewportToWorldPoint({viewport, nearClip});
    // Orthographic rays are all parallel. In perspective the direction is taken through depth 1,
    // not nearClip, so it does not depend on the near plane.
    glm::vec3 direction =
        orthographic ? GetTransform().Forward()
                     : glm::normalize(ViewportToWorldPoint({viewport, 1.0f}) - GetTransform().Position());
    return {origin, glm::normalize(direction)};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::vec4 r = PixelRect();
    return ViewportPointToRay(
        {(screen.x - r.x) / std::max(r.z, 1e-6f), (screen.y - r.y) / std::max(r.w, 1e-6f)});
}

// Does nothing when there is no current renderer.
void Camera::Render() {
    if (Renderer* renderer = Renderer::Current()) renderer->RenderCamera(*this);
}

}  // namespace ck
